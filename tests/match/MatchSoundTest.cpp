#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

#include "match/AudioManager.hpp"
#include "match/CommentaryFile.hpp"
#include "match/MatchScript.hpp"
#include "match/RandomAudio.hpp"
#include "match/SpeechSynth.hpp"
#include "match/Speeker.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SoundRecipes.hpp"
#include "platform/core/GameObject.hpp"
#include "scenes/match/MatchSound.hpp"
#include "tools/SessionFixture.hpp"

namespace {

float Peak(const sk::AudioClip& clip) {
    float peak = 0.f;
    for (float s : clip.samples()) peak = std::max(peak, std::abs(s));
    return peak;
}

class MatchSoundTest : public SessionFixture {
  protected:
    MatchScript* director = nullptr;
    AudioManager* effects = nullptr;
    Speeker* speeker = nullptr;
    RandomAudio* ambience = nullptr;

    void SetUp() override {
        SessionFixture::SetUp();
        world->BeginBuild();
        director = &world->Create("Director").AddComponent<MatchScript>();
        director->SetEnabled(false);  // only its links to the sound objects are under test
        const scenes::MatchSound sound = scenes::BuildMatchSound(*world, director);
        world->EndBuild();
        effects = &sound.audioManager;
        speeker = &sound.speeker;
        ambience = &sound.ambience;
        // The tables are made in the background; the test waits for them.
        for (const ClipSlot& slot : effects->clips) slot.Wait();
        for (const ClipSlot& slot : effects->anons) slot.Wait();
        for (const ClipSlot& slot : ambience->clips) slot.Wait();
        Frames(1);
    }
    sk::AudioSource& SourceOf(const sk::Behaviour& b) const {
        return *b.GetComponent<sk::AudioSource>();
    }
};

TEST_F(MatchSoundTest, EachSoundNumberPlaysItsCrowdOrEffectAndBiggerMomentsSoundBigger) {
    ASSERT_EQ(effects->clips.size(), 19u);
    struct Range {
        int from, to;
        const char* name;
    };
    // By number: cheers after a goal, groans after a miss, murmurs before a
    // kick, the first of each run the biggest (pair 10), the last the smallest.
    const Range ranges[] = {{0, 5, "crowd cheer"},     {6, 10, "crowd groan"},
                            {11, 15, "crowd murmur"},  {16, 16, "post ring"},
                            {17, 17, "ready whistle"}, {18, 18, "ball kick"}};
    const std::pair<int, int> louder[] = {{0, 1}, {2, 3}, {6, 7}, {8, 9}, {11, 12}, {13, 14}};
    sk::AudioSource& source = SourceOf(*effects);
    for (const Range& r : ranges)
        for (int n = r.from; n <= r.to; ++n) {
            SCOPED_TRACE(n);
            effects->PlayThisSound(n);
            const sk::AudioClipPtr clip = effects->clips[static_cast<size_t>(n)].Get();
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(source.clip, clip);
            EXPECT_EQ(clip->name(), r.name);
            EXPECT_TRUE(source.isPlaying());
        }
    for (auto [big, small] : louder)
        EXPECT_GT(Peak(*effects->clips[static_cast<size_t>(big)].Get()),
                  Peak(*effects->clips[static_cast<size_t>(small)].Get()))
            << big << " against " << small;
    // Two takes of the same size differ.
    EXPECT_NE(effects->clips[1].Get()->samples()[20000], effects->clips[2].Get()->samples()[20000]);

    // Out of the table: nothing, and no crash.
    effects->PlayThisSound(19);
    effects->PlayThisSound(-1);
    EXPECT_EQ(source.clip, effects->clips[18].Get());
}

TEST_F(MatchSoundTest, TheCommentatorHasTheLinesOfTheAssetFileAndIsWiredToTheDirector) {
    EXPECT_EQ(director->speeker.get(), speeker);
    std::ostringstream problems;
    const auto text = LoadCommentary(DefaultCommentaryFile(), problems);
    ASSERT_TRUE(text) << problems.str();
    const std::pair<const Speeker::Lines*, const CommentaryText::Lines*> kinds[] = {
        {&speeker->preFirstPenalty, &text->preFirstPenalty},
        {&speeker->prePenaltyD, &text->prePenalty},
        {&speeker->preLastPenaltyWD, &text->preLastPenaltyW},
        {&speeker->preLastPenaltyLD, &text->preLastPenaltyL},
        {&speeker->goalsD, &text->goals},
        {&speeker->missSavedD, &text->missSaved},
        {&speeker->missAutD, &text->missAut},
        {&speeker->missPostD, &text->missPost},
        {&speeker->matchFinish, &text->matchFinish},
    };
    for (auto [lines, words] : kinds) {
        ASSERT_EQ(lines->size(), words->size());
        for (size_t i = 0; i < words->size(); ++i) EXPECT_EQ((*lines)[i].text, (*words)[i]);
    }
    // The pools start full.
    EXPECT_EQ(speeker->goals.size(), text->goals.size());
    EXPECT_EQ(speeker->missPost.size(), text->missPost.size());
    // The announcer always has a call, with or without a voice.
    ASSERT_FALSE(effects->anons.empty());
    for (const ClipSlot& a : effects->anons) EXPECT_NE(a.Get(), nullptr);

    // Where a synthesizer is installed every line that can be spoken has a
    // recording (ordinary kicks are never spoken, so theirs are not made),
    // and the announcer's voice follows the horn.
    if (SpeechSynth::FindProgram("espeak-ng", SpeechSynth::EnvironmentPath()).empty())
        GTEST_SKIP() << "no speech synthesizer: subtitles only";
    for (auto [lines, words] : kinds)
        for (const SpokenLine& line : *lines)
            EXPECT_EQ(line.clip.Wait() != nullptr, lines != &speeker->prePenaltyD) << line.text;
    const float horn = sk::SoundRecipes::StadiumHorn(1)->length();
    for (const ClipSlot& a : effects->anons) EXPECT_GT(a.Get()->length(), horn + 1.f);
}

TEST_F(MatchSoundTest, TheAmbienceStartsOnceItsClipIsMadeAndLoopsThroughTheMatch) {
    sk::AudioSource& source = SourceOf(*ambience);
    EXPECT_TRUE(source.loop);
    Frames(2);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_NE(source.clip, nullptr);
    EXPECT_EQ(source.clip->name(), "crowd ambience");
    Frames(static_cast<int>(source.clip->length() / 0.02f) + 10);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(MatchSoundTest, TheMenuSwitchesLeaveTheMatchSoundAlone) {
    // The switches mute only the menu's music and interface sounds; the
    // match's effects, commentator and background keep playing.
    const auto loudest = [&] {
        float peak = 0.f;
        for (float s : world->GetSystem<sk::AudioSystem>().lastMix())
            peak = std::max(peak, std::abs(s));
        return peak;
    };
    gm->soundOn = false;
    gm->fxOn = false;
    effects->PlayThisSound(18);  // the strike: loud from its first sample
    Frames(1);
    EXPECT_FALSE(SourceOf(*effects).mute);
    EXPECT_FALSE(SourceOf(*speeker).mute);
    EXPECT_FALSE(SourceOf(*ambience).mute);
    EXPECT_GT(loudest(), 0.f);
}

}  // namespace
