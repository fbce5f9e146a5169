/*
 * Renders the pages to PDF bytes in memory and gives them to a save dialog bound to one folder,
 * which reports the final path. A refused job, a rendering error and a save error all end in
 * fail().
 */
#include "platform/device/PdfFilePrintJob.h"

#include <cstdint>
#include <vector>

#include "platform/core/Log.h"

namespace tov {

PdfFilePrintJob::PdfFilePrintJob(std::string folder) {
    _files.setTargetFolder(std::move(folder));
}

void PdfFilePrintJob::send(Done done) {
    // A second send() stops here, and its own done still receives the refusal.
    if (std::string refused = takeForSending(); !refused.empty()) return fail(refused, std::move(done));
    std::vector<std::uint8_t> bytes;
    if (std::string error = document().writeTo(bytes, "Tovaleen"); !error.empty())
        return fail(error, std::move(done));
    _files.save(std::move(bytes), kFileName, [this, done = std::move(done)](const SaveDialog::Result& saved) {
        if (!saved.ok) return fail(saved.error, done);
        // Stored before done runs, so that path() already answers inside the callback.
        _path = saved.path;
        Log::write("[Platform] printed into " + saved.path);
        if (done) done({true, ""});
    });
}

// The error is logged and told at a later step, as a printer's would be.
void PdfFilePrintJob::fail(const std::string& error, Done done) {
    _deferred.after(0, [error, done = std::move(done)] {
        Log::write("[Platform] print failed: " + error);
        if (done) done({false, error});
    });
}

}  // namespace tov
