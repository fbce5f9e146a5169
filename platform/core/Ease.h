#pragma once

namespace tov {

// Easing curves: t in 0..1 to progress (may overshoot for Back).
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,  // the default for tweens
    QuadInOut,
    QuintIn,
    QuintOut,  // "strong": slides
    QuintInOut,
    BackOut,  // a small overshoot, for pop-ins
};

double applyEase(Ease ease, double t);

}  // namespace tov
