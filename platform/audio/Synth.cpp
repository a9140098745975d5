#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace sk {
namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

}  // namespace

void Synth::Biquad::Set(FilterType type, float hz, float q) {
    hz = std::clamp(hz, 10.f, 0.45f * kRate);
    const float w = kTwoPi * hz / kRate;
    const float c = std::cos(w), alpha = std::sin(w) / (2.f * std::max(q, 0.05f));
    const float a0 = 1.f + alpha;
    switch (type) {
        case FilterType::LowPass:
            b0_ = b2_ = (1.f - c) / 2.f / a0;
            b1_ = (1.f - c) / a0;
            break;
        case FilterType::HighPass:
            b0_ = b2_ = (1.f + c) / 2.f / a0;
            b1_ = -(1.f + c) / a0;
            break;
        case FilterType::BandPass:
            b0_ = alpha / a0;
            b1_ = 0.f;
            b2_ = -alpha / a0;
            break;
    }
    a1_ = -2.f * c / a0;
    a2_ = (1.f - alpha) / a0;
}

Synth::Synth(uint64_t seed) : state_(seed) {}

size_t Synth::Frames(float seconds) {
    return static_cast<size_t>(std::lround(std::max(seconds, 0.f) * kRate));
}

// ---------------------------------------------------------------- sources

Synth::Signal Synth::WhiteNoise(float seconds) {
    Signal s(Frames(seconds));
    for (float& x : s) x = Uniform(-1.f, 1.f);
    return s;
}

Synth::Signal Synth::PinkNoise(float seconds) {
    // Paul Kellet's filter bank: within 0.05 dB of -3 dB/octave above 10 Hz.
    Signal s = WhiteNoise(seconds);
    float b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
    for (float& x : s) {
        const float w = x;
        b0 = 0.99886f * b0 + w * 0.0555179f;
        b1 = 0.99332f * b1 + w * 0.0750759f;
        b2 = 0.96900f * b2 + w * 0.1538520f;
        b3 = 0.86650f * b3 + w * 0.3104856f;
        b4 = 0.55000f * b4 + w * 0.5329522f;
        b5 = -0.7616f * b5 - w * 0.0168980f;
        x = (b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362f) * 0.11f;
        b6 = w * 0.115926f;
    }
    return s;
}

Synth::Signal Synth::BrownNoise(float seconds) {
    Signal s = WhiteNoise(seconds);
    float b = 0.f;
    for (float& x : s) {
        b = (b + 0.02f * x) / 1.02f;  // leaky integrator: no drift to DC
        x = b * 3.5f;
    }
    return s;
}

Synth::Signal Synth::Tone(Wave wave, float seconds, float startHz, float endHz) {
    Signal hz(Frames(seconds));
    const double step =
        std::pow(static_cast<double>(endHz) / startHz, 1.0 / std::max<size_t>(hz.size(), 1));
    double f = startHz;
    for (float& h : hz) {
        h = static_cast<float>(f);
        f *= step;
    }
    return Tone(wave, hz);
}

Synth::Signal Synth::Tone(Wave wave, const Signal& hz) {
    Signal s(hz.size());
    Oscillator osc(wave);
    for (size_t i = 0; i < s.size(); ++i) s[i] = osc.Next(hz[i]);
    return s;
}

Synth::Walk::Walk(Synth& random, float rateHz, float lo, float hi, float stepsPerSecond)
    : random_(&random),
      lo_(lo),
      hi_(hi),
      from_(random.Uniform(lo, hi)),
      to_(random.Uniform(lo, hi)),
      du_(std::max(rateHz, 0.01f) / stepsPerSecond) {}

// ---------------------------------------------------------------- contours

Synth::Signal Synth::Envelope(const Adsr& e, float seconds) {
    Signal s(Frames(seconds));
    const float releaseAt = std::max(seconds - e.release, 0.f);
    auto held = [&](float t) {  // the level before the release
        if (t < e.attack) return t / e.attack;
        const float u = std::min((t - e.attack) / std::max(e.decay, 1e-6f), 1.f);
        return e.sustain + (1.f - e.sustain) * (1.f - u) * (1.f - u);
    };
    const float releaseFrom = held(releaseAt);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(i);
        if (t < releaseAt) {
            s[i] = held(t);
        } else {
            const float u = std::min((t - releaseAt) / std::max(e.release, 1e-6f), 1.f);
            s[i] = releaseFrom * (1.f - u) * (1.f - u);
        }
    }
    return s;
}

Synth::Signal Synth::Decay(float seconds, float timeConstant) {
    Signal s(Frames(seconds));
    const size_t rise = Frames(0.001f);
    for (size_t i = 0; i < s.size(); ++i) {
        s[i] = std::exp(-Seconds(i) / timeConstant);
        if (i < rise) s[i] *= static_cast<float>(i) / static_cast<float>(rise);
    }
    return s;
}

float Synth::At(const Points& points, float t) {
    if (points.empty()) return 0.f;
    if (t <= points.front().first) return points.front().second;
    for (size_t k = 0; k + 1 < points.size(); ++k) {
        const auto [t0, v0] = points[k];
        const auto [t1, v1] = points[k + 1];
        if (t < t1) return v0 + (v1 - v0) * (t - t0) / std::max(t1 - t0, 1e-6f);
    }
    return points.back().second;
}

Synth::Signal Synth::Curve(float seconds, const Points& points) {
    Signal s(Frames(seconds));
    for (size_t i = 0; i < s.size(); ++i) s[i] = At(points, Seconds(i));
    return s;
}

Synth::Signal Synth::SmoothRandom(float seconds, float rateHz, float lo, float hi) {
    Signal s(Frames(seconds));
    Walk walk(*this, rateHz, lo, hi);
    for (float& x : s) x = walk.Next();
    return s;
}

// ---------------------------------------------------------------- filters

void Synth::LowPass1(Signal& s, float hz) {
    const float a = 1.f - std::exp(-kTwoPi * hz / kRate);
    float y = 0.f;
    for (float& x : s) x = y += a * (x - y);
}

void Synth::HighPass1(Signal& s, float hz) {
    const float a = 1.f - std::exp(-kTwoPi * hz / kRate);
    float low = 0.f;
    for (float& x : s) {
        low += a * (x - low);
        x -= low;
    }
}

void Synth::Filter(Signal& s, FilterType type, float hz, float q) {
    Biquad f;
    f.Set(type, hz, q);
    for (float& x : s) x = f.Process(x);
}

// ---------------------------------------------------------------- combining

void Synth::Gain(Signal& s, float gain) {
    for (float& x : s) x *= gain;
}

void Synth::Multiply(Signal& s, const Signal& by) {
    for (size_t i = 0; i < s.size(); ++i) s[i] *= i < by.size() ? by[i] : 0.f;
}

void Synth::MixInto(Signal& dst, const Signal& src, float gain, size_t offset) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

void Synth::MixPanned(Stereo& dst, const Signal& src, float pan, float gain, size_t offset) {
    const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * std::numbers::pi_v<float> / 4.f;
    MixInto(dst.left, src, gain * std::cos(angle), offset);
    MixInto(dst.right, src, gain * std::sin(angle), offset);
}

void Synth::Pad(Signal& s, float seconds) {
    s.resize(s.size() + Frames(seconds), 0.f);
}

void Synth::FadeOut(Signal& s, float seconds) {
    const size_t n = std::min(Frames(seconds), s.size());
    for (size_t i = 0; i < n; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Synth::Echo(Signal& s, float delaySeconds, float feedback, float wet) {
    const size_t d = std::max<size_t>(Frames(delaySeconds), 1);
    Signal tail(s.size(), 0.f);  // tail[n] = x[n - d] + feedback * tail[n - d]
    for (size_t n = d; n < s.size(); ++n) tail[n] = s[n - d] + feedback * tail[n - d];
    for (size_t n = 0; n < s.size(); ++n) s[n] += wet * tail[n];
}

void Synth::Reverb(Signal& s, float decaySeconds, float wet, int variant) {
    // Schroeder's design with damped combs (as in Freeverb): six parallel
    // feedback combs at mutually prime delays, then two all-passes that
    // thicken the echo density.
    static constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
    static constexpr int kAllPasses[] = {556, 441};
    constexpr float kDamp = 0.3f;  // share of each pass's highs lost: walls absorb treble
    // The echo is worked out a block at a time, each sample of `s` read before it is added to:
    // the whole of a long take's echo would be megabytes.
    constexpr size_t kBlock = 4096;
    const int spread = 23 * variant;
    struct Line {
        size_t delay;
        float g = 0.f;  // a comb's feedback
        Signal buffer;
        size_t k = 0;
        float low = 0.f;  // a comb's damped feedback
    };
    std::vector<Line> combs, allPasses;
    for (int delay : kCombs) {
        const size_t d = static_cast<size_t>(delay + spread);
        const float g = std::pow(10.f, -3.f * static_cast<float>(d) / (decaySeconds * kRate));
        combs.push_back({d, g, Signal(d, 0.f)});
    }
    for (int delay : kAllPasses) {
        const size_t d = static_cast<size_t>(delay + spread);
        allPasses.push_back({d, 0.f, Signal(d, 0.f)});
    }
    const float scale = wet / static_cast<float>(std::size(kCombs));
    Signal out(std::min(kBlock, s.size()), 0.f);
    for (size_t start = 0; start < s.size(); start += kBlock) {
        const size_t count = std::min(kBlock, s.size() - start);
        std::fill(out.begin(), out.end(), 0.f);
        for (Line& c : combs)
            for (size_t i = 0; i < count; ++i, c.k = c.k + 1 == c.delay ? 0 : c.k + 1) {
                const float y = c.buffer[c.k];
                c.low = y * (1.f - kDamp) + c.low * kDamp;
                c.buffer[c.k] = s[start + i] + c.g * c.low;
                out[i] += y;
            }
        for (Line& a : allPasses)
            for (size_t i = 0; i < count; ++i, a.k = a.k + 1 == a.delay ? 0 : a.k + 1) {
                const float buffered = a.buffer[a.k];
                const float x = out[i];
                a.buffer[a.k] = x + 0.5f * buffered;
                out[i] = buffered - x;
            }
        for (size_t i = 0; i < count; ++i) s[start + i] += scale * out[i];
    }
}

void Synth::Normalize(Signal& s, float peak) {
    float m = 0.f;
    for (float x : s) m = std::max(m, std::abs(x));
    if (m > 0.f) Gain(s, peak / m);
}

void Synth::Normalize(Stereo& s, float peak) {
    float m = 0.f;
    for (float x : s.left) m = std::max(m, std::abs(x));
    for (float x : s.right) m = std::max(m, std::abs(x));
    if (m <= 0.f) return;
    Gain(s.left, peak / m);
    Gain(s.right, peak / m);
}

void Synth::MakeLoop(Signal& s, float crossfadeSeconds) {
    const size_t c = Frames(crossfadeSeconds);
    if (c == 0 || s.size() <= 2 * c) return;
    const size_t length = s.size() - c;
    // Equal power: the two ends are unrelated noise, so their powers add.
    for (size_t i = 0; i < c; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(c);
        s[i] = s[i] * std::sqrt(w) + s[length + i] * std::sqrt(1.f - w);
    }
    s.resize(length);
}

void Synth::FoldTail(Signal& s, size_t length) {
    if (s.size() <= length || length == 0) {
        s.resize(length, 0.f);
        return;
    }
    for (size_t i = length; i < s.size(); ++i) s[i % length] += s[i];
    s.resize(length);
}

AudioClipPtr Synth::ToClip(std::string name, const Signal& mono) {
    return std::make_shared<const AudioClip>(std::move(name), AudioClip::ToPcm16(mono), 1, kRate);
}

namespace {
std::vector<int16_t> Interleaved(const Synth::Stereo& stereo) {
    const size_t n = std::max(stereo.left.size(), stereo.right.size());
    std::vector<int16_t> interleaved(2 * n, 0);
    for (size_t i = 0; i < stereo.left.size(); ++i)
        interleaved[2 * i] = AudioClip::Pcm16(stereo.left[i]);
    for (size_t i = 0; i < stereo.right.size(); ++i)
        interleaved[2 * i + 1] = AudioClip::Pcm16(stereo.right[i]);
    return interleaved;
}
}  // namespace

AudioClipPtr Synth::ToClip(std::string name, const Stereo& stereo) {
    return std::make_shared<const AudioClip>(std::move(name), Interleaved(stereo), 2, kRate);
}

AudioClipPtr Synth::ToCompactClip(std::string name, const Stereo& stereo) {
    // A windowed-sinc low-pass (Blackman, 33 taps) read at every other sample: flat to 9 kHz,
    // over 60 dB down past the new rate's 11 kHz, so nothing folds back into the band.
    constexpr int kHalf = 16;
    static const auto taps = [] {
        std::array<float, 2 * kHalf + 1> h{};
        constexpr double kCutoff = 0.23;  // cycles a sample at the full rate: 10.1 kHz
        double sum = 0.0;
        for (int k = -kHalf; k <= kHalf; ++k) {
            const double x = 2.0 * kCutoff * k;
            const double sinc =
                k == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * k / kHalf) +
                             0.08 * std::cos(2.0 * std::numbers::pi * k / kHalf);
            h[static_cast<size_t>(k + kHalf)] = static_cast<float>(sinc * w);
            sum += sinc * w;
        }
        for (float& t : h) t = static_cast<float>(t / sum);
        return h;
    }();
    const size_t n = std::max(stereo.left.size(), stereo.right.size());
    const size_t frames = (n + 1) / 2;
    std::vector<int16_t> interleaved(2 * frames, 0);
    const Signal* sides[2] = {&stereo.left, &stereo.right};
    for (int c = 0; c < 2; ++c) {
        const Signal& x = *sides[c];
        for (size_t m = 0; m < frames; ++m) {
            float y = 0.f;
            // Read round the ends: a loop's end runs on into its start, and a one-off's ends
            // are silent anyway.
            for (int k = -kHalf; k <= kHalf && !x.empty(); ++k) {
                const auto at = (static_cast<std::ptrdiff_t>(2 * m) + k) %
                                    static_cast<std::ptrdiff_t>(x.size()) +
                                static_cast<std::ptrdiff_t>(x.size());
                y += taps[static_cast<size_t>(k + kHalf)] * x[static_cast<size_t>(at) % x.size()];
            }
            interleaved[2 * m + static_cast<size_t>(c)] = AudioClip::Pcm16(y);
        }
    }
    return AudioClip::Companded(std::move(name), interleaved, 2, kRate / 2);
}

}  // namespace sk
