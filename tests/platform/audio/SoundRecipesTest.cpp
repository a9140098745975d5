#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "WavWriter.hpp"
#include "platform/audio/SoundRecipes.hpp"

namespace {

using sk::AudioClipPtr;
using sk::SoundRecipes;
using Intensity = SoundRecipes::Intensity;

struct Recipe {
    std::string name;
    std::function<AudioClipPtr(uint64_t)> make;
    bool seeded = true;
    bool loops = false;
    int rate = sk::AudioClip::kDefaultRate;  // crowds are kept compact, at half the rate
};
constexpr int kCrowdRate = sk::AudioClip::kDefaultRate / 2;

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> r;
        const std::pair<Intensity, const char*> levels[] = {
            {Intensity::Small, "small"}, {Intensity::Medium, "medium"}, {Intensity::Big, "big"}};
        for (const auto& level : levels) {
            // A copy, not a structured binding: clang 14 cannot capture those.
            const Intensity i = level.first;
            const std::string suffix = std::string("-") + level.second;
            r.push_back({"crowd-cheer" + suffix,
                         [i](uint64_t s) { return SoundRecipes::CrowdCheer(i, s); }, true, false,
                         kCrowdRate});
            r.push_back({"crowd-groan" + suffix,
                         [i](uint64_t s) { return SoundRecipes::CrowdGroan(i, s); }, true, false,
                         kCrowdRate});
            r.push_back({"crowd-murmur" + suffix,
                         [i](uint64_t s) { return SoundRecipes::CrowdMurmur(i, s); }, true, false,
                         kCrowdRate});
        }
        r.push_back({"crowd-ambience", &SoundRecipes::CrowdAmbience, true, true, kCrowdRate});
        r.push_back({"post-ring", &SoundRecipes::PostRing});
        r.push_back({"ball-kick", &SoundRecipes::BallKick});
        r.push_back({"ready-whistle", &SoundRecipes::ReadyWhistle});
        r.push_back({"final-whistle", &SoundRecipes::FinalWhistle});
        r.push_back({"stadium-horn", &SoundRecipes::StadiumHorn});
        r.push_back({"applause", &SoundRecipes::Applause, true, false, kCrowdRate});
        r.push_back({"ui-click", [](uint64_t) { return SoundRecipes::UiClick(); }, false});
        r.push_back({"reward-chime", [](uint64_t) { return SoundRecipes::RewardChime(); }, false});
        r.push_back({"menu-music", &SoundRecipes::MenuMusic, true, true});
        return r;
    }();
    return recipes;
}

float Peak(const sk::AudioClip& c) {
    float m = 0;
    for (float x : c.samples()) m = std::max(m, std::abs(x));
    return m;
}

// Every recipe, made twice with one seed and once with another. With
// SPOTKICK_AUDIO_DUMP=<dir> each is also written there as WAV to listen to.
TEST(SoundRecipesTest, RecipesAreDeterministicBoundedAndFinite) {
    const char* dump = std::getenv("SPOTKICK_AUDIO_DUMP");
    if (dump) std::filesystem::create_directories(dump);
    for (const Recipe& r : Recipes()) {
        SCOPED_TRACE(r.name);
        const AudioClipPtr a = r.make(3), b = r.make(3);
        ASSERT_TRUE(a);
        EXPECT_GT(a->length(), 0.03f);
        EXPECT_EQ(a->frequency(), r.rate);
        ASSERT_EQ(a->samples().size(), b->samples().size());
        EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin()));
        for (float x : a->samples()) {
            ASSERT_TRUE(std::isfinite(x));
            ASSERT_LE(std::abs(x), 1.f);
        }
        EXPECT_GT(Peak(*a), 0.2f);  // audible, not silence that passes the range check
        if (!r.loops) {
            // A one-off ends in silence: a cut-off tail clicks when it stops.
            for (int ch = 0; ch < a->channels(); ++ch)
                EXPECT_LT(std::abs(a->Sample(a->frames() - 1, ch)), 1e-3f);
        }
        if (r.seeded) {
            const AudioClipPtr c = r.make(4);
            EXPECT_FALSE(c->samples().size() == a->samples().size() &&
                         std::equal(a->samples().begin(), a->samples().end(), c->samples().begin()))
                << "another seed gives another take";
        }
        if (dump) {
            EXPECT_TRUE(sktest::WriteWav(*a, std::string(dump) + "/" + r.name + ".wav"));
        }
    }
}

TEST(SoundRecipesTest, BiggerCrowdMomentsAreLouder) {
    for (auto make :
         {&SoundRecipes::CrowdCheer, &SoundRecipes::CrowdGroan, &SoundRecipes::CrowdMurmur}) {
        const float small = Peak(*make(Intensity::Small, 1));
        const float medium = Peak(*make(Intensity::Medium, 1));
        const float big = Peak(*make(Intensity::Big, 1));
        EXPECT_LT(small, medium);
        EXPECT_LT(medium, big);
    }
}

TEST(SoundRecipesTest, LoopingRecipesJoinTheirStartWithoutAJump) {
    for (const AudioClipPtr& clip : {SoundRecipes::CrowdAmbience(5), SoundRecipes::MenuMusic(5)}) {
        SCOPED_TRACE(clip->name());
        ASSERT_EQ(clip->channels(), 2);
        const int64_t n = clip->frames();
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<float> steps;
            for (int64_t i = 1; i < n; ++i)
                steps.push_back(std::abs(clip->Sample(i, ch) - clip->Sample(i - 1, ch)));
            std::sort(steps.begin(), steps.end());
            const float typical = steps[steps.size() * 999 / 1000];
            EXPECT_LE(std::abs(clip->Sample(0, ch) - clip->Sample(n - 1, ch)), typical);
        }
    }
}

}  // namespace
