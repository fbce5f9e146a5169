#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Shape.h"

namespace tov {

class Stage;

// The black cover one stage fades in and out over everything: dark() puts it on top, adds the
// step to its opacity every frame up to fully black (DARK_OVER, once per fade), then takes the
// step away again down to clear (LIGHT_OVER) and leaves the stage.
class DarkScene : public Shape {
public:
    static constexpr double kCoverWidth = 1440;
    static constexpr double kCoverHeight = 1920;

    // The stage's cover: the one still alive (held by a page, or on the stage while it fades),
    // else a new one.
    static std::shared_ptr<DarkScene> getInstanse(const std::shared_ptr<Stage>& stage);

    explicit DarkScene(std::weak_ptr<Stage> stage) : _stage(std::move(stage)) {}
    ~DarkScene() override;

    // One fade in and out; a fade already running starts over from the step given.
    void dark(double speed = 0.01);
    bool fading() const { return _ticking != 0; }

private:
    void step();
    void finish();

    std::weak_ptr<Stage> _stage;
    double _speed = 0;
    bool _announcedDark = false;
    EventDispatcher::ListenerId _ticking = 0;

    static std::vector<std::weak_ptr<DarkScene>>& covers();
};

}  // namespace tov
