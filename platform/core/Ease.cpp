/*
 * Maps a tween's progress through the chosen curve; every curve starts at 0 and ends at 1.
 */
#include "platform/core/Ease.h"

#include <algorithm>
#include <cmath>

namespace tov {

double applyEase(Ease ease, double t) {
    // NaN and infinities count as finished, so they give the end value.
    t = std::clamp(std::isfinite(t) ? t : 1.0, 0.0, 1.0);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2 - t);
        case Ease::QuadInOut:
            return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::QuintIn:
            return std::pow(t, 5);
        case Ease::QuintOut:
            return 1 - std::pow(1 - t, 5);
        case Ease::QuintInOut:
            return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
        case Ease::BackOut: {
            const double s = 1.70158;
            double u = t - 1;
            // u runs from -1 to 0. The bracket turns positive at about t = 0.37, and from there
            // the result stays above 1 until it settles at 1.
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

}  // namespace tov
