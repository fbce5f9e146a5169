#include "platform/device/PdfFilePrintJob.h"

#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/CupsPrintJob.h"

namespace tov {

PdfFilePrintJob::PdfFilePrintJob(std::string folder)
    : _document(CupsPrintJob::localePaperSize().first, CupsPrintJob::localePaperSize().second,
                CupsPrintJob::kMarginPt) {
    _files.setTargetFolder(std::move(folder));
}

double PdfFilePrintJob::pageWidth() const {
    return _document.pageWidth() - 2 * CupsPrintJob::kMarginPt;
}

double PdfFilePrintJob::pageHeight() const {
    return _document.pageHeight() - 2 * CupsPrintJob::kMarginPt;
}

bool PdfFilePrintJob::addPage(const PageBitmap& bitmap, double pixelsPerPoint) {
    return !_sent && _document.addPage(bitmap, pixelsPerPoint);
}

void PdfFilePrintJob::send(Done done) {
    if (_sent) return fail("the job has been sent already", std::move(done));
    _sent = true;
    if (_document.pageCount() == 0) return fail("nothing to print", std::move(done));
    std::vector<std::uint8_t> bytes;
    if (std::string error = _document.writeTo(bytes, "Tovaleen"); !error.empty())
        return fail(error, std::move(done));
    _files.save(std::move(bytes), kFileName, [this, done = std::move(done)](const SaveDialog::Result& saved) {
        if (!saved.ok) return fail(saved.error, done);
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
