/*
 * Computes filter coefficients from a sample rate, a frequency and a Q: each factory takes the
 * cosine and alpha from terms, and normalised divides the raw values by a0.
 */
#include "platform/sound/Biquad.h"

#include <cmath>
#include <numbers>

namespace tov {
namespace {

struct Terms {
    double cosw, alpha;
};

// q must not be 0. At hz = rate / 4, w is pi / 2, so the cosine is 0 and alpha is 1 / (2q).
Terms terms(double rate, double hz, double q) {
    const double w = 2.0 * std::numbers::pi * hz / rate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return Biquad(b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0);
}

}  // namespace

Biquad Biquad::lowPass(double rate, double hz, double q) {
    const auto [c, alpha] = terms(rate, hz, q);
    return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(double rate, double hz, double q) {
    const auto [c, alpha] = terms(rate, hz, q);
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

// The gain at hz itself is 1, whatever q is.
Biquad Biquad::bandPass(double rate, double hz, double q) {
    const auto [c, alpha] = terms(rate, hz, q);
    return normalised(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::retune(const Biquad& other) {
    _b0 = other._b0;
    _b1 = other._b1;
    _b2 = other._b2;
    _a1 = other._a1;
    _a2 = other._a2;
}

}  // namespace tov
