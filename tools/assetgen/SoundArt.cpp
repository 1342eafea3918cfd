// SPDX-License-Identifier: MIT
#include "SoundArt.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "AssetWriter.h"
#include "Synth.h"

namespace {

// Levels handed to normalise. As amplitude ratios, -1 dB is about 0.89 and -6 dB about 0.5, so the
// loops sit well under the effects.
constexpr double kEffectPeakDb = -1;
constexpr double kLoopPeakDb = -6;

using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Wave = Synth::Wave;

// Equal temperament around note 69 at 440 Hz: 81 gives 880. Fractions of a semitone work too, and
// pad depends on that for its detuning.
double midi(double note) { return 440 * std::pow(2.0, (note - 69) / 12); }

// Fills in the common envelope so callers need only override the fields that differ. The release
// is capped at a third of the length, so a 0.03 s blip releases over 0.01 s while anything from
// 0.06 s up gets the full 0.02 s.
Tone blip(double start, double length, double freq, Wave wave, double gain, double decay) {
    Tone t;
    t.start = start;
    t.length = length;
    t.freq = freq;
    t.wave = wave;
    t.gain = gain;
    t.attack = 0.003;
    t.decay = decay;
    t.release = std::min(0.02, length / 3);
    return t;
}

// A short bright arpeggio of sine blips: the power-up "sparkle", one tuning per power-up.
void sparkle(Synth& s, std::initializer_list<double> notes, double step) {
    // Notes start step apart but last 0.16 s, so neighbours ring over each other. Each is doubled
    // more quietly an octave up.
    double at = 0;
    for (double n : notes) {
        s.tone(blip(at, 0.16, midi(n), Wave::Sine, 0.5, 0.06));
        s.tone(blip(at, 0.12, midi(n + 12), Wave::Sine, 0.15, 0.04));
        at += step;
    }
    Noise shimmer;
    // After the loop, at is the note count times step, so the shimmer outlasts the last note's
    // start: four notes at 0.05 give 0.2 + 0.1 = 0.3 s.
    shimmer.length = at + 0.1;
    shimmer.centre = 9000;
    shimmer.band = Noise::Band::High;
    shimmer.gain = 0.06;
    shimmer.attack = 0.02;
    shimmer.decay = 0.12;
    s.noise(shimmer);
}

Synth button() {  // a soft click
    Synth s(0.07, false);
    Tone t = blip(0, 0.07, 1500, Wave::Sine, 0.8, 0.012);
    t.endFreq = 800;
    s.tone(t);
    // A 10 ms burst of high noise on top of the tone's start gives the click its edge.
    Noise n;
    n.length = 0.01;
    n.centre = 5000;
    n.band = Noise::Band::High;
    n.gain = 0.3;
    n.decay = 0.003;
    s.noise(n);
    return s;
}

Synth click() {  // a dull double tick: "no"
    Synth s(0.16, false);
    // The first tick ends at 0.07 s, leaving a 5 ms gap before the second, which ends at 0.145 s,
    // inside the 0.16 s buffer.
    for (double at : {0.0, 0.075}) {
        Tone t = blip(at, 0.07, 190, Wave::Triangle, 0.9, 0.02);
        t.endFreq = 150;
        s.tone(t);
    }
    return s;
}

Synth coin() {  // a bright two-note chime
    Synth s(0.32, false);
    // The second note enters 0.02 s before the first ends and runs to 0.07 + 0.25 = 0.32 s,
    // exactly the buffer's length. The second and third harmonics decay faster, so the brightness
    // goes first.
    for (auto [at, note, len] : {std::tuple{0.0, 83.0, 0.09}, std::tuple{0.07, 88.0, 0.25}}) {
        s.tone(blip(at, len, midi(note), Wave::Sine, 0.6, 0.09));
        s.tone(blip(at, len, midi(note) * 2, Wave::Sine, 0.18, 0.05));
        s.tone(blip(at, len, midi(note) * 3, Wave::Sine, 0.08, 0.03));
    }
    return s;
}

Synth ropeThrow() {  // a whoosh
    Synth s(0.3, false);
    Noise n;
    n.length = 0.3;
    n.centre = 450;
    // The noise band sweeps upward while the level swells for 0.11 s and dies away over the last
    // 0.17 s.
    n.endCentre = 2600;
    n.resonance = 0.8;
    n.gain = 1.0;
    n.attack = 0.11;
    n.release = 0.17;
    s.noise(n);
    return s;
}

Synth die() {  // a falling tone, then a thud
    Synth s(0.4, false);
    Tone fall = blip(0, 0.3, 720, Wave::Square, 0.35, 0);
    fall.endFreq = 140;
    fall.release = 0.05;
    s.tone(fall);
    // Starts 0.03 s before the fall ends so the two run together, and finishes at 0.4 s with the
    // buffer. Move the thud and the dust together, as both start at 0.27.
    Tone thud = blip(0.27, 0.13, 95, Wave::Sine, 0.9, 0.05);
    thud.endFreq = 40;
    s.tone(thud);
    Noise dust;
    dust.start = 0.27;
    dust.length = 0.12;
    dust.centre = 300;
    dust.band = Noise::Band::Low;
    dust.gain = 0.7;
    dust.decay = 0.03;
    s.noise(dust);
    return s;
}

Synth win() {  // a rising arpeggio
    Synth s(0.4, false);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // The last note takes whatever time is left: it starts at 0.21 s and holds for 0.19 s. The
        // others last 0.12 s at 0.07 s spacing, so they overlap.
        const double at = i * 0.07, len = i == 3 ? 0.4 - at : 0.12;
        s.tone(blip(at, len, midi(notes[i]), Wave::Triangle, 0.5, i == 3 ? 0.12 : 0.05));
        s.tone(blip(at, len, midi(notes[i]), Wave::Square, 0.12, i == 3 ? 0.1 : 0.04));
    }
    return s;
}

Synth propeller() {  // the plane: a buzzing, chopping motor
    Synth s(0.4, false);
    Tone motor = blip(0, 0.4, 92, Wave::Saw, 0.7, 0);
    motor.endFreq = 120;
    motor.attack = 0.05;
    motor.release = 0.1;
    // Thirty level dips a second make about twelve chops in the 0.4 s.
    motor.tremoloHz = 30;
    motor.tremoloDepth = 0.7;
    s.tone(motor);
    Noise air;
    air.length = 0.4;
    air.centre = 900;
    air.gain = 0.25;
    air.attack = 0.05;
    air.release = 0.1;
    s.noise(air);
    return s;
}

Synth boing() {  // the rebound: a spring
    Synth s(0.4, false);
    Tone spring = blip(0, 0.4, 210, Wave::Sine, 0.9, 0.16);
    spring.endFreq = 330;
    spring.vibratoHz = 13;
    spring.vibratoDepth = 0.3;
    spring.vibratoDecay = 0.15;
    s.tone(spring);
    // Copied only after the sweep and vibrato are set, so the overtone bends with the spring. Both
    // ends of the sweep must be scaled alike: 210 to 330 Hz becomes about 422 to 663 Hz.
    Tone overtone = spring;
    overtone.freq *= 2.01;
    overtone.endFreq *= 2.01;
    overtone.gain = 0.2;
    s.tone(overtone);
    return s;
}

// The 0.36 s buffer must hold the last note, which ends at (count - 1) * step + 0.16, and the
// shimmer, which ends at count * step + 0.1. Five notes at 0.045 end at 0.34 and 0.325 s.
Synth selected(std::initializer_list<double> notes, double step) {
    Synth s(0.36, false);
    sparkle(s, notes, step);
    return s;
}

// ---- music: a few voices on a beat grid, rendered round the loop ----

struct Song {
    // Borrowed, so the Synth must outlive the Song. The methods are const yet still add sound to
    // it through this reference.
    Synth& s;
    double bpm;
    // Turns beats into seconds, for positions and lengths alike: at 120 bpm, beat 3 falls at 1.5
    // s.
    double beat(double b) const { return b * 60 / bpm; }

    void bass(double at, double beats, double note, double gain = 0.42) const {
        Tone t = blip(beat(at), beat(beats), midi(note), Wave::Triangle, gain, beat(beats) * 0.6);
        t.release = 0.03;
        s.tone(t);
        // Doubles the note at the same pitch with a sine at half the gain, which thickens the
        // fundamental.
        Tone sub = t;
        sub.wave = Wave::Sine;
        sub.gain = gain * 0.5;
        s.tone(sub);
    }
    void pad(double at, double beats, std::initializer_list<double> chord,
             double gain = 0.07) const {
        for (double n : chord) {
            // Two voices per chord note, 0.12 semitone apart, beat slowly against each other; near
            // 440 Hz that is about 3 Hz. A three-note chord therefore adds six tones.
            for (double detune : {-0.06, 0.06}) {
                Tone t = blip(beat(at), beat(beats), midi(n + detune), Wave::Triangle, gain, 0);
                t.attack = 0.25;
                t.release = 0.3;
                s.tone(t);
            }
        }
    }
    void lead(double at, double beats, double note, double gain = 0.13) const {
        Tone t = blip(beat(at), beat(beats), midi(note), Wave::Square, gain, 0.25);
        t.vibratoHz = 5.5;
        t.vibratoDepth = 0.004;
        t.release = 0.04;
        s.tone(t);
    }
    void bell(double at, double beats, double note, double gain = 0.16) const {
        s.tone(blip(beat(at), beat(beats), midi(note), Wave::Sine, gain, 0.5));
        // A partial at 2.76 times the pitch is not a harmonic, which gives the metallic strike; it
        // fades sooner than the main tone.
        s.tone(blip(beat(at), beat(beats), midi(note) * 2.76, Wave::Sine, gain * 0.25, 0.15));
    }
    // Drum lengths are in seconds, so only their positions follow the tempo. The fast drop from
    // 120 to 42 Hz makes the thump.
    void kick(double at, double gain = 0.6) const {
        Tone t = blip(beat(at), 0.16, 120, Wave::Sine, gain, 0.07);
        t.endFreq = 42;
        s.tone(t);
    }
    void snare(double at, double gain = 0.22) const {
        Noise n;
        n.start = beat(at);
        n.length = 0.14;
        n.centre = 1900;
        n.resonance = 0.3;
        n.gain = gain;
        n.decay = 0.05;
        s.noise(n);
        // A short tone under the noise gives the snare some body, scaled with the same gain so
        // that accents keep the balance.
        s.tone(blip(beat(at), 0.08, 190, Wave::Sine, gain * 0.6, 0.03));
    }
    void hat(double at, double gain = 0.07) const {
        Noise n;
        n.start = beat(at);
        n.length = 0.045;
        n.centre = 8000;
        n.band = Noise::Band::High;
        n.gain = gain;
        n.decay = 0.015;
        s.noise(n);
    }
};

// Chords as MIDI notes, one per bar.
using Chord = std::vector<double>;

Synth menuLoop() {  // light and bouncy: C major, 128 bpm, 8 bars
    const double bpm = 128, bars = 8;
    // Length is bars times four beats: 32 * 60 / 128 = 15 s. The bars below must fill this same
    // span.
    Synth s(bars * 4 * 60 / bpm, true);
    Song song{s, bpm};
    const Chord chords[4] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // Roots pair with chords by index, so reorder both arrays together.
    const double roots[4] = {36, 33, 29, 31};
    const double melody[2][8] = {{76, 79, 81, 79, 76, 74, 72, 74},
                                 {72, 74, 76, 79, 76, 74, 72, 67}};
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 4.0;
        const int c = bar % 4;
        song.pad(b0, 4, {chords[c][0], chords[c][1], chords[c][2]});
        // The off-beat at 1.5 jumps an octave: the first bar plays 36, 48, 36, 36.
        for (double off : {0.0, 1.5, 2.0, 3.5})
            song.bass(b0 + off, 0.45, roots[c] + (off == 1.5 ? 12 : 0));
        for (int i = 0; i < 8; ++i) {
            if ((bar % 2 == 1) && (i == 6 || i == 7)) continue;  // a breath every other bar
            // Each melody row serves two bars, so rows alternate in pairs. Over the fourth chord
            // the tune drops two semitones: in bar 3, 72 becomes 70.
            song.lead(b0 + i * 0.5, 0.4, melody[(bar / 2) % 2][i] - (c == 3 ? 2 : 0));
        }
        song.kick(b0);
        song.kick(b0 + 2);
        song.snare(b0 + 1, 0.12);
        song.snare(b0 + 3, 0.12);
        for (int i = 0; i < 8; ++i) song.hat(b0 + i * 0.5);
    }
    // Must follow the last voice, since anything added later would shift the peak.
    s.normalise(kLoopPeakDb);
    return s;
}

Synth chooseMapLoop() {  // calmer: F major, 92 bpm, 4 bars of arpeggios
    const double bpm = 92, bars = 4;
    Synth s(bars * 4 * 60 / bpm, true);
    Song song{s, bpm};
    // Indexed by bar directly, without a modulo, so raising bars above 4 would read past the ends
    // of these arrays.
    const Chord chords[4] = {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67}};
    const double roots[4] = {41, 38, 34, 36};
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 4.0;
        song.pad(b0, 4, {chords[bar][0], chords[bar][1], chords[bar][2]}, 0.06);
        song.bass(b0, 2, roots[bar], 0.35);
        // The second half of the bar moves up seven semitones, a fifth above the root.
        song.bass(b0 + 2, 2, roots[bar] + 7, 0.28);
        const double arp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        // Bells are 0.5 beat apart but last 0.9, so each rings into the next. The final one runs
        // 0.4 beat beyond the loop's nominal length.
        for (int i = 0; i < 8; ++i)
            song.bell(b0 + i * 0.5, 0.9, chords[bar][int(arp[i])] + 12, 0.12);
        song.hat(b0 + 1, 0.03);
        song.hat(b0 + 3, 0.03);
    }
    s.normalise(kLoopPeakDb);
    return s;
}

Synth gameplayLoop() {  // faster: A minor, 150 bpm, 8 bars, driving bass and drums
    const double bpm = 150, bars = 8;
    Synth s(bars * 4 * 60 / bpm, true);
    Song song{s, bpm};
    const Chord chords[4] = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
    const double roots[4] = {33, 29, 36, 31};
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 4.0;
        const int c = bar % 4;
        song.pad(b0, 4, {chords[c][0], chords[c][1], chords[c][2]}, 0.05);
        // Steady eighth notes, with every fourth one an octave up: the first bar plays 33, 33, 33,
        // 45 twice.
        for (int i = 0; i < 8; ++i)
            song.bass(b0 + i * 0.5, 0.4, roots[c] + (i % 4 == 3 ? 12 : 0), 0.38);
        const int riff[8] = {0, 2, 1, 2, 0, 2, 1, 2};
        for (int i = 0; i < 8; ++i) {
            // The riff picks chord notes an octave up. In the second half the bar's last note
            // rises two semitones more, so bar 4 ends on 64 + 12 + 2 = 78.
            const double note = chords[c][riff[i]] + 12 + (bar >= 4 && i == 7 ? 2 : 0);
            song.lead(b0 + i * 0.5, 0.35, note, 0.09);
        }
        for (int i = 0; i < 4; ++i) song.kick(b0 + i);
        song.snare(b0 + 1);
        song.snare(b0 + 3);
        // Sixteenths, louder on the even ones so that the eighth-note pulse stands out.
        for (int i = 0; i < 16; ++i) song.hat(b0 + i * 0.25, i % 2 ? 0.04 : 0.07);
    }
    s.normalise(kLoopPeakDb);
    return s;
}

Synth overLoop() {  // slow and low: D minor, 70 bpm, 4 bars
    const double bpm = 70, bars = 4;
    Synth s(bars * 4 * 60 / bpm, true);
    Song song{s, bpm};
    const Chord chords[4] = {{50, 53, 57}, {46, 50, 53}, {43, 46, 50}, {45, 49, 52}};
    const double roots[4] = {26, 34, 31, 33};
    // Two bell notes per bar, matched to the chords by index. The first is held until beat 3, half
    // a beat into the second.
    const double tune[4][2] = {{69, 65}, {65, 62}, {62, 58}, {61, 57}};
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 4.0;
        song.pad(b0, 4, {chords[bar][0], chords[bar][1], chords[bar][2]}, 0.08);
        song.bass(b0, 4, roots[bar], 0.4);
        song.bell(b0 + 0.5, 2.5, tune[bar][0], 0.14);
        song.bell(b0 + 2.5, 1.5, tune[bar][1], 0.12);
    }
    s.normalise(kLoopPeakDb);
    return s;
}

// A hint, not an alarm: a dull puff of air, its noise spread thin so that at the same peak as
// the others it sounds far quieter, with a low thump under it.
Synth ropeMiss() {
    Synth s(0.18, false);
    Noise n;
    n.length = 0.18;
    n.centre = 900;
    // The noise darkens as it fades, its cutoff falling from 900 to 350 while the thump beneath
    // drops from 260 to 170 Hz.
    n.endCentre = 350;
    n.band = Noise::Band::Low;
    n.gain = 0.8;
    n.attack = 0.012;
    n.decay = 0.05;
    n.release = 0.06;
    s.noise(n);
    Tone thump = blip(0, 0.12, 260, Wave::Sine, 0.35, 0.04);
    thump.endFreq = 170;
    s.tone(thump);
    return s;
}

}  // namespace

// Builds every effect first, then brings each to the same peak and writes it. Gains inside a
// builder therefore set only the balance between its own voices, not how loud the finished file
// is.
void SoundArt::effects() {
    struct Effect {
        // Becomes the file name under sound/, so changing it changes the output path.
        const char* name;
        Synth synth;
    };
    std::vector<Effect> all;
    all.push_back({"button_1", button()});
    all.push_back({"click", click()});
    all.push_back({"coin_collect", coin()});
    all.push_back({"rope_throw", ropeThrow()});
    all.push_back({"die", die()});
    all.push_back({"win", win()});
    all.push_back({"select_power_up_coins_x2", selected({84, 88, 91, 96}, 0.05)});
    all.push_back({"select_power_up_magnet", selected({79, 86, 91, 86, 91}, 0.045)});
    all.push_back({"select_power_up_rebound", selected({74, 81, 78, 86}, 0.055)});
    all.push_back({"select_power_up_plane", selected({77, 84, 89, 93}, 0.06)});
    all.push_back({"use_power_up_plane", propeller()});
    all.push_back({"use_power_up_rebound", boing()});
    all.push_back({"rope_miss", ropeMiss()});
    for (Effect& e : all) {
        e.synth.normalise(kEffectPeakDb);
        out_.mp3(std::string("sound/") + e.name + ".mp3", e.synth.samples());
    }
}

// No normalise here, because each loop builder has already levelled its own mix. The temporary
// Synth lives until its mp3 call returns, so its samples stay valid while they are written.
void SoundArt::loops() {
    out_.mp3("sound/menu_loop.mp3", menuLoop().samples());
    out_.mp3("sound/choose_map.mp3", chooseMapLoop().samples());
    out_.mp3("sound/gameplay_loop.mp3", gameplayLoop().samples());
    out_.mp3("sound/over_loop.mp3", overLoop().samples());
}

void SoundArt::drawAll() {
    effects();
    loops();
}
