#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/DisplayObject.h"
#include "platform/core/Ease.h"

namespace tov {

// A property tween: from the values at its start (after the delay) to the given ones over
// a duration in seconds, on the scheduler's clock, updated once per frame before enterFrame.
// A tween of zero duration and zero delay applies at once, and its completion runs at once.
// A tween whose target object has been destroyed ends silently.
// Tweens run on the current runtime, which holds them; starting one with no runtime throws.
struct TweenOptions {
    double delay = 0;  // seconds
    Ease ease = Ease::QuadOut;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Alpha, Width, Height };
    using Options = TweenOptions;
    // Any numeric property, by getter and setter.
    struct Channel {
        std::function<double()> get;
        std::function<void(double)> set;
        double to = 0;
        double from = 0;
    };

    static std::shared_ptr<Tween> to(const DisplayObject::Ptr& target, double seconds,
                                     std::vector<std::pair<Prop, double>> props, Options options = {});
    static std::shared_ptr<Tween> custom(std::weak_ptr<void> owner, double seconds,
                                         std::vector<Channel> channels, Options options = {});
    // Ends every tween of the target where it stands, without completion callbacks.
    static void killTweensOf(const DisplayObject* target);
    // Advances every tween to the scheduler's time (the runtime calls it each frame).
    static void updateAll();
    static size_t activeCount();
    // Ends every tween (a runtime that shuts down).
    static void killAll();

    // Ends the tween where it stands; no completion.
    void kill();
    bool isActive() const { return _active; }

private:
    Tween() = default;
    static std::shared_ptr<Tween> start(std::shared_ptr<Tween> tween);
    // Returns false when the tween has ended.
    bool update(std::int64_t nowUs);

    std::weak_ptr<void> _owner;
    const DisplayObject* _target = nullptr;
    std::vector<Channel> _channels;
    Options _options;
    std::int64_t _startUs = 0;
    std::int64_t _durationUs = 0;
    bool _started = false;
    bool _active = true;
};

}  // namespace tov
