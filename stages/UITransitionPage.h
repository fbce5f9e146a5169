#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/MovieClip.h"
#include "platform/core/Scheduler.h"
#include "platform/library/LinkageRegistry.h"
#include "stages/StageTransition.h"

namespace tov {

class GameRoot;
class StageCurtain;

// The stage map (symbol UITransitionPage, the root's child "transitionMc"): every hand-over is
// one work(label, frame, stage). It covers the screen at its resting place, sends the root to
// the label behind the cover (FULL_IN), and then either slides away by itself after 1 s (frame
// 1, the plain curtain) or shows the map of the five stages (frame 2) with the next stage's
// tile waiting for a tap. Once it has slid up out of view it hides (FULL_OUT). For stages 2 to
// 5 it starts the loading curtain when it covers and tells it when it has gone.
//
// The map's tiles t1 to t5 show frame 1 for a stage played, 2 for one locked and 3 for the one
// about to start; the arrows arr1 and arr2 page through three pages (tiles 1-2, 3-4, 5), the
// page in view being the root's chh.
//
// The map and the curtain are opaque over the whole stage: while the cover rests, what lies
// under it is hidden (not drawn) and its art warmed, and it is shown again as the cover starts
// to slide away, so the frame that covers draws only the cover.
class UITransitionPage : public MovieClip, public StageTransition {
public:
    static constexpr const char* kLinkage = "UITransitionPage";
    static constexpr int kTiles = 5;
    static constexpr double kRestX = 615;
    static constexpr double kRestY = 373;
    static constexpr double kSlide = 900;
    // Tile x positions off the page: passed (to the left) and to come (to the right).
    static constexpr double kPassedX = -1200;
    static constexpr double kToComeX = 1200;

    explicit UITransitionPage(const LinkedSymbol& symbol);

    // The stage number of a root label ("hairsalon" 1 ... "game3" 5), 0 for none.
    static int stageOf(const std::string& label);
    // Its root label (stage 1 "hairsalon" ... 5 "game3"), "" for none.
    static const char* labelOf(int stage);
    // The map page that holds a stage's tile.
    static int pageOf(int stage) { return (stage - 1) / 2; }

    void work(const std::string& label, int frame, int stage) override;
    EventDispatcher& events() override { return *this; }
    const std::vector<StageHandover>& handovers() const override { return _handovers; }
    // Turns to the frame (and the tiles to their looks for the stage), hidden, and warms the
    // rasters of its art, and of the curtain's when the stage starts one; while it covers, once
    // it has slid away.
    void comingSoon(int frame, int stage) override;

    // The curtain started for stages 2 to 5; null for none.
    void setCurtain(StageCurtain* curtain) { _curtain = curtain; }
    // Moves the tiles to a page (0 to 2) with the 0.7 s slide and sets the arrows and chh.
    void showPage(int page);
    // The arrows: one page on or back; nothing at the ends.
    void forward();
    void back();

    MovieClip* tile(int n) const;
    // The stage whose tile waits for its tap, 0 when none does.
    int waitingStage() const { return _waiting; }
    // Between work() and FULL_OUT.
    bool covering() const { return _covering; }

private:
    GameRoot* root();
    void setUpMap();
    void lookTiles(int stage);
    void coverIn();
    void waitForTap();
    void tileTapped();
    void slideAway(double delay);
    void coverOut();
    void hideUnder();
    void showUnder();
    void warmUnder();
    void attachTap(DisplayObject* target, std::function<void()> action);
    bool usesCurtain() const { return _stage >= 2 && _stage <= kTiles; }

    std::vector<StageHandover> _handovers;
    std::string _label;
    int _frame = 0;
    int _stage = 0;
    int _waiting = 0;
    bool _covering = false;
    StageCurtain* _curtain = nullptr;
    std::shared_ptr<MovieClip> _tapTile;
    std::vector<std::weak_ptr<DisplayObject>> _under;  // hidden by the cover at rest
    Scheduler::TaskId _warmUnder = 0;
    std::pair<int, int> _soon;  // the frame and stage of a comingSoon() while covering
    ListenerId _tapListener = 0;
};

}  // namespace tov
