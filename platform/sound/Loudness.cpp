/*
 * Measures how loud a block of samples is. integratedLufs filters each channel through headShelf
 * and then rlbHighPass, adds the squared results into one power value per frame, and averages
 * those over overlapping blocks. Two passes of gatedMean follow, the second with a gate derived
 * from the first. samplePeakDb works on the raw samples, without filters or gates.
 */
#include "platform/sound/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/sound/Biquad.h"

namespace tov {
namespace {

constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

// Stage 1, a high shelf modelling the head; stage 2, the RLB high pass. The analogue
// prototypes come from the standard's 48 kHz coefficients and are re-warped per rate.
Biquad headShelf(int rate) {
    const double g = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, g / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                  2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

Biquad rlbHighPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator is not divided by a0, unlike the shelf's. Its terms add up to 0, so a constant
    // offset is filtered out.
    return Biquad(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
}

double toLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

// Mean of the blocks that pass the gate, as loudness.
double gatedMean(const std::vector<double>& blocks, double gate) {
    // The average is taken over mean squares and turned into decibels afterwards, since decibel
    // values cannot be averaged as energy.
    double sum = 0;
    int n = 0;
    for (double z : blocks) {
        if (toLufs(z) > gate) {
            sum += z;
            ++n;
        }
    }
    // With no block above the gate the result is 0, which toLufs turns into -infinity.
    return n > 0 ? sum / n : 0.0;
}

}  // namespace

double Loudness::integratedLufs(const std::vector<float>& samples, int channels, int rate) {
    if (channels < 1 || rate < 1 || samples.size() < static_cast<std::size_t>(channels)) {
        return -std::numeric_limits<double>::infinity();
    }
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    // Squared K-weighted signal, summed over channels, per frame.
    std::vector<double> power(frames, 0.0);
    for (int c = 0; c < channels; ++c) {
        // New filters for each channel, so that one channel's memory does not leak into the next.
        Biquad shelf = headShelf(rate), pass = rlbHighPass(rate);
        for (std::size_t i = 0; i < frames; ++i) {
            const double y = pass.process(shelf.process(samples[i * static_cast<std::size_t>(channels) + c]));
            power[i] += y * y;
        }
    }
    // At 48000 Hz a block is 19200 frames and the step 4800. A sound of 1000 frames gives one
    // block of 1000. In longer sounds, frames at the end that do not fill another step are left
    // out.
    const std::size_t block = std::min(frames, static_cast<std::size_t>(rate) * 4 / 10);
    const std::size_t step = std::max<std::size_t>(1, block / 4);
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= frames; start += step) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i) sum += power[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    // An ungated loudness of -20 puts the second gate at -30. At -65 it would be -75, so the
    // absolute gate of -70 stays in force, as it does for silence.
    const double ungated = toLufs(gatedMean(blocks, kAbsoluteGate));
    return toLufs(gatedMean(blocks, std::max(kAbsoluteGate, ungated + kRelativeGate)));
}

double Loudness::samplePeakDb(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak > 0 ? 20.0 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

std::vector<double> Loudness::kWeightingCoefficients(int rate) {
    const Biquad a = headShelf(rate), b = rlbHighPass(rate);
    // Shelf first, then high pass, each as b0, b1, b2, a1, a2.
    return {a.b0(), a.b1(), a.b2(), a.a1(), a.a2(), b.b0(), b.b1(), b.b2(), b.a1(), b.a2()};
}

}  // namespace tov
