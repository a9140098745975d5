#include "platform/audio/Crowd.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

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

constexpr size_t kControlBlock = 32;  // samples a voice's pitch and loudness hold (0.7 ms)
constexpr size_t kFormantBlock = 16;  // samples the formants' coefficients hold (0.36 ms)
// Samples made at a time: a shout is streamed through its filters in pieces of this many, a
// multiple of both blocks above, so no take-long buffer but the result is ever held.
constexpr size_t kPiece = 4096;

size_t Blocks(size_t frames, size_t block) {
    return (frames + block - 1) / block;
}

// One person: a buzzing source (band-limited saw plus breath) following the crowd's pitch and
// loudness on their own slightly late, stretched timeline, with a slow drift and a fast rough
// jitter. Pitch and loudness are control values, updated every kControlBlock samples (the
// loudness ramps across each block, so there is no zipper noise). Each voice draws from its own
// copy of the generator, started where the voice before it ends, so the group's voices are
// made side by side a piece at a time and sound as if each were made whole in turn.
class Voice {
  public:
    static constexpr float kControlRate = static_cast<float>(Synth::kRate) / kControlBlock;
    Voice(const Synth& random, const Crowd::Shout& sh, bool high, const Sampled& pitch,
          const Sampled& loudness)
        : syn_(random),
          sh_(sh),
          pitch_(pitch),
          loudness_(loudness),
          f0_(syn_.Uniform(sh.lowHz, sh.highHz) * (high ? 1.6f : 1.f)),
          onset_(Onset(syn_, sh)),
          stretch_(1.f + syn_.Uniform(-sh.lengthSpread, sh.lengthSpread)),
          gain_(syn_.Uniform(0.35f, 1.f)),
          drift_(syn_, 2.5f, -Intonation(sh), Intonation(sh), kControlRate),
          jitter_(syn_, 35.f, -sh.roughness, sh.roughness, kControlRate),
          syllables_(syn_, syn_.Uniform(3.5f, 6.f), -0.9f, 1.f, kControlRate) {}
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // The numbers the whole voice draws over `frames` samples: its own, one for each sample's
    // breath and those of its three walks.
    static constexpr uint64_t kOwnDraws = 11;
    uint64_t Draws(size_t frames) const {
        const size_t blocks = Blocks(frames, kControlBlock);
        return kOwnDraws + frames + drift_.DrawsIn(blocks) + jitter_.DrawsIn(blocks) +
               syllables_.DrawsIn(blocks);
    }

    // Adds samples [begin, end) of the voice (begin a multiple of kControlBlock) into `piece`,
    // which holds the group's samples from `begin`; `frames` is the whole voice's length.
    void AddInto(Signal& piece, size_t begin, size_t end, size_t frames) {
        for (size_t start = begin; start < end; start += kControlBlock) {
            const size_t stop = std::min(start + kControlBlock, frames);
            const float local = (Synth::Seconds(stop) - onset_) / stretch_;
            const float hz = f0_ * pitch_(local) * (1.f + drift_.Next() + jitter_.Next());
            const float to = Level(local, syllables_.Next());
            const float slope = (to - from_) / static_cast<float>(kControlBlock);
            for (size_t i = start; i < stop; ++i) {
                const float a = from_ + slope * static_cast<float>(i - start);
                piece[i - begin] += a * (buzz_.Next(hz) + sh_.breath * syn_.Uniform(-1.f, 1.f));
            }
            from_ = to;
        }
    }

  private:
    static float Onset(Synth& syn, const Crowd::Shout& sh) {
        const float u = syn.Uniform(0.f, 1.f);
        return sh.onsetSpread * u * u;  // most people react at once, a few late
    }
    static float Intonation(const Crowd::Shout& sh) {
        return 0.025f + 0.1f * sh.babble;  // talkers' pitch moves more
    }
    float Level(float local, float syllable) const {
        if (local < 0.f) return 0.f;
        const float talk = 1.f - sh_.babble + sh_.babble * std::max(syllable, 0.f);
        return gain_ * loudness_(local) * talk;
    }

    Synth syn_;  // first: the members after it draw from it as they are made
    const Crowd::Shout& sh_;
    const Sampled& pitch_;
    const Sampled& loudness_;
    float f0_, onset_, stretch_, gain_;
    Synth::Walk drift_, jitter_, syllables_;
    Synth::Oscillator buzz_{Synth::Wave::Saw};
    float from_ = 0.f;
};

// Parallel formant filters along the shout's vowel path, a piece at a time in order; `scale`
// sizes the vocal tract (shorter tracts, higher formants). With `wandering` the vowel also
// moves at random, as in talk. Draws from `syn` as it is made and as it filters.
class Formants {
  public:
    Formants(Synth& syn, const Crowd::Shout& sh, const Sampled& path, float scale, bool wandering,
             float q)
        : sh_(sh),
          path_(path),
          scale_(scale),
          q_(q),
          moveA_(wandering ? 0.03f + 0.35f * sh.babble : 0.f),
          moveB_(wandering ? 0.03f + 0.3f * sh.babble : 0.f),
          wanderA_(syn, Rate(sh), -1.f, 1.f, static_cast<float>(Synth::kRate) / kFormantBlock),
          wanderB_(syn, Rate(sh), -1.f, 1.f, static_cast<float>(Synth::kRate) / kFormantBlock),
          lowPass_(1.f -
                   std::exp(-2.f * std::numbers::pi_v<float> * sh.distanceHz / Synth::kRate)) {}

    // The numbers the filter draws over `frames` samples, once made.
    uint64_t Draws(size_t frames) const {
        const size_t blocks = Blocks(frames, kFormantBlock);
        return wanderA_.DrawsIn(blocks) + wanderB_.DrawsIn(blocks);
    }

    // Filters `piece`, samples from `begin` (a multiple of kFormantBlock), in place.
    void Apply(Signal& piece, size_t begin) {
        for (size_t start = 0; start < piece.size(); start += kFormantBlock) {
            const float m = path_.At(begin + start);
            const float wa = wanderA_.Next(), wb = wanderB_.Next();
            b1_.Set(Filter::BandPass,
                    scale_ * (sh_.from.f1 + (sh_.to.f1 - sh_.from.f1) * m) * (1.f + moveA_ * wa),
                    q_);
            b2_.Set(Filter::BandPass,
                    scale_ * (sh_.from.f2 + (sh_.to.f2 - sh_.from.f2) * m) * (1.f + moveB_ * wb),
                    q_ * 1.4f);
            b3_.Set(Filter::BandPass, scale_ * (sh_.from.f3 + (sh_.to.f3 - sh_.from.f3) * m),
                    q_ * 1.8f);
            const size_t end = std::min(start + kFormantBlock, piece.size());
            for (size_t i = start; i < end; ++i) {
                const float x = piece[i];  // read before it is written
                piece[i] = b1_.Process(x) + 0.6f * b2_.Process(x) + 0.3f * b3_.Process(x);
            }
        }
        // The distance: a one-pole low-pass, as Synth::LowPass1.
        for (float& x : piece) x = low_ += lowPass_ * (x - low_);
    }

  private:
    static float Rate(const Crowd::Shout& sh) { return 1.f + 2.5f * sh.babble; }

    const Crowd::Shout& sh_;
    const Sampled& path_;
    float scale_, q_, moveA_, moveB_;
    Synth::Walk wanderA_, wanderB_;
    float lowPass_, low_ = 0.f;
    Synth::Biquad b1_, b2_, b3_;
};

// One side of the far crowd: breathy pink noise through wide formants, swelling and with the
// shout's loudness, a piece at a time. Draws as if the noise were made whole first, then its
// swell, then its filtering.
class Bed {
  public:
    Bed(Synth& syn, const Crowd::Shout& sh, const Sampled& loudness, const Sampled& path,
        size_t frames)
        : noise_(syn),
          loudness_(loudness),
          swellRandom_(Skipped(syn, frames)),
          swell_(swellRandom_, 2.f, 0.65f, 1.f),  // as SmoothRandom, one value a sample
          formantRandom_(Skipped(swellRandom_, swell_.DrawsIn(frames))),
          formants_(formantRandom_, sh, path, 1.05f, false, 1.8f) {
        // The caller's generator goes on after all of it.
        syn = formantRandom_;
        syn.Skip(formants_.Draws(frames));
    }
    Bed(const Bed&) = delete;
    Bed& operator=(const Bed&) = delete;

    // The next piece of the side, samples from `begin`.
    void Make(Signal& piece, size_t begin) {
        for (size_t i = 0; i < piece.size(); ++i) {
            // Paul Kellet's filter bank, as Synth::PinkNoise.
            const float w = noise_.Uniform(-1.f, 1.f);
            b_[0] = 0.99886f * b_[0] + w * 0.0555179f;
            b_[1] = 0.99332f * b_[1] + w * 0.0750759f;
            b_[2] = 0.96900f * b_[2] + w * 0.1538520f;
            b_[3] = 0.86650f * b_[3] + w * 0.3104856f;
            b_[4] = 0.55000f * b_[4] + w * 0.5329522f;
            b_[5] = -0.7616f * b_[5] - w * 0.0168980f;
            float x = (b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362f) * 0.11f;
            b_[6] = w * 0.115926f;
            x *= swell_.Next() * loudness_(Synth::Seconds(begin + i));
            piece[i] = x;
        }
        formants_.Apply(piece, begin);
    }

  private:
    static Synth Skipped(Synth from, uint64_t draws) {
        from.Skip(draws);
        return from;
    }

    Synth noise_;
    const Sampled& loudness_;
    float b_[7] = {};
    Synth swellRandom_;
    Synth::Walk swell_;
    Synth formantRandom_;
    Formants formants_;
};

}  // namespace

Synth::Stereo Crowd::Voices(Synth& syn, const Shout& sh) {
    const size_t n = Synth::Frames(sh.seconds);
    const float slowest = sh.seconds / std::max(1.f - sh.lengthSpread, 0.1f) + 0.1f;
    const Sampled pitch(sh.pitch, slowest), loudness(sh.loudness, slowest);
    const Sampled path(sh.vowelPath, sh.seconds);

    Synth::Stereo voiced{Signal(n, 0.f), Signal(n, 0.f)};
    Signal piece;
    const auto pieces = [&](auto&& make) {
        for (size_t begin = 0; begin < n; begin += kPiece) {
            piece.assign(std::min(kPiece, n - begin), 0.f);
            make(begin);
        }
    };
    const int groups = std::max(1, (sh.voices + kPerGroup - 1) / kPerGroup);
    for (int g = 0; g < groups; ++g) {
        const bool high = g % 2 == 1;
        const float scale = high ? syn.Uniform(1.1f, 1.2f) : syn.Uniform(0.93f, 1.02f);
        const int members = std::clamp(sh.voices - g * kPerGroup, 1, kPerGroup);
        std::deque<Voice> voices;  // in place: each holds its generator
        for (int v = 0; v < members; ++v) {
            voices.emplace_back(syn, sh, high, pitch, loudness);
            syn.Skip(voices.back().Draws(n));
        }
        const float pan = syn.Uniform(-0.85f, 0.85f);
        Formants formants(syn, sh, path, scale, true, 6.f);
        pieces([&](size_t begin) {
            for (Voice& v : voices) v.AddInto(piece, begin, begin + piece.size(), n);
            formants.Apply(piece, begin);
            Synth::MixPanned(voiced, piece, pan, 1.f, begin);
        });
    }

    // The far crowd, each side its own: made twice from the same random numbers, first to
    // measure how loud it is, then to mix it in scaled.
    Synth again = syn;
    float bedRms[2];
    for (float& rms : bedRms) {
        Bed bed(syn, sh, loudness, path, n);
        double sum = 0.0;
        pieces([&](size_t begin) {
            bed.Make(piece, begin);
            for (float x : piece) sum += static_cast<double>(x) * x;
        });
        rms = n == 0 ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(n)));
    }

    const float roar = std::clamp(sh.roar, 0.f, 1.f);
    ScaleToRms(voiced, 1.f - roar);
    // As ScaleToRms of both sides.
    const float bedNow = std::sqrt(0.5f * (bedRms[0] * bedRms[0] + bedRms[1] * bedRms[1]));
    for (Signal* side : {&voiced.left, &voiced.right}) {
        Bed bed(again, sh, loudness, path, n);
        pieces([&](size_t begin) {
            bed.Make(piece, begin);
            if (bedNow > 0.f) Synth::Gain(piece, roar / bedNow);
            Synth::MixInto(*side, piece, 1.f, begin);
        });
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
