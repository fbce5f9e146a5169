/*
 * Checks loudness measurement against figures that can be worked out by hand. The tests generate
 * sine tones, join them with silence or softer passages, and compare the integrated loudness with
 * the expected value in LUFS. The filter coefficients and the plain sample peak are tested on
 * their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/sound/Loudness.h"

namespace tov {
namespace {

// Samples are interleaved, with the same value in every channel of a frame. A duration that is not
// a whole number of frames is cut down.
std::vector<float> sine(double hz, double amplitude, double seconds, int rate, int channels = 1) {
    std::vector<float> out;
    const int frames = static_cast<int>(seconds * rate);
    for (int i = 0; i < frames; ++i) {
        const auto s = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / rate));
        for (int c = 0; c < channels; ++c) out.push_back(s);
    }
    return out;
}

TEST(LoudnessTest, KWeightingAt48kHzMatchesThePublishedCoefficients) {
    const std::vector<double> published = {1.53512485958697,
                                           -2.69169618940638,
                                           1.19839281085285,
                                           -1.69065929318241,
                                           0.73248077421585,
                                           1.0,
                                           -2.0,
                                           1.0,
                                           -1.99004745483398,
                                           0.99007225036621};
    const std::vector<double> ours = Loudness::kWeightingCoefficients(48000);
    // Equal sizes are required before the loop indexes both lists. There are five values per
    // filter stage, with the leading feedback factor of 1 left out.
    ASSERT_EQ(ours.size(), published.size());
    for (std::size_t i = 0; i < ours.size(); ++i)
        EXPECT_NEAR(ours[i], published[i], 1e-8) << "coefficient " << i;
}

// A full-scale 997 Hz sine in one channel is the standard's reference: -3.01 LUFS.
TEST(LoudnessTest, ReferenceTonesReadTheirKnownLoudness) {
    struct Case {
        int rate;
        int channels;
        double amplitude;
        double lufs;
    };
    // An amplitude of 0.1 is 20 dB down, so -3.01 becomes -23.01. The same tone in two channels
    // doubles the power, which adds 3.01 dB and gives 0.
    const Case cases[] = {
        {48000, 1, 1.0, -3.01},
        {22050, 1, 1.0, -3.01},
        {44100, 1, 0.1, -23.01},
        {48000, 2, 1.0, 0.0},  // both channels count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rate << " Hz, " << c.channels << " channels, amplitude " << c.amplitude);
        EXPECT_NEAR(
            Loudness::integratedLufs(sine(997, c.amplitude, 5, c.rate, c.channels), c.channels, c.rate),
            c.lufs, 0.05);
    }
}

// Long passages, so that the few blocks straddling a change weigh little.
TEST(LoudnessTest, SilenceAndQuietPassagesAreGatedOut) {
    const std::vector<float> tone = sine(997, 0.5, 20, 22050);
    const double toneLufs = Loudness::integratedLufs(tone, 1, 22050);
    std::vector<float> toneThenSilence = tone;
    // Adds 40 seconds of silence to 20 of tone. Averaged without a gate, the power would fall to a
    // third and the figure by about 4.8 dB.
    toneThenSilence.resize(tone.size() * 3, 0.0f);
    EXPECT_NEAR(Loudness::integratedLufs(toneThenSilence, 1, 22050), toneLufs, 0.05);
    // A passage 30 dB quieter falls under the relative gate.
    std::vector<float> withQuiet = tone;
    // 30 dB down is a factor of about 0.032 in amplitude. Were it counted, equal lengths would
    // halve the mean power and lower the result by about 3 dB.
    const std::vector<float> quiet = sine(997, 0.5 * std::pow(10, -30.0 / 20), 20, 22050);
    withQuiet.insert(withQuiet.end(), quiet.begin(), quiet.end());
    EXPECT_NEAR(Loudness::integratedLufs(withQuiet, 1, 22050), toneLufs, 0.05);
    // One 5 dB quieter does not, and pulls the figure down.
    std::vector<float> withSofter = tone;
    const std::vector<float> softer = sine(997, 0.5 * std::pow(10, -5.0 / 20), 20, 22050);
    withSofter.insert(withSofter.end(), softer.begin(), softer.end());
    // The softer half has 10^-0.5, or 0.316, of the power. The mean is (1 + 0.316) / 2 = 0.658,
    // which is 1.82 dB below the tone alone.
    EXPECT_NEAR(Loudness::integratedLufs(withSofter, 1, 22050),
                toneLufs + 10 * std::log10((1 + std::pow(10, -0.5)) / 2), 0.05);
    // Silence and an empty buffer both have no block to average, and must give an infinity rather
    // than NaN or a finite number.
    EXPECT_TRUE(std::isinf(Loudness::integratedLufs(std::vector<float>(22050, 0.0f), 1, 22050)));
    EXPECT_TRUE(std::isinf(Loudness::integratedLufs({}, 1, 22050)));
}

TEST(LoudnessTest, ASoundShorterThanABlockIsMeasuredOverItsLength) {
    // A lone 0.2 seconds would not fill one 0.4-second block. Half amplitude is 6.02 dB down, so
    // -3.01 becomes -9.03.
    EXPECT_NEAR(Loudness::integratedLufs(sine(997, 0.5, 0.2, 22050), 1, 22050), -9.03, 0.1);
}

TEST(LoudnessTest, SamplePeakIsInDecibelsBelowFullScale) {
    // The largest magnitude counts whatever its sign: -0.5 wins here, and 20 log10(0.5) is -6.02.
    EXPECT_NEAR(Loudness::samplePeakDb({0.1f, -0.5f, 0.25f}), -6.02, 0.01);
    EXPECT_TRUE(std::isinf(Loudness::samplePeakDb({0.0f, 0.0f})));
}

}  // namespace
}  // namespace tov
