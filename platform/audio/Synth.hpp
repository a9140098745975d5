#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace sk {

// A small offline synthesizer: the game's effects, crowds and menu music are
// made with it at start-up instead of being shipped as sound files. Signals
// are mono float buffers at kRate; a Stereo is two of them. Everything is
// deterministic for a seed (the generator is our own, not the standard
// library's distributions, whose output differs between library versions).
class Synth {
  public:
    static constexpr int kRate = AudioClip::kDefaultRate;  // Hz
    using Signal = std::vector<float>;
    struct Stereo {
        Signal left, right;
    };
    enum class Wave { Sine, Square, Saw, Triangle };
    enum class FilterType { LowPass, HighPass, BandPass };
    // Attack, decay and release in seconds; sustain is a level in 0..1.
    struct Adsr {
        float attack, decay, sustain, release;
    };
    // (seconds, value) corners of a piecewise-linear curve.
    using Points = std::vector<std::pair<float, float>>;

    explicit Synth(uint64_t seed);

    // ---- streaming pieces, for inner loops that would otherwise make a
    // whole signal per voice
    class Oscillator {
      public:
        explicit Oscillator(Wave wave) : wave_(wave) {}
        float Next(float hz) {
            const float dt = std::clamp(hz * (1.f / kRate), 1e-6f, 0.5f);
            const float value = At(wave_, phase_, dt);
            phase_ += dt;
            if (phase_ >= 1.f) phase_ -= 1.f;
            return value;
        }
        // One period of each wave over phase t in [0, 1), starting at zero
        // and rising; dt is the phase step per sample.
        static float At(Wave wave, float t, float dt);

      private:
        Wave wave_;
        float phase_ = 0.f;  // cycles, in [0, 1)
    };
    // SmoothRandom one step at a time; a step is one sample unless
    // stepsPerSecond says otherwise (control values updated per block).
    class Walk {
      public:
        Walk(Synth& random, float rateHz, float lo, float hi, float stepsPerSecond = kRate);
        // The random numbers the next `steps` calls of Next will draw.
        size_t DrawsIn(size_t steps) const {
            size_t draws = 0;
            for (float u = u_; steps > 0; --steps)
                if ((u += du_) >= 1.f) {
                    u -= 1.f;
                    ++draws;
                }
            return draws;
        }
        float Next() {
            const float w = u_ * u_ * (3.f - 2.f * u_);  // smoothstep: no corners at the knots
            const float value = from_ + (to_ - from_) * w;
            u_ += du_;
            if (u_ >= 1.f) {
                u_ -= 1.f;
                from_ = to_;
                to_ = random_->Uniform(lo_, hi_);
            }
            return value;
        }

      private:
        Synth* random_;
        float lo_, hi_, from_, to_, u_ = 0.f, du_;
    };

    // Two-pole filter with Robert Bristow-Johnson's cookbook coefficients;
    // band-pass peaks at 0 dB at `hz`. Set may be called between samples.
    class Biquad {
      public:
        void Set(FilterType type, float hz, float q);
        // Direct form I: its state is the signal itself, so moving
        // coefficients (formant sweeps) do not make it ring or jump.
        float Process(float x) {
            const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
            x2_ = x1_;
            x1_ = x;
            y2_ = y1_;
            y1_ = y;
            return y;
        }

      private:
        float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
        float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
    };

    // ---- seeded random
    // SplitMix64: tiny, fast and the same on every platform.
    uint64_t NextBits() {
        uint64_t z = (state_ += kStep);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Moves on as if `draws` numbers had been drawn: a copy of the generator made before can
    // then draw those numbers alongside this one, in step.
    void Skip(uint64_t draws) { state_ += draws * kStep; }
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(NextBits() >> 40) * (1.f / 16777216.f);
    }

    static size_t Frames(float seconds);
    static float Seconds(size_t frames) { return static_cast<float>(frames) / kRate; }

    // ---- sources
    Signal WhiteNoise(float seconds);
    Signal PinkNoise(float seconds);   // -3 dB per octave
    Signal BrownNoise(float seconds);  // -6 dB per octave
    // A tone gliding exponentially from startHz to endHz (band-limited square
    // and saw, so high notes do not alias into whistles).
    static Signal Tone(Wave wave, float seconds, float startHz, float endHz);
    static Signal Tone(Wave wave, float seconds, float hz) { return Tone(wave, seconds, hz, hz); }
    // A tone following a frequency given per sample (vibrato, warble, contours).
    static Signal Tone(Wave wave, const Signal& hz);

    // ---- contours
    // ADSR over `seconds` in all; the release ends the signal.
    static Signal Envelope(const Adsr& adsr, float seconds);
    // exp(-t / timeConstant) after a 1 ms rise that keeps the onset click-free.
    static Signal Decay(float seconds, float timeConstant);
    static Signal Curve(float seconds, const Points& points);
    // The curve's value at t: the first value before it starts, the last after.
    static float At(const Points& points, float t);
    // Random values `rateHz` times a second in [lo, hi], joined smoothly:
    // slow amplitude and pitch wander of voices.
    Signal SmoothRandom(float seconds, float rateHz, float lo, float hi);

    // ---- filters, in place
    static void LowPass1(Signal& s, float hz);  // one-pole, -6 dB per octave
    static void HighPass1(Signal& s, float hz);
    // Two-pole (biquad) filter; band-pass peaks at 0 dB at `hz`.
    static void Filter(Signal& s, FilterType type, float hz, float q);

    // ---- combining, in place
    static void Gain(Signal& s, float gain);
    static void Multiply(Signal& s, const Signal& by);  // shorter `by` silences the rest
    // dst += src * gain starting at `offset` frames; dst grows to fit.
    static void MixInto(Signal& dst, const Signal& src, float gain = 1.f, size_t offset = 0);
    // Constant-power pan: -1 left, 0 centre, 1 right.
    static void MixPanned(Stereo& dst, const Signal& src, float pan, float gain = 1.f,
                          size_t offset = 0);
    static void Pad(Signal& s, float seconds);  // appends silence for tails
    // Ramps the last `seconds` down to silence: a cut-off tail must not click.
    static void FadeOut(Signal& s, float seconds);
    // Repeats at delaySeconds, each repeat `feedback` times the last.
    static void Echo(Signal& s, float delaySeconds, float feedback, float wet);
    // A room: decaySeconds to fall 60 dB. `variant` shifts the delays so the
    // left and right sides of a stereo signal decorrelate.
    static void Reverb(Signal& s, float decaySeconds, float wet, int variant = 0);
    static void Normalize(Signal& s, float peak);
    static void Normalize(Stereo& s, float peak);
    // Cuts the last crossfadeSeconds off and blends them into the start, so
    // the end runs straight on into the beginning when looped.
    static void MakeLoop(Signal& s, float crossfadeSeconds);
    // Adds everything past `length` frames back onto the start (notes ringing
    // over a loop's end sound at its start, as they would when repeated).
    static void FoldTail(Signal& s, size_t length);

    static AudioClipPtr ToClip(std::string name, const Signal& mono);
    static AudioClipPtr ToClip(std::string name, const Stereo& stereo);
    // Compact: low-passed at 10 kHz, kept at half the rate and as 8-bit mu-law
    // (AudioClip::Companded), an eighth of the floats' memory. For sounds with nothing to hear
    // above that and noise enough to cover the coding's error: crowds, a loudspeaker's voice.
    static AudioClipPtr ToCompactClip(std::string name, const Stereo& stereo);

  private:
    static constexpr uint64_t kStep = 0x9E3779B97F4A7C15ull;
    uint64_t state_;
};

// Smooths the jump of a band-limited saw or square over one sample (PolyBLEP).
inline float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

inline float Synth::Oscillator::At(Wave wave, float t, float dt) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(6.28318531f * t);
        case Wave::Triangle:
            return t < 0.25f ? 4.f * t : (t < 0.75f ? 2.f - 4.f * t : 4.f * t - 4.f);
        case Wave::Saw: {
            const float u = t + 0.5f >= 1.f ? t - 0.5f : t + 0.5f;  // jump at t = 0.5
            return 2.f * u - 1.f - PolyBlep(u, dt);
        }
        case Wave::Square: {
            const float half = t + 0.5f >= 1.f ? t - 0.5f : t + 0.5f;
            return (t < 0.5f ? 1.f : -1.f) + PolyBlep(t, dt) - PolyBlep(half, dt);
        }
    }
    return 0.f;
}

}  // namespace sk
