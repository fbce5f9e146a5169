/*
 * Builds the sounds from code, one function for each. A recipe creates a Synth with a length in
 * seconds and its own seed, lays tones, noise and bubbles on it by start time, and returns it.
 * Finishing passes such as reverb, saturation and low-pass come after everything has been placed,
 * and wrapTail() or crossfadeLoop(), where used, comes last. The voice helpers turn a note and a
 * level into a Tone, and playSteps() turns beats into seconds. Recipes share no state, so one can
 * be changed alone, and all() lists them with their names.
 */
#include "tools/sounds/SoundRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tov {
namespace {

using Tone = Synth::Tone;
using Noise = Synth::Noise;

// A melody or chord note: start and length in beats, pitch as a MIDI note number.
struct Step {
    // Counted from 0 over the whole piece, not per bar; 5.5 is halfway between beats 5 and 6.
    double beat;
    // The written length; playSteps() may let the note sound longer.
    double beats;
    int note;
};

Tone marimba(int note, double level) {
    // The overtones lie near 4 and 10 times the pitch, as on tuned marimba bars, and the short
    // decay keeps the notes dry.
    return Tone{.hz = Synth::midiHz(note),
                .attack = 0.006,
                .decay = 0.28,
                .release = 0.05,
                .level = level,
                .partials = {{1, 1}, {4, 0.22, 3}, {9.9, 0.04, 6}}};
}

Tone musicBox(int note, double level) {
    // The decay of 1.1, about four times the marimba's, lets notes ring into each other, which
    // suits the slow lullaby.
    return Tone{.hz = Synth::midiHz(note),
                .attack = 0.004,
                .decay = 1.1,
                .release = 0.2,
                .level = level,
                .partials = {{1, 1}, {2, 0.12, 2}, {5.4, 0.05, 4}}};
}

// The decay is a parameter because recipes use the voice both for short pings (0.12) and for
// ringing final notes (0.6).
Tone bell(int note, double level, double decay) {
    return Tone{.hz = Synth::midiHz(note),
                .attack = 0.003,
                .decay = decay,
                .release = 0.1,
                .level = level,
                .partials = {{1, 1}, {2, 0.3, 1.6}, {3, 0.1, 2.4}, {4.2, 0.04, 3.5}}};
}

Tone pluckBass(int note, double level) {
    return Tone{.hz = Synth::midiHz(note),
                .attack = 0.006,
                .decay = 0.35,
                .release = 0.08,
                .level = level,
                .partials = {{1, 1}, {2, 0.35, 1.6}, {3, 0.12, 2.2}}};
}

Tone pad(int note, double level) {
    // Sets no decay, so Tone's default applies. An attack of 0.3, against 0.006 or less in the
    // struck voices, lets chords swell in behind the melody.
    return Tone{.hz = Synth::midiHz(note),
                .attack = 0.3,
                .release = 0.4,
                .level = level,
                .partials = {{1, 1}, {2, 0.25}, {3, 0.06}}};
}

// beat is the length of one beat in seconds and ring the shortest time a note may sound. voice is
// a plain function pointer, so it takes the helpers above but no lambda with captures.
void playSteps(Synth& s, const std::vector<Step>& steps, double beat, double ring, Tone (*voice)(int, double),
               double level) {
    // Only the length is stretched, the start stays on the beat. In the tune, half a beat is 0.25
    // s but sounds for 0.6 s, while two beats last their full 1 s.
    for (const Step& st : steps)
        s.tone(st.beat * beat, std::max(st.beats * beat, ring), voice(st.note, level));
}

// A bouncy tune in C major, 8 bars at 120 beats a minute (16 s), marimba over plucked bass,
// off-beat chords on a quiet pad, a soft kick and a shaker.
Synth backgroundTune() {
    // 60 / 120 gives 0.5 s a beat, and 8 bars of 4 beats make 32 beats, or 16 s.
    constexpr double beat = 0.5;
    constexpr double loop = 32 * beat;
    // The extra 2.5 s hold what sounds past the loop point: the last melody note starts at 15.5 s
    // and lasts 0.6 s, so it ends at 16.1 s.
    Synth s(loop + 2.5, 11);
    // Each step starts where the one before ends, up to beat 32, so an edit has to keep the sum.
    // The last note, B (71), leads back to the C major of the first bar.
    const std::vector<Step> melody = {
        {0, 1, 76},  {1, 1, 79},  {2, 1, 81},  {3, 1, 79},  {4, 1.5, 76}, {5.5, 0.5, 74}, {6, 1, 72},
        {7, 1, 74},  {8, 1, 77},  {9, 1, 81},  {10, 1, 84}, {11, 1, 81},  {12, 2, 79},    {14, 1, 77},
        {15, 1, 74}, {16, 1, 76}, {17, 1, 79}, {18, 1, 84}, {19, 1, 79},  {20, 0.5, 81},  {20.5, 0.5, 79},
        {21, 1, 76}, {22, 1, 72}, {23, 1, 76}, {24, 1, 74}, {25, 1, 77},  {26, 1, 81},    {27, 1, 77},
        {28, 2, 79}, {30, 1, 74}, {31, 1, 71}};
    playSteps(s, melody, beat, 0.6, marimba, 0.5);
    // Per bar: bass root and fifth, and the chord.
    const std::array<std::array<int, 5>, 8> bars = {{{48, 55, 60, 64, 67},
                                                     {45, 52, 57, 60, 64},
                                                     {41, 48, 57, 60, 65},
                                                     {43, 50, 55, 59, 62},
                                                     {48, 55, 60, 64, 67},
                                                     {45, 52, 57, 60, 64},
                                                     {50, 45, 57, 62, 65},
                                                     {43, 50, 55, 59, 62}}};
    // The bars run C, A minor, F, G, C, A minor, D minor, G. In the D minor bar the fifth (45)
    // lies below the root (50).
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        // Bar 3, counted from 0, starts at 3 * 4 * 0.5 = 6 s.
        const double t = static_cast<double>(bar) * 4 * beat;
        s.tone(t, 2 * beat, pluckBass(bars[bar][0], 0.3));
        s.tone(t + 2 * beat, 2 * beat, pluckBass(bars[bar][1], 0.27));
        // Entries 2 to 4 are the chord; 0 and 1 were the bass notes, played on the first and third
        // beats.
        for (int i = 2; i < 5; ++i) {
            // Beats are counted from 0, so 1.0 and 3.0 are the second and fourth, between the bass
            // notes.
            for (double offBeat : {1.0, 3.0}) s.tone(t + offBeat * beat, 0.4, marimba(bars[bar][i], 0.09));
            // Outside the unbraced off-beat loop, so the pad plays each chord note once and holds
            // it for the whole bar.
            s.tone(t, 4 * beat, pad(bars[bar][i], 0.05));
        }
        for (double kick : {0.0, 2.0}) {
            // The drop of an octave, from 110 to 55 Hz in a very short note, is heard as a drum
            // hit rather than a pitch.
            s.tone(t + kick * beat, 0.18,
                   Tone{.hz = 110,
                        .glideToHz = 55,
                        .attack = 0.004,
                        .decay = 0.06,
                        .release = 0.04,
                        .level = 0.15,
                        .partials = {{1, 1}, {2, 0.3, 1.5}}});
        }
    }
    // 64 eighths of 0.25 s fill the 16 s exactly. The odd ones, between the beats, are louder (0.5
    // against 0.3) and give the bounce.
    for (int eighth = 0; eighth < 64; ++eighth) {
        s.noise(eighth * beat / 2, 0.05,
                Noise{.fromHz = 5200,
                      .toHz = 6000,
                      .q = 2,
                      .attack = 0.003,
                      .release = 0.04,
                      .level = eighth % 2 ? 0.5 : 0.3});
    }
    s.reverb(0.18);
    s.lowPass(7000);
    // Comes after reverb and filter, so the tail past 16 s already carries both. A pass added
    // after it would act on the finished loop and could make the seam audible.
    s.wrapTail(loop);
    return s;
}

// A slow waltz in G major, 8 bars of 3/4 at 80 beats a minute (18 s): music box melody over
// broken chords and a quiet pad, in a larger room.
Synth sleepLullaby() {
    // 60 / 80 gives 0.75 s a beat, and 8 bars of 3 beats make 24 beats, or 18 s.
    constexpr double beat = 0.75;
    constexpr double loop = 24 * beat;
    // A longer tail than the tune's: the last broken-chord note starts at 17.25 s and lasts 1.5 s,
    // and the reverb is stronger.
    Synth s(loop + 4.0, 13);
    // The steps fill beats 0 to 24 without a gap and end on a three-beat G (67), the home note.
    const std::vector<Step> melody = {{0, 2, 74},  {2, 1, 71},  {3, 2, 74},  {5, 1, 71},  {6, 1, 76},
                                      {7, 1, 74},  {8, 1, 72},  {9, 2, 71},  {11, 1, 69}, {12, 1, 67},
                                      {13, 1, 69}, {14, 1, 71}, {15, 2, 72}, {17, 1, 76}, {18, 1, 74},
                                      {19, 1, 72}, {20, 1, 69}, {21, 3, 67}};
    // The ring of 1.5 s equals two beats, so each one-beat note sounds on under the next.
    playSteps(s, melody, beat, 1.5, musicBox, 0.5);
    // Per bar: the three broken-chord notes, then the pad chord.
    const std::array<int, 3> g = {55, 62, 59}, c = {48, 55, 64}, d = {50, 57, 66}, e = {52, 59, 67};
    // The harmony is G, G, C, D, E minor, C, D, G. It must match the pad chords below bar by bar.
    const std::array<std::array<int, 3>, 8> arpeggio = {g, g, c, d, e, c, d, g};
    // Written out separately because the pad uses inversions: all its notes lie between 52 and 62,
    // so the chords change by small steps.
    const std::array<std::array<int, 3>, 8> chords = {{{55, 59, 62},
                                                       {55, 59, 62},
                                                       {52, 55, 60},
                                                       {54, 57, 62},
                                                       {52, 55, 59},
                                                       {52, 55, 60},
                                                       {54, 57, 62},
                                                       {55, 59, 62}}};
    for (std::size_t bar = 0; bar < arpeggio.size(); ++bar) {
        const double t = static_cast<double>(bar) * 3 * beat;
        for (std::size_t i = 0; i < 3; ++i) {
            // i shifts each broken-chord note by one beat, while the pad below ignores it, so its
            // three notes start together. In bar 2, counted from 0, the notes fall at 4.5, 5.25
            // and 6 s.
            s.tone(t + static_cast<double>(i) * beat, 1.5, musicBox(arpeggio[bar][i], 0.2));
            s.tone(t, 3 * beat, pad(chords[bar][i], 0.05));
        }
    }
    s.reverb(0.3, 1.4);
    s.lowPass(6000);
    s.wrapTail(loop);
    return s;
}

// A short pitched knock with a noise tick on its attack: clicks and chops.
Synth knock(double seconds, std::uint32_t seed, double toneLength, const Tone& tone, double tickLength,
            const Noise& tick) {
    Synth s(seconds, seed);
    // Tone and tick both start at 0, so the ear joins them into one hit. The filter then takes the
    // edge off both.
    s.tone(0, toneLength, tone);
    s.noise(0, tickLength, tick);
    s.lowPass(6000);
    return s;
}

// The tone falls from 1500 to 1000 Hz within 0.07 s, too short to be heard as a melody note.
Synth softClick() {
    return knock(
        0.12, 91, 0.07,
        Tone{.hz = 1500,
             .glideToHz = 1000,
             .attack = 0.001,
             .decay = 0.018,
             .release = 0.02,
             .partials = {{1, 1}, {2.7, 0.15, 2}}},
        0.015, Noise{.fromHz = 3000, .toHz = 3000, .q = 1.5, .attack = 0.001, .release = 0.01, .level = 0.6});
}

// Three rising bell notes, the last one ringing.
Synth successChime() {
    Synth s(1.4, 101);
    s.tone(0.0, 1.1, bell(76, 0.7, 0.35));
    s.tone(0.1, 1.0, bell(79, 0.7, 0.35));
    // The notes are E, G and C, 0.1 s apart. The longer decay lets the top C ring, and its end at
    // 0.2 + 1.2 = 1.4 s is exactly the length of the sound.
    s.tone(0.2, 1.2, bell(84, 0.7, 0.6));
    s.reverb(0.2);
    return s;
}

// Lub-dub at 75 beats a minute; harmonics keep it audible on small speakers.
Synth heartbeat() {
    // One beat at 75 a minute lasts 60 / 75 = 0.8 s, the value given to wrapTail(); the other 0.2
    // s are room for the tail.
    Synth s(1.0, 21);
    // Each thump falls to 0.7 of its pitch: 80 to 56 Hz, and 90 to 63 Hz for the quieter second
    // one.
    const auto thump = [&s](double at, double hz, double level) {
        s.tone(at, 0.16,
               Tone{.hz = hz,
                    .glideToHz = hz * 0.7,
                    .attack = 0.006,
                    .decay = 0.05,
                    .release = 0.03,
                    .level = level,
                    .partials = {{1, 1}, {2, 0.55, 1.3}, {3, 0.25, 1.7}, {4, 0.1, 2}}});
    };
    thump(0.0, 80, 1.0);
    thump(0.25, 90, 0.7);
    // Saturation adds harmonics, so it comes before the low-pass, which then trims them above 700
    // Hz.
    s.saturate(2.5);
    s.lowPass(700);
    s.wrapTail(0.8);
    return s;
}

// Two gulps: a rising "gl" with a wet burst, then a lower "uk".
Synth drinkingGulps() {
    Synth s(1.1, 31);
    // Every pitch derives from hz: at 230 the first part rises to 506 Hz, and the second, 0.1 s
    // later, falls from 161 to 126.5 Hz.
    const auto gulp = [&s](double at, double hz) {
        s.tone(at, 0.09,
               Tone{.hz = hz,
                    .glideToHz = hz * 2.2,
                    .attack = 0.004,
                    .decay = 0.035,
                    .release = 0.02,
                    .partials = {{1, 1}, {2, 0.25, 1.5}}});
        s.noise(at, 0.08,
                Noise{.fromHz = 500, .toHz = 350, .q = 3, .attack = 0.005, .release = 0.05, .level = 1.2});
        s.tone(at + 0.1, 0.08,
               Tone{.hz = hz * 0.7,
                    .glideToHz = hz * 0.55,
                    .attack = 0.004,
                    .decay = 0.03,
                    .level = 0.6,
                    .partials = {{1, 1}, {2, 0.3}}});
    };
    gulp(0.05, 230);
    // The second gulp is slightly lower, so the pair does not sound like a copy. It ends at 0.65
    // s, and the rest of the 0.9 s loop is the pause before the next pair.
    gulp(0.47, 210);
    s.saturate(2.0);
    s.lowPass(2500);
    s.wrapTail(0.9);
    return s;
}

// A round falling "boop" and a breath of air.
Synth injectionBoop() {
    Synth s(0.9, 41);
    s.tone(0.02, 0.3,
           Tone{.hz = 640,
                .glideToHz = 430,
                .attack = 0.02,
                .decay = 0.16,
                .release = 0.08,
                .partials = {{1, 1}, {2, 0.12, 1.5}}});
    // Starts at 0.3 s, just before the tone ends at 0.32 s, so the breath grows out of the boop
    // without a gap.
    s.noise(0.3, 0.12,
            Noise{.fromHz = 3000, .toHz = 2500, .q = 1.2, .attack = 0.03, .release = 0.08, .level = 0.25});
    s.reverb(0.12);
    s.wrapTail(0.7);
    return s;
}

// Quick C major arpeggio into a held chord with a little vibrato and sparkles on top.
Synth finishFanfare() {
    Synth s(2.8, 51);
    // Vibrato is a parameter because the run is too quick for it: the run passes 0, the held chord
    // 0.08.
    const auto brass = [](int note, double level, double decay, double vibrato) {
        return Tone{.hz = Synth::midiHz(note),
                    .attack = 0.02,
                    .decay = decay,
                    .release = 0.3,
                    .level = level,
                    .vibratoHz = 5,
                    .vibratoSemitones = vibrato,
                    .partials = {{1, 1}, {2, 0.45, 1.2}, {3, 0.25, 1.5}, {4, 0.12, 2}}};
    };
    const std::array<int, 3> run = {72, 76, 79};
    for (std::size_t i = 0; i < run.size(); ++i)
        s.tone(0.14 * static_cast<double>(i), 0.2, brass(run[i], 0.6, 0.3, 0));
    // 0.42 is the next step of the run's 0.14 s spacing, so the chord lands in rhythm. It ends at
    // 2.02 s and leaves the rest of the 2.8 s to the reverb.
    for (int note : {72, 76, 79, 84}) s.tone(0.42, 1.6, brass(note, 0.35, 1.2, 0.08));
    const std::array<int, 4> sparkle = {84, 88, 91, 96};
    for (int i = 0; i < 8; ++i) {
        // Eight pings go through the four notes twice, from 0.45 to 1.01 s, at a low level over
        // the chord.
        s.tone(0.45 + 0.08 * i, 0.4, bell(sparkle[static_cast<std::size_t>(i) % sparkle.size()], 0.15, 0.12));
    }
    s.reverb(0.25, 1.2);
    s.lowPass(6000);
    return s;
}

Synth panelWhoosh() {
    Synth s(0.55, 61);
    // The noise band climbs two octaves, from 400 to 1600 Hz, which gives the feeling of something
    // sliding past.
    s.noise(0, 0.5, Noise{.fromHz = 400, .toHz = 1600, .q = 1.2, .attack = 0.2, .release = 0.28});
    s.lowPass(5000);
    return s;
}

// Quick rising bell pings over a shimmer.
Synth magicSparkle() {
    Synth s(1.0, 71);
    // A C major pentatonic scale, without half-tone steps, so overlapping pings do not clash.
    const std::array<int, 8> scale = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int i = 0; i < 12; ++i) {
        // Integer division spreads 12 pings over 8 notes: 0, 0, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7. The
        // min() keeps the index in range if the ping count is raised.
        const auto step = static_cast<std::size_t>(std::min(7, i * 8 / 12));
        // The random part loosens the even 0.045 s spacing. Levels fall from 0.5 to about 0.16;
        // 16.0 has to stay a floating-point number, since i / 16 would be 0 for each ping and
        // remove the fade.
        s.tone(0.045 * i + 0.015 * s.random(), 0.35, bell(scale[step], 0.5 * (1.0 - i / 16.0), 0.15));
    }
    s.noise(0, 0.6, Noise{.fromHz = 4000, .toHz = 6000, .q = 4, .attack = 0.1, .release = 0.4, .level = 0.3});
    s.reverb(0.3);
    s.lowPass(7500);
    return s;
}

Synth buttonPop() {
    Synth s(0.2, 81);
    // The pitch more than doubles, from 420 to 980 Hz, within 0.09 s; this fast rise makes the
    // pop.
    s.tone(0, 0.09,
           Tone{.hz = 420,
                .glideToHz = 980,
                .attack = 0.002,
                .decay = 0.03,
                .release = 0.02,
                .partials = {{1, 1}, {2, 0.15, 1.5}}});
    return s;
}

// A rising fifth: "ding-ding".
Synth correctDing() {
    Synth s(1.2, 111);
    s.tone(0.0, 0.6, bell(79, 0.6, 0.25));
    // From 79 to 86 is seven semitones, a perfect fifth. The second note is louder and decays more
    // slowly, so it carries the ending.
    s.tone(0.11, 1.0, bell(86, 0.7, 0.5));
    s.reverb(0.18);
    return s;
}

Synth dressSwish() {
    Synth s(0.45, 121);
    // The band opens upwards from 1100 to 4500 Hz, and a faint bell at 0.12 s adds a small glint.
    s.noise(0, 0.32, Noise{.fromHz = 1100, .toHz = 4500, .q = 1.6, .attack = 0.09, .release = 0.2});
    s.tone(0.12, 0.3, bell(88, 0.12, 0.12));
    s.lowPass(7500);
    return s;
}

Synth sprayPuff() {
    Synth s(0.25, 131);
    // Here the band falls, from 5000 to 3800 Hz, after a very quick attack, so it sounds like a
    // short burst of pressure.
    s.noise(0, 0.2, Noise{.fromHz = 5000, .toHz = 3800, .q = 0.9, .attack = 0.008, .release = 0.16});
    s.lowPass(8000);
    return s;
}

// Running water: two bands of noise and many small droplets.
Synth showerLoop() {
    Synth s(3.4, 141);
    // Attack and release are 0, so the water has no fade at either end that would be heard as a
    // dip in each round.
    s.noise(0, 3.4, Noise{.fromHz = 1400, .toHz = 1400, .q = 0.6, .attack = 0, .release = 0});
    s.noise(0, 3.4, Noise{.fromHz = 350, .toHz = 350, .q = 0.8, .attack = 0, .release = 0, .level = 0.6});
    for (int i = 0; i < 110; ++i)
        s.bubble(s.random() * 3.3, 900 + s.random() * 1600, 0.08 + s.random() * 0.08);
    s.lowPass(6000);
    // The loop of 3.0 s and the fade of 0.3 s need 3.3 s of sound, and the Synth holds 3.4 s.
    // Lengthening either means lengthening the buffer and the noise too.
    s.crossfadeLoop(3.0, 0.3);
    return s;
}

// A motor hum (a whole number of cycles in the loop, so the seam is in phase) under blown air.
Synth dryerLoop() {
    Synth s(2.3, 151);
    // Over the 2.0 s loop, 130 Hz makes 260 cycles and the 6 Hz vibrato makes 12. A new pitch,
    // vibrato rate or loop length has to keep both numbers whole.
    s.tone(0, 2.3,
           Tone{.hz = 130,
                .attack = 0,
                .release = 0,
                .level = 0.22,
                .vibratoHz = 6,
                .vibratoSemitones = 0.06,
                .partials = {{1, 1}, {2, 0.6}, {3, 0.35}, {4, 0.2}, {5, 0.1}}});
    s.noise(0, 2.3, Noise{.fromHz = 900, .toHz = 900, .q = 0.7, .attack = 0, .release = 0});
    s.noise(0, 2.3, Noise{.fromHz = 3000, .toHz = 3000, .q = 1, .attack = 0, .release = 0, .level = 0.35});
    s.lowPass(5000);
    // Uses 2.0 + 0.25 = 2.25 s of the 2.3 s made above.
    s.crossfadeLoop(2.0, 0.25);
    return s;
}

// A spoon's swirl with three bubbles.
Synth mixing() {
    Synth s(0.6, 161);
    // The band rises from 500 to 950 Hz like a stroke of the spoon, and the bubbles below fall
    // inside it at uneven times.
    s.noise(0, 0.45, Noise{.fromHz = 500, .toHz = 950, .q = 2.2, .attack = 0.06, .release = 0.3});
    s.bubble(0.03, 380, 0.5);
    s.bubble(0.16, 620, 0.45);
    s.bubble(0.27, 480, 0.4);
    s.lowPass(4000);
    return s;
}

// A knife on a board: a soft low knock and a short tick.
Synth cutting() {
    // Shares knock() with softClick(), but the tone is far lower (190 to 110 Hz) and the tick
    // longer and louder, so it sounds like wood.
    return knock(
        0.22, 171, 0.1,
        Tone{.hz = 190,
             .glideToHz = 110,
             .attack = 0.002,
             .decay = 0.03,
             .release = 0.02,
             .partials = {{1, 1}, {2.3, 0.35, 1.5}}},
        0.05, Noise{.fromHz = 2400, .toHz = 1800, .q = 1.4, .attack = 0.001, .release = 0.04, .level = 1.2});
}

// A kitchen mixer spinning up: a buzzy motor with a wobble, and air.
Synth mixerWhirr() {
    Synth s(0.65, 181);
    std::vector<Synth::Partial> buzz;
    // Partial k has the level 1 / k (1, 0.5, 0.33 and so on to 0.14), the pattern of a sawtooth
    // wave, which gives the buzz. 1.0 keeps the division from rounding down to 0.
    for (int k = 1; k <= 7; ++k) buzz.push_back({static_cast<double>(k), 1.0 / k});
    // The glide from 95 to 120 Hz is the motor speeding up. Even the seventh partial then reaches
    // only 840 Hz, well below the 2200 Hz filter.
    s.tone(0, 0.6,
           Tone{.hz = 95,
                .glideToHz = 120,
                .attack = 0.06,
                .release = 0.15,
                .level = 0.5,
                .vibratoHz = 17,
                .vibratoSemitones = 0.25,
                .partials = buzz});
    s.noise(0, 0.6,
            Noise{.fromHz = 1100, .toHz = 1400, .q = 1, .attack = 0.06, .release = 0.15, .level = 0.5});
    s.lowPass(2200);
    return s;
}

// A stream whose pitch rises as the cup fills, with bubbles.
Synth teaPouring() {
    Synth s(1.8, 191);
    // The narrower band more than doubles its pitch and is heard as the filling cup; the one below
    // moves only from 300 to 380 Hz and gives the stream its body.
    s.noise(0, 1.7, Noise{.fromHz = 650, .toHz = 1400, .q = 3, .attack = 0.12, .release = 0.35});
    s.noise(0, 1.7, Noise{.fromHz = 300, .toHz = 380, .q = 1, .attack = 0.12, .release = 0.35, .level = 0.5});
    for (int i = 0; i < 28; ++i)
        s.bubble(0.1 + s.random() * 1.4, 700 + s.random() * 1100, 0.1 + s.random() * 0.08);
    s.lowPass(5000);
    return s;
}

}  // namespace

// The flag is true for exactly those recipes that end with wrapTail() or crossfadeLoop(), so a
// sound changed into a loop, or back, needs both edits. The functions are listed, not called, so
// building the table makes no sound.
std::vector<SoundRecipes::Recipe> SoundRecipes::all() {
    return {
        {"BGM", "cheerful looping background tune", true, backgroundTune},
        {"ClickSound", "soft click", false, softClick},
        {"GoodSound", "success chime", false, successChime},
        {"HeartSound", "heartbeat", true, heartbeat},
        {"DrinkSound", "drinking gulps", true, drinkingGulps},
        {"ZhusheSound", "gentle injection boop", true, injectionBoop},
        {"finishSound", "finish fanfare", false, finishFanfare},
        {"SleepSound", "sleep lullaby", true, sleepLullaby},
        {"panel", "panel whoosh", false, panelWhoosh},
        {"magicsud", "magic sparkle", false, magicSparkle},
        {"btns", "button pop", false, buttonPop},
        {"correct", "correct ding", false, correctDing},
        {"dsound", "dress-up swish", false, dressSwish},
        {"spray1", "spray puff", false, sprayPuff},
        {"shower", "shower water", true, showerLoop},
        {"dryer", "hair dryer", true, dryerLoop},
        {"mix", "mixing swirl", false, mixing},
        {"cut", "cutting", false, cutting},
        {"mixer", "mixer whirr", false, mixerWhirr},
        {"teapour", "tea pouring", false, teaPouring},
    };
}

}  // namespace tov
