#pragma once
#include <string>
#include <utility>

#include "platform/device/BackgroundJob.h"
#include "platform/device/DeferredCalls.h"
#include "platform/device/DesktopDialog.h"
#include "platform/device/Device.h"
#include "platform/device/PaperPrintJob.h"

namespace tov {

// A print job on a Linux desktop: the pages become a PDF (Cairo), which goes to the default
// printer through CUPS. Where the desktop can show a dialog, the player confirms the printer
// first. Finding the printer, the dialog, writing the PDF and submitting run off the main thread.
class CupsPrintJob : public PaperPrintJob {
public:
    explicit CupsPrintJob(std::string title = "Tovaleen", Device::Environment env = {});
    ~CupsPrintJob() override;

    void send(Done done) override;

    // Where the PDF waits for submission (the system's temporary folder by default); it is
    // removed afterwards.
    void setSpoolFolder(std::string folder) { _spoolFolder = std::move(folder); }
    // Blocks until the submission has ended (its result is then posted, not yet run).
    void wait() { _job.wait(); }

private:
    void deliver(Result result, Done done);
    void finish(const Result& result, const std::string& printer, int jobId, const Done& done);

    std::string _title;
    Device::Environment _env;
    std::string _spoolFolder;
    DeferredCalls _deferred;
    DesktopDialog _dialog;
    BackgroundJob _job;  // last: joined before the members its work uses
};

}  // namespace tov
