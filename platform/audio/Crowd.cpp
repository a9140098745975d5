#include "platform/audio/Crowd.hpp"

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

using Signal = Synth::Signal;
using Filter = Synth::FilterType;
constexpr int kPerGroup = 6;  // voices sharing one set of formant filters

float Rms(const Signal& s) {
    double sum = 0.0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

void ScaleToRms(Synth::Stereo& s, float rms) {
    const float now = std::sqrt(0.5f * (Rms(s.left) * Rms(s.left) + Rms(s.right) * Rms(s.right)));
    if (now <= 0.f) return;
    Synth::Gain(s.left, rms / now);
    Synth::Gain(s.right, rms / now);
}

// A curve read at the audio rate's sample times (as Synth::Curve samples it),
// for `seconds`, with its last value held. Worked out at each read: a table
// at the audio rate would take megabytes per curve for a long shout.
struct Sampled {
    const Synth::Points& points;
    size_t frames;
    Sampled(const Synth::Points& points, float seconds)
        : points(points), frames(std::max<size_t>(Synth::Frames(seconds), 1)) {}
    float operator()(float t) const {
        return At(t <= 0.f ? 0 : static_cast<size_t>(t * Synth::kRate));
    }
    float At(size_t frame) const {
        return Synth::At(points, Synth::Seconds(std::min(frame, frames - 1)));
    }
};

// One person, added into `group`: a buzzing source (band-limited saw plus
// breath) following the crowd's pitch and loudness on their own slightly
// late, stretched timeline, with a slow drift and a fast rough jitter. Pitch
// and loudness are control values, updated every kControlBlock samples (the
// loudness ramps across each block, so there is no zipper noise).
void AddVoice(Synth& syn, const Crowd::Shout& sh, bool high, const Sampled& pitch,
              const Sampled& loudness, Signal& group) {
    constexpr size_t kControlBlock = 32;  // 0.7 ms
    constexpr float kControlRate = static_cast<float>(Synth::kRate) / kControlBlock;
    const float f0 = syn.Uniform(sh.lowHz, sh.highHz) * (high ? 1.6f : 1.f);
    const float u = syn.Uniform(0.f, 1.f);
    const float onset = sh.onsetSpread * u * u;  // most people react at once, a few late
    const float stretch = 1.f + syn.Uniform(-sh.lengthSpread, sh.lengthSpread);
    const float gain = syn.Uniform(0.35f, 1.f);
    const float intonation = 0.025f + 0.1f * sh.babble;  // talkers' pitch moves more
    Synth::Walk drift(syn, 2.5f, -intonation, intonation, kControlRate);
    Synth::Walk jitter(syn, 35.f, -sh.roughness, sh.roughness, kControlRate);
    Synth::Walk syllables(syn, syn.Uniform(3.5f, 6.f), -0.9f, 1.f, kControlRate);
    Synth::Oscillator buzz(Synth::Wave::Saw);
    auto level = [&](float local, float syllable) {
        if (local < 0.f) return 0.f;
        const float talk = 1.f - sh.babble + sh.babble * std::max(syllable, 0.f);
        return gain * loudness(local) * talk;
    };
    float from = 0.f;
    for (size_t start = 0; start < group.size(); start += kControlBlock) {
        const size_t end = std::min(start + kControlBlock, group.size());
        const float local = (Synth::Seconds(end) - onset) / stretch;
        const float hz = f0 * pitch(local) * (1.f + drift.Next() + jitter.Next());
        const float to = level(local, syllables.Next());
        const float slope = (to - from) / static_cast<float>(kControlBlock);
        for (size_t i = start; i < end; ++i) {
            const float a = from + slope * static_cast<float>(i - start);
            group[i] += a * (buzz.Next(hz) + sh.breath * syn.Uniform(-1.f, 1.f));
        }
        from = to;
    }
}

// Parallel formant filters along the shout's vowel path; `scale` sizes the
// vocal tract (shorter tracts, higher formants). With `wandering` the vowel
// also moves at random, as in talk.
// Filters `source` in place and returns it (moved: a copy would be another
// whole-length buffer, megabytes for a long shout).
Signal Formants(Synth& syn, Signal source, const Crowd::Shout& sh, const Sampled& path, float scale,
                bool wandering, float q) {
    constexpr size_t kBlock = 16;  // coefficients move every 0.36 ms
    const float rate = 1.f + 2.5f * sh.babble;
    Synth::Walk wanderA(syn, rate, -1.f, 1.f, static_cast<float>(Synth::kRate) / kBlock);
    Synth::Walk wanderB(syn, rate, -1.f, 1.f, static_cast<float>(Synth::kRate) / kBlock);
    const float moveA = wandering ? 0.03f + 0.35f * sh.babble : 0.f;
    const float moveB = wandering ? 0.03f + 0.3f * sh.babble : 0.f;
    Synth::Biquad b1, b2, b3;
    for (size_t start = 0; start < source.size(); start += kBlock) {
        const float m = path.At(start);
        const float wa = wanderA.Next(), wb = wanderB.Next();
        b1.Set(Filter::BandPass,
               scale * (sh.from.f1 + (sh.to.f1 - sh.from.f1) * m) * (1.f + moveA * wa), q);
        b2.Set(Filter::BandPass,
               scale * (sh.from.f2 + (sh.to.f2 - sh.from.f2) * m) * (1.f + moveB * wb), q * 1.4f);
        b3.Set(Filter::BandPass, scale * (sh.from.f3 + (sh.to.f3 - sh.from.f3) * m), q * 1.8f);
        const size_t end = std::min(start + kBlock, source.size());
        for (size_t i = start; i < end; ++i) {
            const float x = source[i];  // read before it is written
            source[i] = b1.Process(x) + 0.6f * b2.Process(x) + 0.3f * b3.Process(x);
        }
    }
    Synth::LowPass1(source, sh.distanceHz);
    return source;
}

}  // namespace

Synth::Stereo Crowd::Voices(Synth& syn, const Shout& sh) {
    const size_t n = Synth::Frames(sh.seconds);
    const float slowest = sh.seconds / std::max(1.f - sh.lengthSpread, 0.1f) + 0.1f;
    const Sampled pitch(sh.pitch, slowest), loudness(sh.loudness, slowest);
    const Sampled path(sh.vowelPath, sh.seconds);

    Synth::Stereo voiced{Signal(n, 0.f), Signal(n, 0.f)};
    const int groups = std::max(1, (sh.voices + kPerGroup - 1) / kPerGroup);
    for (int g = 0; g < groups; ++g) {
        const bool high = g % 2 == 1;
        const float scale = high ? syn.Uniform(1.1f, 1.2f) : syn.Uniform(0.93f, 1.02f);
        Signal source(n, 0.f);
        const int members = std::clamp(sh.voices - g * kPerGroup, 1, kPerGroup);
        for (int v = 0; v < members; ++v) AddVoice(syn, sh, high, pitch, loudness, source);
        Synth::MixPanned(voiced, Formants(syn, std::move(source), sh, path, scale, true, 6.f),
                         syn.Uniform(-0.85f, 0.85f));
    }

    // The far crowd: breathy pink noise through wide formants, each side its own. Made twice
    // from the same random numbers, first to measure how loud it is, then to mix it in scaled,
    // so only one side is ever held (each side of a long take is megabytes of floats).
    const auto bedSide = [&](Synth& from) {
        Signal noise = from.PinkNoise(sh.seconds);
        Synth::Walk swell(from, 2.f, 0.65f, 1.f);  // as SmoothRandom, one value a sample
        for (size_t i = 0; i < n; ++i) noise[i] *= swell.Next() * loudness(Synth::Seconds(i));
        return Formants(from, std::move(noise), sh, path, 1.05f, false, 1.8f);
    };
    Synth again = syn;
    float bedRms[2];
    for (float& rms : bedRms) rms = Rms(bedSide(syn));

    const float roar = std::clamp(sh.roar, 0.f, 1.f);
    ScaleToRms(voiced, 1.f - roar);
    // As ScaleToRms of both sides.
    const float bedNow = std::sqrt(0.5f * (bedRms[0] * bedRms[0] + bedRms[1] * bedRms[1]));
    for (Signal* side : {&voiced.left, &voiced.right}) {
        Signal bed = bedSide(again);
        if (bedNow > 0.f) Synth::Gain(bed, roar / bedNow);
        Synth::MixInto(*side, bed);
    }
    Synth::Reverb(voiced.left, 1.8f, sh.reverb, 0);
    Synth::Reverb(voiced.right, 1.8f, sh.reverb, 1);
    return voiced;
}

Synth::Stereo Crowd::Applause(Synth& syn, const Clapping& c) {
    const size_t n = Synth::Frames(c.seconds);
    Synth::Stereo out{Signal(n, 0.f), Signal(n, 0.f)};
    for (int p = 0; p < c.clappers; ++p) {
        // Cupped hands clap low, flat hands high and sharp.
        const float pan = syn.Uniform(-0.9f, 0.9f);
        const float centre = syn.Uniform(900.f, 2600.f);
        const float q = syn.Uniform(1.f, 2.2f);
        const float gain = syn.Uniform(0.3f, 1.f);
        const float period = 1.f / (c.rateHz * syn.Uniform(0.8f, 1.25f));
        for (float t = syn.Uniform(0.f, period); t < c.seconds;
             t += period * syn.Uniform(0.85f, 1.15f)) {
            const float level = Synth::At(c.loudness, t);
            if (level <= 0.02f || syn.Uniform(0.f, 1.f) > std::sqrt(level)) continue;
            Signal clap = syn.WhiteNoise(0.06f);
            Synth::Multiply(clap, Synth::Decay(0.06f, syn.Uniform(0.006f, 0.014f)));
            Synth::Filter(clap, Filter::BandPass, centre, q);
            Synth::MixPanned(out, clap, pan, gain * level, Synth::Frames(t));
        }
    }
    out.left.resize(n);
    out.right.resize(n);
    Synth::Reverb(out.left, 1.5f, 0.25f, 0);
    Synth::Reverb(out.right, 1.5f, 0.25f, 1);
    return out;
}

}  // namespace sk
