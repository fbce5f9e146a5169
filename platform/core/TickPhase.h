#pragma once
#include <array>

namespace tov {

// The steps of one frame tick, in the order the runtime takes them (docs/runtime.md).
enum class TickPhase {
    // Frame 1 scripts of clips built since the last tick.
    WaitingScripts,
    // Playing clips on the stage advance, children before parents; new children are built.
    Enter,
    // Tweens advance, then "enterFrame" is broadcast.
    EnterFrame,
    // "frameConstructed" is broadcast.
    FrameConstructed,
    // Scripts of the frames entered in the Enter phase, parent before children.
    FrameScripts,
    // "exitFrame" is broadcast.
    ExitFrame,
    // The host's drawing.
    Render,
};

inline constexpr std::array kTickPhases = {
    TickPhase::WaitingScripts, TickPhase::Enter,     TickPhase::EnterFrame, TickPhase::FrameConstructed,
    TickPhase::FrameScripts,   TickPhase::ExitFrame, TickPhase::Render,
};

}  // namespace tov
