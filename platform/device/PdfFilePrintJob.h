#pragma once
#include <string>

#include "platform/device/DeferredCalls.h"
#include "platform/device/DesktopSaveDialog.h"
#include "platform/device/PaperPrintJob.h"

namespace tov {

// A print job that never reaches a printer: the pages become a PDF file in a folder, on the
// paper and with the margin the desktop's job uses. The file is "Tovaleen-print.pdf",
// numbered like a saved picture when that name is taken ("Tovaleen-print-1.pdf"), and written
// atomically. The headless runs print this way.
class PdfFilePrintJob : public PaperPrintJob {
public:
    static constexpr const char* kFileName = "Tovaleen-print.pdf";

    explicit PdfFilePrintJob(std::string folder);

    void send(Done done) override;

    // Where the file went; "" before it is written.
    const std::string& path() const { return _path; }

private:
    void fail(const std::string& error, Done done);

    DesktopSaveDialog _files;
    std::string _path;
    DeferredCalls _deferred;
};

}  // namespace tov
