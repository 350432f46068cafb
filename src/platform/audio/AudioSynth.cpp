/*
 * Computes the game's sounds as mono float samples from sines and filtered noise. synthesise()
 * picks a generator by recipe name; each one fills a buffer sample by sample and ends in
 * normalise(), so the weights inside a generator set the balance between its layers and not the
 * final loudness. Nothing is shared between calls and the noise starts from a fixed seed, so clips
 * can be made on several threads at once and come out the same each time.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hr {

namespace {

constexpr double kTau = 6.283185307179586;

double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A soft square: the first few odd harmonics.
double softSquare(double phase) {
    // The third harmonic ends at 0.2 and the fifth at 0.06, below the 1/3 and 1/5 of a true
    // square, which softens the edge.
    return std::sin(phase) + std::sin(3 * phase) / 3.0 * 0.6 + std::sin(5 * phase) / 5.0 * 0.3;
}

// A linear congruential generator that relies on unsigned wrap-around. The low 8 bits, the least
// random ones, are dropped; the other 24 map to -1 up to just under 1.
struct Noise {
    std::uint32_t state = 0x1234567u;
    double next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }
};

void normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s)
        m = std::max(m, std::abs(v));
    // A silent clip stays as it is, which avoids dividing by zero. Quiet clips are raised as well
    // as loud ones lowered.
    if (m > 0.0f)
        for (float& v : s)
            v *= peak / m;
}

std::vector<float> engine(int rate) {
    // one second; the firing rate (15 Hz at 900 rpm of a six-cylinder, times three) is a whole
    // number of cycles, so the loop has no seam
    const int n = rate;
    std::vector<float> s(static_cast<std::size_t>(n));
    Noise noise;
    double lowpass = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double f = 45.0;
        double v = 0.55 * std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t + 0.5) +
                   0.18 * std::sin(kTau * 3 * f * t + 1.1) + 0.12 * std::sin(kTau * 15 * t);
        // The sixth power narrows the sine to one short burst per firing: 1 at the crest, but 1/64
        // where the sine crosses zero. It gates the noise below.
        const double pulse = std::pow(0.5 + 0.5 * std::sin(kTau * f * t), 6.0);
        // A one-pole low-pass: each sample moves 8% of the way to the new noise value, so a
        // smaller factor sounds darker.
        lowpass += (noise.next() - lowpass) * 0.08;
        v += pulse * lowpass * 1.4;
        s[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    normalise(s, 0.8f);
    return s;
}

std::vector<float> horn(int rate, float length) {
    // At least one sample, so the buffer is never empty.
    const int n = std::max(1, static_cast<int>(rate * length));
    std::vector<float> s(static_cast<std::size_t>(n));
    // two notes a major third apart, whole cycles per second so a loop joins cleanly
    const double f1 = 311.0, f2 = 392.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double v = softSquare(kTau * f1 * t) + 0.8 * softSquare(kTau * f2 * t);
        s[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    normalise(s, 0.7f);
    return s;
}

std::vector<float> tones(int rate, const std::vector<std::pair<int, double>>& notes, double each,
                         double tail) {
    const int n = static_cast<int>(rate * (each * static_cast<double>(notes.size()) + tail));
    std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const double f = note(notes[k].first);
        const int start = static_cast<int>(rate * each * static_cast<double>(k));
        const int len = static_cast<int>(rate * (each + tail));
        for (int i = 0; i < len && start + i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            // A rise over 12.5 ms avoids a click at the start; the exponential then lets the note
            // die away.
            const double env = std::min(1.0, t * 80.0) * std::exp(-t * 4.0);
            const double v = (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t)) * env;
            // Added rather than assigned, because the previous note is still ringing here.
            s[static_cast<std::size_t>(start + i)] += static_cast<float>(v * notes[k].second);
        }
    }
    normalise(s, 0.75f);
    return s;
}

std::vector<float> music(int rate, float length) {
    // a calm loop: 96 beats a minute, a four-chord progression with bass, arpeggio and a soft
    // hi-hat; the length is rounded to whole bars so the loop joins on the beat
    const double beat = 60.0 / 96.0;
    // A bar lasts 4 * 0.625 = 2.5 s, so 8 s gives lround(3.2) = 3 bars, or 7.5 s. The clip can
    // thus be shorter or longer than asked.
    const int bars = std::max(1, static_cast<int>(std::lround(length / (4 * beat))));
    const int n = static_cast<int>(rate * bars * 4 * beat);
    std::vector<float> s(static_cast<std::size_t>(n), 0.0f);
    const int chords[4][3] = {{-9, -5, -2}, {-4, 0, 3}, {-7, -3, 0}, {-2, 2, 5}}; // C Am F G shapes
    Noise noise;
    for (int bar = 0; bar < bars; ++bar) {
        const int* chord = chords[bar % 4];
        for (int step = 0; step < 8; ++step) {
            const int start = static_cast<int>(rate * (bar * 4 + step * 0.5) * beat);
            // Steps 0 to 2 climb the chord, 3 to 5 repeat it an octave higher, and 6 and 7 start
            // it once more up there.
            const double f = note(chord[step % 3] + (step >= 3 ? 12 : 0));
            // Steps start half a beat apart but last 0.9 of a beat, so neighbours overlap and are
            // summed.
            const int len = static_cast<int>(rate * beat * 0.9);
            for (int i = 0; i < len && start + i < n; ++i) {
                const double t = static_cast<double>(i) / rate;
                const double env = std::min(1.0, t * 60.0) * std::exp(-t * 5.0);
                s[static_cast<std::size_t>(start + i)] +=
                    static_cast<float>(0.25 * std::sin(kTau * f * t) * env);
                // The hi-hat falls on the odd steps and lasts 25 ms, the time in which 1 - t * 40
                // reaches zero.
                if (step % 2 == 1 && i < rate / 40)
                    s[static_cast<std::size_t>(start + i)] +=
                        static_cast<float>(0.05 * noise.next() * (1.0 - t * 40.0));
            }
        }
        const int start = static_cast<int>(rate * bar * 4 * beat);
        // Two octaves below the chord's first note: -33 for the first bar, about 65 Hz.
        const double bass = note(chord[0] - 24);
        const int len = static_cast<int>(rate * 4 * beat);
        for (int i = 0; i < len && start + i < n; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double env = std::min(1.0, t * 30.0) * (0.6 + 0.4 * std::exp(-t * 2.0));
            // The bass fades to zero over the bar's last 20 ms, since a note cut off at full swing
            // would click.
            const double fade = std::min(1.0, (static_cast<double>(len - i)) / (rate * 0.02));
            s[static_cast<std::size_t>(start + i)] +=
                static_cast<float>(0.3 * softSquare(kTau * bass * t) * env * fade);
        }
    }
    normalise(s, 0.5f);
    return s;
}

// A dull knock of steel on a wall: a falling low tone under a short burst of dark noise.
std::vector<float> impact(int rate) {
    const int n = static_cast<int>(rate * 0.45);
    std::vector<float> s(static_cast<std::size_t>(n));
    Noise noise;
    double lowpass = 0.0, phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The phase is summed step by step because the pitch falls, from 115 Hz towards 55;
        // multiplying the current frequency by t would bend the sweep.
        phase += kTau * (55.0 + 60.0 * std::exp(-t * 25.0)) / rate;
        lowpass += (noise.next() - lowpass) * 0.12;
        const double attack = std::min(1.0, t * 400.0);
        // The noise dies more than three times as fast as the tone, leaving the low thud to ring
        // on.
        const double v = attack * (0.8 * std::sin(phase) * std::exp(-t * 9.0) +
                                   1.6 * lowpass * std::exp(-t * 30.0));
        s[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    normalise(s, 0.9f);
    return s;
}

// The crunch of a rig hitting something hard, under the knock: a heavy thud, a few bursts of
// bright torn-metal noise and a rattle that dies away over most of a second.
std::vector<float> crash(int rate) {
    const int n = static_cast<int>(rate * 0.9);
    std::vector<float> s(static_cast<std::size_t>(n));
    Noise noise;
    double dark = 0.0, bright = 0.0, phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        phase += kTau * (38.0 + 30.0 * std::exp(-t * 12.0)) / rate;
        const double white = noise.next();
        dark += (white - dark) * 0.05;
        // Both filters take the same white noise; the larger factor follows it more closely and so
        // keeps more treble.
        bright += (white - bright) * 0.45;
        const double attack = std::min(1.0, t * 600.0);
        // the crunch comes in bursts: metal giving way in steps
        const double bursts =
            0.5 + 0.5 * std::sin(kTau * 23.0 * t + 4.0 * std::sin(kTau * 7.0 * t));
        const double v =
            attack * (0.9 * std::sin(phase) * std::exp(-t * 6.0) + 1.2 * dark * std::exp(-t * 5.0) +
                      0.5 * bright * bursts * std::exp(-t * 4.5));
        s[static_cast<std::size_t>(i)] = static_cast<float>(v);
    }
    normalise(s, 0.9f);
    return s;
}

} // namespace

// The clamp matches the one in the mixer's clipFor(). Engine, success, failure, click, impact and
// crash ignore the length.
std::vector<float> synthesise(std::string_view recipe, float lengthSeconds, int sampleRate) {
    const float length = std::clamp(lengthSeconds, 0.05f, 60.0f);
    if (recipe == "engine") return engine(sampleRate);
    if (recipe == "horn") return horn(sampleRate, length);
    // At least 8 s are asked for, so the music has three bars or more.
    if (recipe == "music") return music(sampleRate, std::max(length, 8.0f));
    if (recipe == "success")
        return tones(sampleRate, {{3, 1.0}, {7, 1.0}, {10, 1.0}, {15, 1.2}}, 0.12, 0.5);
    if (recipe == "failure")
        return tones(sampleRate, {{-2, 1.0}, {-6, 1.0}, {-11, 1.2}}, 0.22, 0.5);
    if (recipe == "click") return tones(sampleRate, {{27, 1.0}}, 0.0, 0.04);
    if (recipe == "impact") return impact(sampleRate);
    if (recipe == "crash") return crash(sampleRate);
    // An unknown recipe gives a short 880 Hz beep of at most 0.3 s instead of an error.
    return tones(sampleRate, {{12, 1.0}}, 0.0, std::min(0.3, static_cast<double>(length)));
}

} // namespace hr
