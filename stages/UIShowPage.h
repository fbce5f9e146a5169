#pragma once
#include <memory>
#include <string>

#include "platform/core/MovieClip.h"
#include "platform/device/PrintJob.h"
#include "platform/device/SaveDialog.h"
#include "platform/library/LinkageRegistry.h"

namespace tov {

// The show page at the end of a play-through, over the finished dress-up scene: 1 s after it
// is shown it slides up into place with four buttons. Replay (once) puts the dress-up record
// back to its defaults and hands over to the start screen; save hands the scene's picture
// (ScenePicture) to the save dialog as "Tovaleen.jpg"; print sends the same part of the scene
// to the printer; more games opens the root's more-games panel. The page is hidden while the
// picture is taken and shown again afterwards; a save or print asked for while one is under way
// is ignored (logged).
class UIShowPage : public MovieClip {
public:
    static constexpr const char* kLinkage = "UIShowPage";
    static constexpr const char* kFileName = "Tovaleen.jpg";
    static constexpr double kBelowY = 1040;
    static constexpr double kDelaySeconds = 1;
    static constexpr double kSlideSeconds = 0.6;
    static constexpr double kHoverScale = 1.08;
    // The printed picture's pixels to a point of paper (288 per inch).
    static constexpr double kPrintPixelsPerPoint = 4;

    explicit UIShowPage(const LinkedSymbol& symbol);

    // Whether a save or print is under way.
    bool busy() const { return _busy; }
    // How the last save ended (ok false and no error before any).
    const SaveDialog::Result& lastSave() const { return _lastSave; }
    const PrintJob::Result& lastPrint() const { return _lastPrint; }

private:
    void start();
    void button(const char* name, void (UIShowPage::*action)());
    void replay();
    void save();
    void print();
    void sendToPrinter(PrintJob& job, DisplayObject& root);
    DisplayObject* root();
    // Runs fn, unless the page is gone by then.
    template <class Result>
    std::function<void(const Result&)> whileAlive(void (UIShowPage::*fn)(const Result&));
    void saved(const SaveDialog::Result& result);
    void printed(const PrintJob::Result& result);

    bool _started = false;
    bool _replayed = false;
    bool _busy = false;
    SaveDialog::Result _lastSave;
    PrintJob::Result _lastPrint;
    std::unique_ptr<PrintJob> _printJob;
};

}  // namespace tov
