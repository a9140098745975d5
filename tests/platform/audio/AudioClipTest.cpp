#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "WavWriter.hpp"
#include "platform/audio/AudioClip.hpp"
#include "tools/TempDirectory.hpp"

namespace {

using sk::AudioClip;

TEST(AudioClipTest, LengthFollowsFramesChannelsAndRate) {
    EXPECT_FLOAT_EQ(AudioClip("m", std::vector<float>(44100), 1).length(), 1.f);
    EXPECT_FLOAT_EQ(AudioClip("s", std::vector<float>(44100), 2).length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip("r", std::vector<float>(11025), 1, 22050).length(), 0.5f);
    const int16_t pcm[] = {-32768, 0, 16384, 32767};
    const AudioClip fromInt("i", pcm, 2);
    EXPECT_EQ(fromInt.frames(), 2);
    EXPECT_FLOAT_EQ(fromInt.Sample(0, 0), -1.f);
    EXPECT_FLOAT_EQ(fromInt.Sample(1, 0), 0.5f);
}

TEST(AudioClipTest, SixteenBitSamplesRoundToTheNearestStepAndClamp) {
    struct Case {
        float in;
        int16_t out;
    };
    const Case cases[] = {
        {0.f, 0},     {0.5f, 16384},  {-0.5f, -16384},     {-1.f, -32768},       {1.f, 32767},
        {3.f, 32767}, {-3.f, -32768}, {0.6f / 32768.f, 1}, {-0.4f / 32768.f, 0}, {0.25f, 8192}};
    for (const Case& c : cases) EXPECT_EQ(AudioClip::Pcm16(c.in), c.out) << c.in;
}

TEST(AudioClipTest, SixteenBitClipsTakeHalfTheMemoryOfFloatOnes) {
    const std::vector<float> wave = {0.f, 0.25f, -0.5f, 0.75f};
    const AudioClip floats("f", wave, 2);
    const AudioClip pcm("p", AudioClip::ToPcm16(wave), 2);
    EXPECT_EQ(floats.bytes(), 4 * sizeof(float));
    EXPECT_EQ(pcm.bytes(), 4 * sizeof(int16_t));
    ASSERT_EQ(pcm.frames(), 2);
    for (int64_t f = 0; f < 2; ++f)
        for (int ch = 0; ch < 2; ++ch) EXPECT_FLOAT_EQ(pcm.Sample(f, ch), floats.Sample(f, ch));
}

// Mu-law codes: each decodes to the middle of its step, so the error stays within 1/32 of the
// sample (plus the bias, for the quietest), silence stays silent, and every code comes back as
// itself (but negative zero).
TEST(AudioClipTest, CompandedSamplesStayWithinAThirtySecondOfThemselvesInAQuarterOfTheFloats) {
    const int16_t cases[] = {0,     1,      -1,    7,     -9,    100,   -100,   1000,  -1000,
                             12345, -12345, 16384, 30000, 32635, 32767, -32768, -32767};
    for (int16_t x : cases) {
        const int back = AudioClip::FromMuLaw(AudioClip::MuLaw(x));
        EXPECT_LE(std::abs(back - x), (std::abs(x) + 132) / 32) << x;
        EXPECT_EQ(back < 0, x < 0 && back != 0) << x << ": keeps its sign";
    }
    EXPECT_EQ(AudioClip::FromMuLaw(AudioClip::MuLaw(0)), 0);
    for (int c = 0; c < 256; ++c)
        if (c != 0x7F)
            EXPECT_EQ(AudioClip::MuLaw(AudioClip::FromMuLaw(static_cast<uint8_t>(c))), c) << c;

    const std::vector<float> wave = {0.f, 0.25f, -0.5f, 0.75f, -1.f, 0.01f};
    const AudioClip floats("f", wave, 2);
    const auto companded = AudioClip("p", AudioClip::ToPcm16(wave), 2, 22050).Companded();
    EXPECT_EQ(companded->bytes(), wave.size());
    EXPECT_EQ(companded->bytes() * 4, floats.bytes());
    EXPECT_EQ(companded->channels(), 2);
    EXPECT_EQ(companded->frequency(), 22050);
    EXPECT_EQ(companded->name(), "p");
    ASSERT_EQ(companded->frames(), 3);
    for (int64_t f = 0; f < 3; ++f)
        for (int ch = 0; ch < 2; ++ch)
            EXPECT_NEAR(companded->Sample(f, ch), floats.Sample(f, ch),
                        std::abs(floats.Sample(f, ch)) / 32.f + 132.f / 32768.f / 32.f)
                << f << " " << ch;
}

TEST(AudioClipTest, LoadsWavFilesAndRefusesMissingOnes) {
    const TempDirectory dir{"clip"};
    ASSERT_FALSE(dir.Path().empty());
    for (int channels : {1, 2}) {
        std::vector<float> ramp(2 * 300);
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 600.f - 0.5f;
        const AudioClip written("line", ramp, channels, 22050);
        const std::string path = (dir / ("spotkick-clip-" + std::to_string(channels) + ".wav"));
        ASSERT_TRUE(sktest::WriteWav(written, path));
        const sk::AudioClipPtr read = AudioClip::LoadWav(path);
        std::filesystem::remove(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->name(), "spotkick-clip-" + std::to_string(channels));
        EXPECT_EQ(read->channels(), channels);
        EXPECT_EQ(read->frequency(), 22050);
        ASSERT_EQ(read->samples().size(), ramp.size());
        EXPECT_EQ(read->bytes(), ramp.size() * sizeof(int16_t));  // kept as the file's 16 bits
        for (size_t i = 0; i < ramp.size(); ++i)
            ASSERT_NEAR(read->samples()[i], ramp[i], 1.f / 16384.f) << i;
    }
    EXPECT_EQ(AudioClip::LoadWav((dir / "spotkick-no-such-file.wav").string()), nullptr);
}

}  // namespace
