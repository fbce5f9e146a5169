#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace tov {

// Drives the real runtime with no window and no audio device, exactly: frames or
// milliseconds of the scheduler's clock, pointer and keys at stage coordinates, life
// events; finds objects by name path and captures the debug log while it lives.
class Harness {
public:
    Harness();
    explicit Harness(Runtime& runtime);

    Runtime& runtime() { return _runtime; }
    Stage& stage() { return _runtime.stage(); }
    const LogCapture& log() const { return _log; }

    void advanceFrames(int n) { _runtime.scheduler().advanceFrames(n); }
    void advanceMs(double ms) { _runtime.scheduler().advanceMs(ms); }
    // Advances frame by frame until done() holds or maxFrames have run; returns done().
    template <class Pred>
    bool advanceUntil(Pred done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) advanceFrames(1);
        return done();
    }

    // The primary pointer unless told: Runtime::Pointer::Second is a second finger.
    void pointerDown(double x, double y, Runtime::Pointer which = Runtime::Pointer::Primary) {
        _runtime.pointerDown(x, y, which);
    }
    void pointerMove(double x, double y, Runtime::Pointer which = Runtime::Pointer::Primary) {
        _runtime.pointerMove(x, y, which);
    }
    void pointerUp(double x, double y, Runtime::Pointer which = Runtime::Pointer::Primary) {
        _runtime.pointerUp(x, y, which);
    }
    void tap(double x, double y);
    // Moves in `steps` equal pointer moves, one frame apart, from the last pointer position.
    void drag(double toX, double toY, int steps);
    bool key(std::uint32_t keyCode);
    void activate() { _runtime.activate(); }
    void deactivate() { _runtime.deactivate(); }
    bool exiting() { return _runtime.exiting(); }

    DisplayObject::Ptr find(std::string_view path);
    // Writes the stage as a PNG at the output size (1280 x 768 unless set) or the size given;
    // false, logged, on failure.
    bool screenshot(const std::string& path) { return screenshot(path, _outputWidth, _outputHeight); }
    bool screenshot(const std::string& path, int width, int height);
    void setOutputSize(int width, int height);
    // The centre of an object's stage bounds.
    Point centreOf(const DisplayObject& o) const;

private:
    std::unique_ptr<Runtime> _owned;
    Runtime& _runtime;
    LogCapture _log;
    int _outputWidth = Stage::kWidth;
    int _outputHeight = Stage::kHeight;
};

}  // namespace tov
