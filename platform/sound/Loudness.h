#pragma once
#include <vector>

namespace tov {

// Programme loudness after ITU-R BS.1770-4: K-weighting (a high shelf and a high pass),
// 400 ms blocks with 75 % overlap, an absolute gate at -70 LUFS and a relative gate 10 LU
// below the ungated mean. A sound shorter than one block is measured as one block of its own
// length, so short effects get a figure comparable to their momentary loudness.
// Every channel has weight 1 (the front channels' weight).
class Loudness {
public:
    // Interleaved samples in -1..1. Silence reads as -infinity.
    static double integratedLufs(const std::vector<float>& samples, int channels, int rate);
    // Largest absolute sample value in dBFS (-infinity for silence).
    static double samplePeakDb(const std::vector<float>& samples);
    // The two K-weighting stages for a sample rate, as used by integratedLufs.
    static std::vector<double> kWeightingCoefficients(int rate);
};

}  // namespace tov
