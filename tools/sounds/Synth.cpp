/*
 * Builds a sound by mixing notes and filtered noise into one mono buffer, then reworking that
 * buffer in place. The generators add to what is already there and stop at the buffer's end, so
 * the length given at construction must leave room for anything meant to ring on. The filters,
 * saturation and reverb act on the whole mix so far, which makes call order part of the sound. The
 * loop and trim steps resize the buffer and so belong last.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/sound/Biquad.h"

namespace tov {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest sample; negative times clamp to 0, as a negative double can't be converted
// to an unsigned index.
std::size_t toIndex(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * Synth::kRate)));
}

// Raised-cosine rise from 0 to 1 over length seconds.
double smoothRise(double t, double length) {
    // A zero length means no fade at all, and returning here also avoids dividing by it.
    if (length <= 0 || t >= length) return 1.0;
    if (t <= 0) return 0.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

// Attack, then fade over the last `release` seconds of a note of `length`.
double shape(double t, double length, double attack, double release) {
    // If attack and release overlap in a short note, the product never reaches 1.
    return smoothRise(t, attack) * smoothRise(length - t, release);
}

class Comb {
public:
    // The delay must be at least one sample, since process reads the line and takes a modulo by
    // its size.
    Comb(std::size_t delay, double feedback, double damping)
        : _line(delay, 0.0), _feedback(feedback), _damping(damping) {}
    double process(double x) {
        const double out = _line[_pos];
        // A one-pole low-pass inside the feedback loop, so high frequencies die away faster than
        // low ones with each pass.
        _filtered = out * (1.0 - _damping) + _filtered * _damping;
        _line[_pos] = x + _filtered * _feedback;
        _pos = (_pos + 1) % _line.size();
        return out;
    }

private:
    std::vector<double> _line;
    double _feedback, _damping, _filtered = 0;
    std::size_t _pos = 0;
};

class AllPass {
public:
    explicit AllPass(std::size_t delay) : _line(delay, 0.0) {}
    double process(double x) {
        const double delayed = _line[_pos];
        const double out = delayed - kGain * x;
        _line[_pos] = x + kGain * delayed;
        _pos = (_pos + 1) % _line.size();
        return out;
    }

private:
    static constexpr double kGain = 0.6;
    std::vector<double> _line;
    std::size_t _pos = 0;
};

}  // namespace

// Seed 0 becomes 1 because xorshift would stay at zero forever.
Synth::Synth(double seconds, std::uint32_t seed)
    : _samples(toIndex(seconds), 0.0f), _state(seed ? seed : 1) {}

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880; fractional notes work too.
double Synth::midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double Synth::random() {
    // xorshift32: small, fast and the same everywhere.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<double>(_state) / 4294967296.0;
}

void Synth::tone(double at, double length, const Tone& t) {
    const std::size_t first = toIndex(at);
    const std::size_t count =
        std::min(toIndex(length), _samples.size() > first ? _samples.size() - first : 0);
    // Phase is accumulated per partial, so glide and vibrato change the pitch without a jump in
    // the waveform.
    std::vector<double> phases(t.partials.size(), 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / kRate;
        double hz = t.hz;
        // Equal times give equal pitch ratios: 200 to 800 Hz passes 400 halfway. Needs a non-zero
        // t.hz.
        if (t.glideToHz > 0) hz *= std::pow(t.glideToHz / t.hz, time / length);
        if (t.vibratoHz > 0)
            hz *= std::pow(2.0, t.vibratoSemitones / 12.0 * std::sin(kTwoPi * t.vibratoHz * time));
        const double env = shape(time, length, t.attack, t.release) * t.level;
        double sum = 0;
        for (std::size_t p = 0; p < t.partials.size(); ++p) {
            const Partial& part = t.partials[p];
            const double partHz = hz * part.ratio;
            phases[p] += kTwoPi * partHz / kRate;
            if (partHz >= kRate / 2.0) continue;  // above what the rate can carry
            const double fall = t.decay > 0 ? std::exp(-time * part.decayScale / t.decay) : 1.0;
            sum += part.level * fall * std::sin(phases[p]);
        }
        _samples[first + i] += static_cast<float>(env * sum);
    }
}

// Draws one random number per sample written, so adding or reordering noise calls changes the
// later ones.
void Synth::noise(double at, double length, const Noise& n) {
    const std::size_t first = toIndex(at);
    const std::size_t count =
        std::min(toIndex(length), _samples.size() > first ? _samples.size() - first : 0);
    // Two band-pass stages for a rounder band; retuned every few samples along the glide.
    Biquad stage1 = Biquad::bandPass(kRate, n.fromHz, n.q), stage2 = stage1;
    for (std::size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / kRate;
        // Retuning every 32 samples, about 1.5 ms, spares a pow and a filter design per sample.
        if (i % 32 == 0) {
            const double hz = n.fromHz * std::pow(n.toHz / n.fromHz, time / length);
            const Biquad tuned = Biquad::bandPass(kRate, hz, n.q);
            stage1.retune(tuned);
            stage2.retune(tuned);
        }
        const double white = random() * 2.0 - 1.0;
        const double y = stage2.process(stage1.process(white));
        _samples[first + i] += static_cast<float>(y * shape(time, length, n.attack, n.release) * n.level);
    }
}

void Synth::bubble(double at, double hz, double level) {
    tone(at, 0.05,
         Tone{.hz = hz,
              .glideToHz = hz * 1.9,
              .attack = 0.003,
              .decay = 0.018,
              .release = 0.01,
              .level = level});
}

void Synth::saturate(double drive) {
    float peak = 0;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    // A silent buffer would otherwise divide by zero below.
    if (peak <= 0) return;
    // With drive 2 and peak 0.5, a sample of 0.25 rises to about 0.395 while 0.5 stays put. Drive
    // must not be 0.
    const double scale = peak / std::tanh(drive);
    for (float& s : _samples) s = static_cast<float>(scale * std::tanh(drive * s / peak));
}

void Synth::lowPass(double hz) {
    Biquad f = Biquad::lowPass(kRate, hz);
    for (float& s : _samples) s = static_cast<float>(f.process(s));
}

void Synth::highPass(double hz) {
    Biquad f = Biquad::highPass(kRate, hz);
    for (float& s : _samples) s = static_cast<float>(f.process(s));
}

void Synth::reverb(double mix, double roomScale) {
    const std::array<double, 4> combMs = {29.7, 37.1, 41.1, 43.7};
    std::vector<Comb> combs;
    // At roomScale 1 the delays are 655, 818, 906 and 964 samples; unequal lengths keep the echoes
    // from piling up together.
    for (double ms : combMs) combs.emplace_back(toIndex(ms * roomScale / 1000.0), 0.78, 0.35);
    AllPass a1(toIndex(0.005)), a2(toIndex(0.0017));
    for (float& s : _samples) {
        double wet = 0;
        for (Comb& c : combs) wet += c.process(s);
        wet = a2.process(a1.process(wet * 0.25));
        s = static_cast<float>(s * (1.0 - mix) + wet * mix);
    }
}

void Synth::wrapTail(double loopSeconds) {
    const std::size_t loop = toIndex(loopSeconds);
    // The modulo lets a tail longer than the loop wrap repeatedly: with a loop of 100, sample 250
    // lands on 50.
    for (std::size_t i = loop; i < _samples.size(); ++i) _samples[(i - loop) % loop] += _samples[i];
    _samples.resize(loop);
}

void Synth::crossfadeLoop(double loopSeconds, double fadeSeconds) {
    const std::size_t loop = toIndex(loopSeconds);
    // The buffer must be at least loopSeconds long, because this subtraction is unsigned.
    const std::size_t fade = std::min(toIndex(fadeSeconds), _samples.size() - loop);
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        // The start is almost wholly the sample that followed the loop's end, so the jump back
        // continues the waveform.
        const double in = std::sin(x * std::numbers::pi / 2), out = std::cos(x * std::numbers::pi / 2);
        _samples[i] = static_cast<float>(_samples[i] * in + _samples[loop + i] * out);
    }
    _samples.resize(loop);
}

void Synth::trimSilence(double thresholdDb) {
    float peak = 0;
    for (float s : _samples) peak = std::max(peak, std::fabs(s));
    const float threshold = peak * static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
    const auto last =
        std::find_if(_samples.rbegin(), _samples.rend(), [&](float s) { return std::fabs(s) > threshold; });
    // Counts the samples up to and including the last loud one; for pure silence that is 0,
    // leaving at most the 5 ms margin.
    std::size_t keep = static_cast<std::size_t>(_samples.rend() - last);
    keep = std::min(_samples.size(), keep + toIndex(0.005));
    _samples.resize(keep);
    const std::size_t fade = std::min(keep, toIndex(0.005));
    // Runs backwards from the end, so the final sample is multiplied by 0 and the sound stops
    // without a click.
    for (std::size_t i = 0; i < fade; ++i)
        _samples[keep - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

}  // namespace tov
