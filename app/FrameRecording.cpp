/*
 * Decides from the options whether a run's frames are timed and whether a headless run paints them
 * at all.
 */
#include "app/FrameRecording.h"

#include <cstdio>

namespace tov {

FrameRecording::FrameRecording(const CommandLine& options) : _options(options), _timed(_compositor, _stats) {}

FramePainter& FrameRecording::painter() {
    if (_options.frameStats.empty()) return _compositor;
    return _timed;
}

std::unique_ptr<HeadlessOutput> FrameRecording::headlessOutput(Runtime& runtime) {
    if (!_options.windowSized && _options.frameStats.empty()) return nullptr;
    return std::make_unique<HeadlessOutput>(runtime, painter(), _options.width, _options.height);
}

int FrameRecording::finish(int exitCode) const {
    // Without a stats file nothing is written; a failed write gives 1 whatever code the run had,
    // even 2.
    if (_options.frameStats.empty() || _stats.write(_options.frameStats)) return exitCode;
    std::fprintf(stderr, "tovaleen: cannot write %s\n", _options.frameStats.c_str());
    return 1;
}

}  // namespace tov
