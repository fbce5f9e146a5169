#pragma once
#include <string>
#include <utility>

#include "platform/device/PdfDocument.h"
#include "platform/device/PrintJob.h"

namespace tov {

// A print job whose pages become a PDF on the locale's paper (A4 when it names none), with a
// half-inch margin all round. It takes pages until it is sent, and is sent once.
class PaperPrintJob : public PrintJob {
public:
    static constexpr double kMarginPt = 36;

    double pageWidth() const override { return _document.pageWidth() - 2 * kMarginPt; }
    double pageHeight() const override { return _document.pageHeight() - 2 * kMarginPt; }
    bool addPage(const PageBitmap& bitmap, double pixelsPerPoint = 1.0) override;

    // The LC_PAPER size in points; A4 when the locale has none.
    static std::pair<double, double> localePaperSize();

protected:
    PaperPrintJob();

    // Marks the job sent. Why it cannot go ("" when it can): it went already, or has no page.
    std::string takeForSending();
    // Takes no pages once sent, so another thread may then read it.
    const PdfDocument& document() const { return _document; }

private:
    PdfDocument _document;
    bool _sent = false;
};

}  // namespace tov
