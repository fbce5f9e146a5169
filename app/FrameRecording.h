#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/host/CompositorPainter.h"
#include "platform/host/FrameStats.h"
#include "platform/host/HeadlessOutput.h"
#include "platform/host/TimedPainter.h"

namespace tov {

class Runtime;

// How a run's frames are painted: by the compositor, timed into --frame-stats when it is
// given. A window paints through painter(); a headless run paints every frame at the --window
// size while headlessOutput() lives, when --window or --frame-stats asks for it.
class FrameRecording {
public:
    explicit FrameRecording(const CommandLine& options);

    FramePainter& painter();
    // Null when the headless run paints nothing.
    std::unique_ptr<HeadlessOutput> headlessOutput(Runtime& runtime);
    // The frames painted from now on are the named screen's in --frame-stats.
    void beginScreen(const std::string& name) { _stats.beginScreen(name); }
    // Writes --frame-stats; the run's exit code, or 1 when the file cannot be written.
    int finish(int exitCode) const;

private:
    CommandLine _options;
    CompositorPainter _compositor;
    FrameStats _stats;
    TimedPainter _timed;
};

}  // namespace tov
