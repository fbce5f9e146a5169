/*
 * Sizes a print job's PDF to the locale's paper and guards its pages with a sent flag: addPage()
 * passes bitmaps to the document until takeForSending() raises the flag, and refuses them from
 * then on.
 */
#include "platform/device/PaperPrintJob.h"

#include <langinfo.h>
#include <locale.h>

namespace tov {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kA4Width = 210 * kPointsPerMm;
constexpr double kA4Height = 297 * kPointsPerMm;

// LC_PAPER answers with a number where nl_langinfo's type says text.
int paperMm(nl_item item, locale_t locale) {
    union {
        const char* text;
        unsigned int number;
    } value;
    value.text = nl_langinfo_l(item, locale);
    return static_cast<int>(value.number);
}

}  // namespace

std::pair<double, double> PaperPrintJob::localePaperSize() {
    locale_t locale = ::newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
    if (!locale) return {kA4Width, kA4Height};
    int width = paperMm(_NL_PAPER_WIDTH, locale);
    int height = paperMm(_NL_PAPER_HEIGHT, locale);
    ::freelocale(locale);
    // The locale's sizes are in millimetres, and one outside 1 to 2000 on either side gives A4 for
    // both. 210 by 297 mm comes out as about 595.3 by 841.9 points.
    if (width <= 0 || height <= 0 || width > 2000 || height > 2000) return {kA4Width, kA4Height};
    return {width * kPointsPerMm, height * kPointsPerMm};
}

PaperPrintJob::PaperPrintJob() : _document(localePaperSize().first, localePaperSize().second, kMarginPt) {}

bool PaperPrintJob::addPage(const PageBitmap& bitmap, double pixelsPerPoint) {
    return !_sent && _document.addPage(bitmap, pixelsPerPoint);
}

std::string PaperPrintJob::takeForSending() {
    if (_sent) return "the job has been sent already";
    // Raised before the pages are counted, so an empty job is used up too: its second call answers
    // that it was sent already.
    _sent = true;
    return _document.pageCount() == 0 ? "nothing to print" : "";
}

}  // namespace tov
