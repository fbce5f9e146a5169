#pragma once
#include <cstdint>
#include <vector>

namespace tov {

// A small additive and subtractive synthesiser on a mono float buffer, enough for the game's
// soft effects, loops and tunes. Deterministic: the same recipe and seed give the same samples.
class Synth {
public:
    static constexpr int kRate = 22050;

    // One component of a tone: frequency ratio, level, and how much faster than the
    // fundamental it dies away.
    struct Partial {
        double ratio;
        double level;
        double decayScale = 1.0;
    };
    struct Tone {
        double hz;
        double glideToHz = 0;   // exponential glide over the note's length (0: none)
        double attack = 0.005;  // seconds, smooth rise
        double decay = 0;       // seconds to fall by 1/e (0: held)
        double release = 0.03;  // seconds of fade at the note's end
        double level = 1.0;
        double vibratoHz = 0;
        double vibratoSemitones = 0;
        std::vector<Partial> partials = {{1.0, 1.0}};
    };
    // Filtered white noise: a band-pass whose centre glides from fromHz to toHz.
    struct Noise {
        double fromHz;
        double toHz;
        double q = 1.0;
        double attack = 0.01;
        double release = 0.05;
        double level = 1.0;
    };

    explicit Synth(double seconds, std::uint32_t seed = 1);

    std::vector<float>& samples() { return _samples; }
    const std::vector<float>& samples() const { return _samples; }
    double seconds() const { return static_cast<double>(_samples.size()) / kRate; }

    void tone(double at, double length, const Tone& t);
    void noise(double at, double length, const Noise& n);
    // A water bubble: a short rising sine chirp.
    void bubble(double at, double hz, double level);

    // Gentle saturation that rounds the loudest peaks: tanh(drive * x / peak), rescaled so the
    // peak keeps its level. Thickens thumps whose short bursts would otherwise peak too high.
    void saturate(double drive);
    void lowPass(double hz);
    void highPass(double hz);
    // A soft room (Schroeder: four damped combs, two all-passes); mix is the wet share.
    void reverb(double mix, double roomScale = 1.0);

    // Loops: the samples past loopSeconds are added onto the start (the tail of notes that
    // ring over the loop point), then the buffer is cut to loopSeconds.
    void wrapTail(double loopSeconds);
    // Loops of noisy textures: the first fadeSeconds cross-fade (equal power) with the
    // samples just past loopSeconds, then the buffer is cut to loopSeconds.
    void crossfadeLoop(double loopSeconds, double fadeSeconds);
    // One-shots: drops the end that stays thresholdDb below the peak, keeping a short fade.
    void trimSilence(double thresholdDb = -60.0);

    // 0..1, from the synthesiser's own generator.
    double random();
    static double midiHz(double note);

private:
    std::vector<float> _samples;
    std::uint32_t _state;
};

}  // namespace tov
