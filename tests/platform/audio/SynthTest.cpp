#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/audio/Synth.hpp"

namespace {

using sk::Synth;
using Signal = Synth::Signal;
using Wave = Synth::Wave;
using Filter = Synth::FilterType;

int RisingZeroCrossings(const Signal& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0.f && s[i] >= 0.f;
    return n;
}

float Rms(const Signal& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

float LagOneCorrelation(const Signal& s) {
    double xy = 0, xx = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        xy += static_cast<double>(s[i]) * s[i - 1];
        xx += static_cast<double>(s[i]) * s[i];
    }
    return static_cast<float>(xy / xx);
}

float LargestStep(const Signal& s) {
    float m = 0;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::abs(s[i] - s[i - 1]));
    return m;
}

TEST(SynthTest, TonesHaveTheirFrequency) {
    for (Wave w : {Wave::Sine, Wave::Square, Wave::Saw, Wave::Triangle})
        for (float hz : {55.f, 440.f, 2000.f, 7000.f}) {
            const Signal s = Synth::Tone(w, 1.f, hz);
            EXPECT_NEAR(RisingZeroCrossings(s), hz, 1.f) << static_cast<int>(w) << " at " << hz;
            EXPECT_LE(*std::max_element(s.begin(), s.end()), 1.1f);
        }
}

TEST(SynthTest, SweepsGlideExponentially) {
    // 200 Hz to 800 Hz in 1 s: f(t) = 200 * 4^t, so 200 * 3 / ln 4 = 432.8 cycles.
    const Signal s = Synth::Tone(Wave::Sine, 1.f, 200.f, 800.f);
    EXPECT_NEAR(RisingZeroCrossings(s), 432.8, 1.5);
    // Halfway the pitch is the geometric mean, 400 Hz: 40 cycles in 0.1 s.
    const Signal mid(s.begin() + Synth::Frames(0.45f), s.begin() + Synth::Frames(0.55f));
    EXPECT_NEAR(RisingZeroCrossings(mid), 40, 1.5);
}

TEST(SynthTest, EnvelopePeaksAtTheAttackEndThenSustainsAndReleasesToZero) {
    const Synth::Adsr adsr{0.1f, 0.2f, 0.5f, 0.3f};
    const Signal e = Synth::Envelope(adsr, 1.f);
    const auto peak = std::max_element(e.begin(), e.end());
    EXPECT_NEAR(static_cast<double>(peak - e.begin()), Synth::Frames(0.1f), 1.0);
    EXPECT_NEAR(*peak, 1.f, 1e-3);
    EXPECT_NEAR(e[Synth::Frames(0.2f)], 0.5f + 0.5f * 0.25f, 1e-3);  // halfway down the decay
    EXPECT_NEAR(e[Synth::Frames(0.5f)], 0.5f, 1e-6);
    EXPECT_LT(e[Synth::Frames(0.85f)], 0.5f);
    EXPECT_NEAR(e.back(), 0.f, 1e-3);
}

TEST(SynthTest, FiltersPassAndStopTheRightBands) {
    struct Case {
        Filter type;
        float cutoff, q, toneHz, minGain, maxGain;
    };
    const Case cases[] = {
        {Filter::LowPass, 1000.f, 0.707f, 100.f, 0.95f, 1.05f},
        {Filter::LowPass, 1000.f, 0.707f, 8000.f, 0.f, 0.03f},
        {Filter::HighPass, 1000.f, 0.707f, 8000.f, 0.95f, 1.05f},
        {Filter::HighPass, 1000.f, 0.707f, 100.f, 0.f, 0.03f},
        {Filter::BandPass, 1000.f, 2.f, 1000.f, 0.97f, 1.03f},
        {Filter::BandPass, 1000.f, 2.f, 250.f, 0.f, 0.2f},
        {Filter::BandPass, 1000.f, 2.f, 4000.f, 0.f, 0.2f},
    };
    for (const Case& c : cases) {
        Signal s = Synth::Tone(Wave::Sine, 0.5f, c.toneHz);
        const float before = Rms(s, s.size() / 2, s.size());
        Synth::Filter(s, c.type, c.cutoff, c.q);
        const float gain = Rms(s, s.size() / 2, s.size()) / before;
        EXPECT_GE(gain, c.minGain) << static_cast<int>(c.type) << " " << c.toneHz;
        EXPECT_LE(gain, c.maxGain) << static_cast<int>(c.type) << " " << c.toneHz;
    }
    // The one-pole filters fall 6 dB per octave: an eighth of the level three octaves out.
    Signal high = Synth::Tone(Wave::Sine, 0.5f, 8000.f), low = Synth::Tone(Wave::Sine, 0.5f, 125.f);
    Synth::LowPass1(high, 1000.f);
    Synth::HighPass1(low, 1000.f);
    EXPECT_NEAR(Rms(high, high.size() / 2, high.size()) / std::sqrt(0.5f), 0.125f, 0.04f);
    EXPECT_NEAR(Rms(low, low.size() / 2, low.size()) / std::sqrt(0.5f), 0.125f, 0.04f);
}

TEST(SynthTest, NoiseColoursAndTheSeed) {
    Synth a(42), b(42), c(43);
    const Signal white = a.WhiteNoise(1.f);
    EXPECT_EQ(white, b.WhiteNoise(1.f));
    EXPECT_NE(white, c.WhiteNoise(1.f));
    // Redder noise changes less from one sample to the next.
    EXPECT_NEAR(LagOneCorrelation(white), 0.f, 0.02f);
    const float pink = LagOneCorrelation(a.PinkNoise(2.f));
    EXPECT_GT(pink, 0.5f);
    EXPECT_LT(pink, 0.99f);
    const Signal brown = a.BrownNoise(2.f);
    EXPECT_GT(LagOneCorrelation(brown), 0.97f);
    EXPECT_NEAR(std::accumulate(brown.begin(), brown.end(), 0.0) / brown.size(), 0.0, 0.05);
    for (const Signal& s : {white, brown})
        for (float x : s) ASSERT_LE(std::abs(x), 1.f);
}

// Streams of one seed drawn side by side: a generator skipped ahead draws what one that drew
// that many numbers would, and a walk knows how many numbers its next steps will draw.
TEST(SynthTest, SkippingDrawsAheadAndAWalkCountsItsDraws) {
    Synth drawn(5), skipped(5);
    for (int i = 0; i < 1000; ++i) drawn.Uniform(0.f, 1.f);
    skipped.Skip(1000);
    EXPECT_EQ(skipped.NextBits(), drawn.NextBits());

    struct Case {
        float rateHz, stepsPerSecond;
        size_t steps;
    };
    const Case cases[] = {
        {2.5f, 1378.125f, 24000},  // a voice's drift, its pitch updated every 32 samples
        {35.f, 1378.125f, 24000},  // its rough jitter
        {3.7f, 44100.f, 771750},   // one value a sample over 17.5 s
        {0.f, 100.f, 50},          // slower than the steps: no draw at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rateHz);
        Synth random(9);
        Synth::Walk walk(random, c.rateHz, -1.f, 1.f, c.stepsPerSecond);
        const size_t draws = walk.DrawsIn(c.steps);
        const float seconds = static_cast<float>(c.steps) / c.stepsPerSecond;
        EXPECT_NEAR(static_cast<float>(draws), c.rateHz * seconds, 1.f);
        Synth ahead = random;
        ahead.Skip(draws);
        for (size_t i = 0; i < c.steps; ++i) walk.Next();
        EXPECT_EQ(random.NextBits(), ahead.NextBits());
    }
}

TEST(SynthTest, EchoRepeatsAtTheDelayWithFeedback) {
    Signal s(Synth::Frames(1.f), 0.f);
    s[0] = 1.f;
    Synth::Echo(s, 0.1f, 0.5f, 0.8f);
    const size_t d = Synth::Frames(0.1f);
    EXPECT_FLOAT_EQ(s[0], 1.f);
    EXPECT_FLOAT_EQ(s[d], 0.8f);
    EXPECT_FLOAT_EQ(s[2 * d], 0.4f);
    EXPECT_FLOAT_EQ(s[3 * d], 0.2f);
    EXPECT_FLOAT_EQ(s[d + 1], 0.f);
}

TEST(SynthTest, ReverbTailDecaysOverItsTime) {
    Signal s(Synth::Frames(2.f), 0.f);
    s[0] = 1.f;
    Synth::Reverb(s, 1.f, 1.f);
    const float early = Rms(s, Synth::Frames(0.05f), Synth::Frames(0.2f));
    const float late = Rms(s, Synth::Frames(1.f), Synth::Frames(1.15f));
    EXPECT_GT(early, 0.f);
    // 60 dB is a factor 1000 in amplitude, over the 0.95 s between the windows.
    EXPECT_LT(late, early / 200.f);
    EXPECT_GT(late, early / 5000.f);
}

TEST(SynthTest, LoopsAndFoldedTailsJoinTheirStartWithoutAJump) {
    // 0.6 s of 441.3 Hz does not hold a whole number of periods: the raw ends jump.
    const Signal tone = Synth::Tone(Wave::Sine, 1.f, 441.3f);
    Signal loop = tone;
    Synth::MakeLoop(loop, 0.4f);
    ASSERT_EQ(loop.size(), Synth::Frames(0.6f));
    EXPECT_LE(std::abs(loop.back() - loop.front()), LargestStep(tone));
    EXPECT_GT(std::abs(tone[Synth::Frames(0.6f) - 1] - tone[0]), 5.f * LargestStep(tone));

    // A decaying note that rings past the loop's end sounds again at its start.
    Signal ring = Synth::Tone(Wave::Sine, 1.f, 441.f);
    Synth::Multiply(ring, Synth::Decay(1.f, 0.3f));
    Signal folded = ring;
    Synth::FoldTail(folded, Synth::Frames(0.6f));
    ASSERT_EQ(folded.size(), Synth::Frames(0.6f));
    EXPECT_FLOAT_EQ(folded[10], ring[10] + ring[Synth::Frames(0.6f) + 10]);
}

}  // namespace
