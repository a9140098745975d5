#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "match/RandomAudio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"

namespace {

// The background player under a fixed seed, its clips made by "another thread" that the
// test stands in for: clip i is handed over after readyAt[i] frames.
std::vector<std::string> PlayedOrder(const std::vector<int>& readyAt) {
    constexpr float kFrame = 0.02f;
    constexpr float kClipSeconds = 0.1f;  // five frames each
    sk::Random::Seed(99);
    sk::World world;
    std::vector<std::promise<sk::AudioClipPtr>> making(readyAt.size());
    world.BeginBuild();
    sk::GameObject& o = world.Create("Ambience");
    sk::AudioSource& source = o.AddComponent<sk::AudioSource>();
    RandomAudio& player = o.AddComponent<RandomAudio>();
    for (auto& m : making) player.clips.emplace_back(m.get_future().share());
    world.EndBuild();

    std::vector<std::string> played;
    bool wasPlaying = false;
    for (int frame = 0; frame < 200; ++frame) {
        for (size_t i = 0; i < making.size(); ++i)
            if (readyAt[i] == frame)
                making[i].set_value(std::make_shared<const sk::AudioClip>(
                    "clip " + std::to_string(i),
                    std::vector<float>(static_cast<size_t>(kClipSeconds * 44100))));
        world.Step(kFrame);
        const bool playing = source.isPlaying();
        if (playing && !wasPlaying) {
            played.push_back(source.clip->name());
            // Nothing plays before it is made.
            EXPECT_LE(readyAt[std::stoul(source.clip->name().substr(5))], frame);
        }
        wasPlaying = playing;
    }
    return played;
}

TEST(RandomAudioTest, TheOrderOfTheClipsIsTheSameWhenTheyAreMadeLateOrOutOfOrder) {
    const std::vector<int> atOnce = {0, 0, 0, 0, 0};
    const std::vector<std::string> order = PlayedOrder(atOnce);
    // The opening clip stays in the list, then every clip once.
    ASSERT_EQ(order.size(), 6u);
    for (const std::vector<int>& readyAt : std::vector<std::vector<int>>{
             {30, 1, 60, 7, 2}, {90, 80, 70, 60, 50}, {3, 3, 120, 3, 3}}) {
        EXPECT_EQ(PlayedOrder(readyAt), order);
    }
}

}  // namespace
