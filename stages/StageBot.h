#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/MovieClip.h"
#include "platform/core/Point.h"
#include "platform/host/Harness.h"
#include "stages/StageTransition.h"

namespace tov {

class GameRoot;

// What the stage bots share: they read the display tree by instance name only (frames,
// visibility, bounds) and act only through the pointer and the clock; screenshots go into the
// run's folder; hand-overs are read from the root's stage map.
class StageBot {
public:
    StageBot(Harness& harness, MovieClip& scene) : _harness(harness), _scene(scene) {}
    virtual ~StageBot() = default;

    // Makes the folder ("" for none); a folder that cannot be made fails the shots, not the run.
    static void prepare(const std::string& folder);
    // Writes folder/name; true when written or when there is no folder, false (told on stderr)
    // when it cannot be written.
    static bool shoot(Harness& harness, const std::string& folder, const std::string& name);
    // The object and every parent of it are visible.
    static bool shown(const DisplayObject& object);
    // On a stand-in root, what the stage map does once its cover has slid away (FULL_OUT); the
    // game's own map waits for its tile's tap, which the game's bot has given before the stage's.
    static void uncover(GameRoot& root);
    // How many hand-overs the root's map has made so far.
    static std::size_t handovers(GameRoot& root);
    // The play made exactly one hand-over since the count before, the one expected.
    static bool handedOverOnce(GameRoot& root, std::size_t before, const StageHandover& expected);

    std::shared_ptr<MovieClip> clip(const std::string& path) const;

    // Pointer actions; each move is followed by one frame.
    void take(const DisplayObject& object);
    // Moves the pointer so that the hand's hit area is centred on the point, in `steps` moves.
    void moveHandTo(Point stagePoint, int steps = 4);
    void moveHandToCentreOf(const std::string& path, int steps = 4);
    // One move of the hand `way` (0 to 1) of the distance towards the point: for a picture of
    // the object in hand on its way.
    void moveHandPartWay(Point stagePoint, double way);

protected:
    // The stage centre of the child named after the last dot of path, inside the clip before it.
    std::optional<Point> centreOf(const std::string& path) const;
    Point centre(const DisplayObject& o) const { return _harness.centreOf(o); }
    // Taps the next button once it shows (telling onFinished first); true if it did.
    bool tapNextIfShown(const std::function<void()>& onFinished);

    Harness& _harness;
    MovieClip& _scene;
};

}  // namespace tov
