#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/device/PageBitmap.h"

namespace tov {

// A print job whose pages are bitmaps. Callers scale their content to pageWidth().
class PrintJob {
public:
    struct Result {
        bool ok = false;
        // Why not: no printer, "cancelled", a refusal of the print system.
        std::string error;
    };
    using Done = std::function<void(const Result&)>;
    using Maker = std::function<std::unique_ptr<PrintJob>()>;

    virtual ~PrintJob() = default;

    // A new job from the installed maker, else this desktop's own (CupsPrintJob).
    static std::unique_ptr<PrintJob> create();
    // Installs the maker of new jobs (none: the desktop's own again).
    static void setMaker(Maker maker);

    // The paper's printable size in points (1/72 inch).
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    // Adds a page showing the bitmap at its top-left corner, pixelsPerPoint pixels to a point.
    // False when the bitmap cannot be taken.
    virtual bool addPage(const PageBitmap& bitmap, double pixelsPerPoint = 1.0) = 0;
    // Sends the pages to the printer; done runs once, on the main thread at a later step.
    // A job is sent once.
    virtual void send(Done done) = 0;
};

}  // namespace tov
