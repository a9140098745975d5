#include <gtest/gtest.h>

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
        for (size_t i = 0; i < ramp.size(); ++i)
            ASSERT_NEAR(read->samples()[i], ramp[i], 1.f / 16384.f) << i;
    }
    EXPECT_EQ(AudioClip::LoadWav((dir / "spotkick-no-such-file.wav").string()), nullptr);
}

}  // namespace
