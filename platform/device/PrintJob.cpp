/*
 * Keeps one process-wide maker, built on first use, which create() consults at each call, so
 * setMaker() affects only the jobs made after it.
 */
#include "platform/device/PrintJob.h"

#include "platform/device/CupsPrintJob.h"

namespace tov {
namespace {

PrintJob::Maker& installedMaker() {
    static PrintJob::Maker maker;
    return maker;
}

}  // namespace

std::unique_ptr<PrintJob> PrintJob::create() {
    if (const auto& maker = installedMaker()) return maker();
    return std::make_unique<CupsPrintJob>();
}

void PrintJob::setMaker(Maker maker) {
    installedMaker() = std::move(maker);
}

}  // namespace tov
