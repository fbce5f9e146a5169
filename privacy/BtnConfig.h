#pragma once
#include <memory>

#include "platform/core/MovieClip.h"
#include "platform/library/LinkageRegistry.h"
#include "privacy/PrivacyDrawing.h"

namespace tov {

class Scheduler;

// The settings button (symbol BtnConfig): a gear (`btnConfig`, frame 1 closed, 2 open) and its menu (`menu`)
// with the holders `btnPrv` and `btnCns` that receive the privacy-rules and consent-settings buttons. The
// menu has eight frames: 1, 3, 5, 7 for the corners 1 to 4 (top-left, top-right, bottom-right, bottom-left)
// with the privacy button only, and the frame after each with the consent button too. Once on the stage it
// takes the corner of its quarter and aligns to it.
//
// As drawn, the gear is child 1 and named btnConfig, so it is hidden at construction and the
// menu stays open: the two buttons sit in the corner directly.
class BtnConfig : public MovieClip {
public:
    static constexpr double kMagnet = 5000;

    static constexpr const char* kLinkage = "BtnConfig";

    explicit BtnConfig(const LinkedSymbol& symbol = PrivacyDrawing::symbol(kLinkage));
    ~BtnConfig() override;

    std::shared_ptr<MovieClip> menu;
    std::shared_ptr<MovieClip> btnConfig;
    int corner() const { return _corner; }

    // The quarter of the stage that holds a stage point: 1 top-left, 2 top-right,
    // 3 bottom-right, 4 bottom-left; 1 on a centre line.
    static int cornerOf(double stageX, double stageY);

private:
    void setUp();
    void toggleMenu();
    void align();
    void moveMainButtons();
    // Goes when its owner shows another frame than the one it was added on, or leaves the stage.
    void watchOwner();
    void stopWatching();
    void dispose();

    int _corner = 1;
    bool _setUp = false;
    std::weak_ptr<DisplayObjectContainer> _owner;
    int _ownerFrame = 1;
    Scheduler* _watchedBy = nullptr;
    int _watch = 0;  // the poller in _watchedBy
};

}  // namespace tov
