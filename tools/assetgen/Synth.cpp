// SPDX-License-Identifier: MIT
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

// Mixes pitched voices and filtered noise into one float buffer, sample by sample. tone() and
// noise() multiply their raw signal by envelope() and hand it to add(), which decides whether an
// index outside the buffer wraps or is dropped. Voices sum without clipping, so normalise()
// belongs after the last of them: a voice added later would land on top at its own unscaled level.
// The noise generator's state carries over between noise() calls, so their order changes the
// result.
constexpr double kTwoPi = 2 * M_PI;

// Band-limited shapes from a few odd or all harmonics, so high notes do not alias.
double waveform(Synth::Wave wave, double phase, double freq) {
    switch (wave) {
        case Synth::Wave::Sine: return std::sin(phase);
        case Synth::Wave::Triangle: {
            double v = 0;
            // The 15 kHz limit stays below half the sample rate. At 4000 Hz the partials n = 1 and
            // 3 (12 kHz) sound and n = 5 (20 kHz) ends the loop; a base frequency of 15 kHz or
            // more gives silence.
            for (int n = 1, k = 0; n <= 9 && n * freq < 15000; n += 2, ++k) {
                v += ((k % 2) ? -1.0 : 1.0) * std::sin(n * phase) / (n * n);
            }
            return v * 8 / (M_PI * M_PI);
        }
        case Synth::Wave::Square: {
            double v = 0;
            for (int n = 1; n <= 11 && n * freq < 15000; n += 2) v += std::sin(n * phase) / n;
            return v * 4 / M_PI;
        }
        case Synth::Wave::Saw: {
            double v = 0;
            for (int n = 1; n <= 12 && n * freq < 15000; ++n) v += std::sin(n * phase) / n;
            return v * 2 / M_PI;
        }
    }
    return 0;
}

}  // namespace

Synth::Synth(double seconds, bool loop)
    : samples_(std::size_t(std::lround(seconds * kRate)), 0.0f), loop_(loop) {}

void Synth::add(long index, double value) {
    const long n = long(samples_.size());
    if (loop_) {
        // The remainder keeps the sign of the index, so a negative one needs a second step: with n
        // = 100, -130 becomes -30 and then 70.
        index %= n;
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[std::size_t(index)] += float(value);
}

// Multiplies the three stages together, so a short voice can still be decaying while it fades out.
// With length 0.1 and release 0.01, t = 0.095 gives a fade factor of 0.5.
double Synth::envelope(double t, double length, double attack, double decay, double release) {
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    if (decay > 0 && t > attack) a *= std::exp(-(t - attack) / decay);
    if (release > 0 && t > length - release) a *= std::max(0.0, (length - t) / release);
    return a;
}

void Synth::tone(const Tone& v) {
    const long first = std::lround(v.start * kRate);
    const long count = std::lround(v.length * kRate);
    // The logarithm of the ratio makes equal times give equal musical intervals: from 440 to 880
    // Hz the halfway point is about 622 Hz, not 660.
    const double glide = v.endFreq > 0 ? std::log(v.endFreq / v.freq) : 0;
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double t = i / kRate;
        double f = v.freq * std::exp(glide * t / v.length);
        if (v.vibratoDepth > 0) {
            const double fade = v.vibratoDecay > 0 ? std::exp(-t / v.vibratoDecay) : 1.0;
            f *= 1 + v.vibratoDepth * fade * std::sin(kTwoPi * v.vibratoHz * t);
        }
        // Phase is accumulated from the momentary frequency, so glide and vibrato bend the pitch
        // without jumps in the wave.
        phase += kTwoPi * f / kRate;
        double amp = v.gain * envelope(t, v.length, v.attack, v.decay, v.release);
        if (v.tremoloDepth > 0) {
            amp *= 1 - v.tremoloDepth * 0.5 * (1 + std::sin(kTwoPi * v.tremoloHz * t));
        }
        add(first + i, amp * waveform(v.wave, phase, f));
    }
}

void Synth::noise(const Noise& v) {
    const long first = std::lround(v.start * kRate);
    const long count = std::lround(v.length * kRate);
    const double glide = v.endCentre > 0 ? std::log(v.endCentre / v.centre) : 0;
    // Capping resonance at 0.95 keeps damping at 0.1 or more, so the filter's ringing dies away.
    // The default of 0.7 gives 0.6.
    const double damping = 2 * (1 - std::clamp(v.resonance, 0.0, 0.95));
    double low = 0, band = 0;  // a state-variable filter
    for (long i = 0; i < count; ++i) {
        const double t = i / kRate;
        const double fc = std::min(16000.0, v.centre * std::exp(glide * t / v.length));
        const double f = 2 * std::sin(M_PI * fc / kRate);
        noiseState_ = noiseState_ * 1664525u + 1013904223u;
        const double white = (noiseState_ >> 8) / double(1 << 24) * 2 - 1;
        // The order matters: low takes the previous band, high takes the new low, and band is
        // updated last.
        low += f * band;
        const double high = white - low - damping * band;
        band += f * high;
        const double out = v.band == Noise::Band::Low    ? low
                           : v.band == Noise::Band::High ? high
                                                         : band;
        add(first + i, v.gain * envelope(t, v.length, v.attack, v.decay, v.release) * out);
    }
}

void Synth::normalise(double peakDb) {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    // A silent buffer has no peak to divide by and stays as it is.
    if (peak <= 0) return;
    // For example, -6 dB is a target of about 0.5, so a peak of 2.0 is scaled by about 0.25.
    const double scale = std::pow(10.0, peakDb / 20) / peak;
    for (float& s : samples_) s = float(s * scale);
}
