#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "match/HudIO.hpp"
#include "match/Speeker.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/match/HudBuilder.hpp"
#include "tools/SessionFixture.hpp"
#include "tools/ShippedScreens.hpp"

namespace {

// A made recording of silence, `seconds` long.
ClipSlot Recording(float seconds) {
    const auto frames = static_cast<size_t>(seconds * sk::AudioClip::kDefaultRate);
    return ClipSlot(std::make_shared<const sk::AudioClip>("line", std::vector<float>(frames)));
}

// Lines named after their kind ("goal 1", "goal 2", ...) so the subtitle says
// which pool a line came from.
Speeker::Lines Named(const std::string& kind, int count, float seconds = 0.f) {
    Speeker::Lines lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back(
            {kind + " " + std::to_string(i), seconds > 0.f ? Recording(seconds) : ClipSlot{}});
    return lines;
}

std::string KindOf(const std::string& line) {
    return line.substr(0, line.rfind(' '));
}

class CommentaryTest : public SessionFixture {
  protected:
    Speeker* speeker = nullptr;
    sk::AudioSource* source = nullptr;
    sk::Text* subtitle = nullptr;

    // The commentator beside the real HUD, with `count` lines of every kind.
    void Build(int count, float recordingSeconds = 0.f) {
        scenes::BuildMatchHud(*world, ShippedScreens());
        world->BeginBuild();
        sk::GameObject& o = world->Create("Commentator");
        source = &o.AddComponent<sk::AudioSource>();
        speeker = &o.AddComponent<Speeker>();
        speeker->preFirstPenalty = Named("first", count, recordingSeconds);
        speeker->prePenaltyD = Named("ordinary", count, recordingSeconds);
        speeker->preLastPenaltyWD = Named("win", count, recordingSeconds);
        speeker->preLastPenaltyLD = Named("lose", count, recordingSeconds);
        speeker->goalsD = Named("goal", count, recordingSeconds);
        speeker->missSavedD = Named("saved", count, recordingSeconds);
        speeker->missAutD = Named("wide", count, recordingSeconds);
        speeker->missPostD = Named("post", count, recordingSeconds);
        speeker->matchFinish = Named("end", count, recordingSeconds);
        world->EndBuild();
        Frames(1);
        subtitle = world->Find("HUD/Subtitle")->GetComponent<sk::Text>();
    }
};

// The kick that TalkPrepare(shotNo, ...) announces is kick shotNo + 1; team 1
// takes the even ones. Within the first five kicks each, the shoot-out ends
// once one side cannot be caught with the kicks the other has left; then it
// is sudden death after each pair. An independent statement of that rule.
bool Decided(int kicks1, int kicks2, int t1, int t2) {
    if (kicks1 <= 5 && kicks2 <= 5) return t1 > t2 + (5 - kicks2) || t2 > t1 + (5 - kicks1);
    return kicks1 == kicks2 && t1 != t2;
}

TEST_F(CommentaryTest, LinesBeforeAKickAreSpokenExactlyWhenThatKickCanDecideTheShootOut) {
    Build(3);
    // Every score the shoot-out can stand at before each kick, from playing
    // every kick both ways.
    std::set<std::pair<int, int>> reachable = {{0, 0}};
    int checked = 0;
    for (int shotNo = 0; shotNo <= 15; ++shotNo) {
        const int kicks1 = (shotNo + 1) / 2, kicks2 = shotNo / 2;
        const bool team1Kicks = shotNo % 2 == 0;
        const int n1 = kicks1 + team1Kicks, n2 = kicks2 + !team1Kicks;
        std::set<std::pair<int, int>> next;
        for (auto [t1, t2] : reachable) {
            const bool scoreWins = Decided(n1, n2, t1 + team1Kicks, t2 + !team1Kicks);
            const bool missLoses = Decided(n1, n2, t1, t2);
            if (!scoreWins) next.insert({t1 + team1Kicks, t2 + !team1Kicks});
            if (!missLoses) next.insert({t1, t2});
            const std::string expected = shotNo == 0 ? "first"
                                         : scoreWins ? "win"
                                         : missLoses ? "lose"
                                                     : "";
            // What the match promises: nothing before kicks 2 to 5; in sudden
            // death every kick of team 2 is announced and none of team 1's.
            if (shotNo >= 1 && shotNo <= 4) {
                ASSERT_EQ(expected, "");
            }
            if (shotNo >= 10) {
                ASSERT_EQ(expected.empty(), team1Kicks);
            }

            speeker->TalkMiss(2);  // a known line on screen before the kick
            const size_t ordinaryLeft = speeker->prePenalty.size();
            const bool walkUp = speeker->TalkPrepare(shotNo, t1, t2);
            SCOPED_TRACE("shotNo " + std::to_string(shotNo) + " at " + std::to_string(t1) + "-" +
                         std::to_string(t2));
            EXPECT_EQ(walkUp, !expected.empty());
            if (expected.empty()) {
                EXPECT_EQ(KindOf(speeker->currentLine()), "post") << "nothing is spoken";
                // An ordinary line still leaves its pool (refilled when it runs dry).
                EXPECT_EQ(speeker->prePenalty.size(), ordinaryLeft == 0 ? 2u : ordinaryLeft - 1);
            } else {
                EXPECT_EQ(KindOf(speeker->currentLine()), expected);
            }
            ++checked;
        }
        reachable = next;
    }
    EXPECT_GT(checked, 60);
}

TEST_F(CommentaryTest, NoLineOfAKindComesAgainUntilEveryLineOfThatKindHasBeenHeard) {
    Build(3);
    struct Case {
        const char* kind;
        std::function<void(Speeker&)> speak;
    };
    const Case cases[] = {
        {"goal", [](Speeker& s) { s.TalkGoal(); }},
        {"saved", [](Speeker& s) { s.TalkMiss(0); }},
        {"saved", [](Speeker& s) { s.TalkMiss(-3); }},
        {"wide", [](Speeker& s) { s.TalkMiss(1); }},
        {"post", [](Speeker& s) { s.TalkMiss(2); }},
        {"post", [](Speeker& s) { s.TalkMiss(9); }},
        {"win", [](Speeker& s) { EXPECT_TRUE(s.TalkPrepare(8, 3, 2)); }},
        {"lose", [](Speeker& s) { EXPECT_TRUE(s.TalkPrepare(8, 2, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Start each kind on a full pool.
        while (true) {
            c.speak(*speeker);
            const auto& pool = std::string(c.kind) == "goal"    ? speeker->goals
                               : std::string(c.kind) == "saved" ? speeker->missSaved
                               : std::string(c.kind) == "wide"  ? speeker->missAut
                               : std::string(c.kind) == "post"  ? speeker->missPost
                               : std::string(c.kind) == "win"   ? speeker->preLastPenaltyW
                                                                : speeker->preLastPenaltyL;
            if (pool.empty()) break;
        }
        std::map<std::string, int> heard;
        for (int round = 0; round < 20; ++round) {
            std::set<std::string> block;
            for (int i = 0; i < 3; ++i) {
                c.speak(*speeker);
                EXPECT_EQ(KindOf(speeker->currentLine()), c.kind);
                block.insert(speeker->currentLine());
                ++heard[speeker->currentLine()];
            }
            EXPECT_EQ(block.size(), 3u) << "three in a row play all three";
        }
        // The order within a round is drawn: every line opens some rounds.
        EXPECT_EQ(heard.size(), 3u);
    }
}

TEST_F(CommentaryTest, FirstKickAndEndOfMatchLinesAreTakenAtRandomEachTimeNotFromAPool) {
    Build(2);
    int firstRepeats = 0, endRepeats = 0;
    std::string lastFirst, lastEnd;
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(speeker->TalkPrepare(0, 0, 0));
        firstRepeats += speeker->currentLine() == lastFirst;
        lastFirst = speeker->currentLine();
        speeker->MatchFinished();
        EXPECT_EQ(KindOf(speeker->currentLine()), "end");
        endRepeats += speeker->currentLine() == lastEnd;
        lastEnd = speeker->currentLine();
    }
    // From a pool of two, no line could come twice in a row.
    EXPECT_GT(firstRepeats, 5);
    EXPECT_GT(endRepeats, 5);
}

// Whether a line's recording is made depends on the synthesizer's threads and
// the speech cache, so nothing the match does may follow it: the subtitle holds
// for its words whether the recording (seconds, the parameter) is shorter,
// longer or missing.
class SubtitleTest : public CommentaryTest, public ::testing::WithParamInterface<float> {};

TEST_P(SubtitleTest, HoldsForItsWordsWhateverTheRecordingAndANewLineCutsItOff) {
    const float recording = GetParam();
    const float holds = Speeker::SubtitleSeconds("goal 1");  // 1.32 s: 66 frames
    const int frames = static_cast<int>(holds / 0.02f);
    Build(3, recording);
    speeker->TalkGoal();
    const std::string line = speeker->currentLine();
    EXPECT_EQ(subtitle->text, line);
    Frames(1);
    EXPECT_EQ(source->isPlaying(), recording > 0.f);
    Frames(frames - 2);
    EXPECT_EQ(subtitle->text, line);
    EXPECT_EQ(source->isPlaying(), recording > holds);
    Frames(2);
    EXPECT_EQ(subtitle->text, "");

    // A new line cuts off the one still on: sound and subtitle.
    speeker->TalkMiss(0);
    Frames(25);
    speeker->TalkMiss(1);
    EXPECT_EQ(KindOf(subtitle->text), "wide");
    EXPECT_EQ(source->isPlaying(), recording > 0.f);
    Frames(frames - 1);  // the first line would have ended by now; the second has not
    EXPECT_EQ(KindOf(subtitle->text), "wide");
    Frames(2);
    EXPECT_EQ(subtitle->text, "");
}

INSTANTIATE_TEST_SUITE_P(Recordings, SubtitleTest, ::testing::Values(0.f, 0.5f, 3.f));

TEST_F(CommentaryTest, ALineWithoutARecordingStaysUpForAsLongAsItsWordsTakeToSay) {
    Build(3);              // no synthesizer: subtitles only
    speeker->TalkMiss(1);  // "wide n": two words
    const float seconds = Speeker::SubtitleSeconds(speeker->currentLine());
    EXPECT_FLOAT_EQ(seconds, Speeker::kSubtitleLeadSeconds + 2 * Speeker::kSecondsPerWord);
    EXPECT_FLOAT_EQ(Speeker::SubtitleSeconds("  Off the post!  So close \t"),
                    Speeker::kSubtitleLeadSeconds + 5 * Speeker::kSecondsPerWord);
    const int frames = static_cast<int>(seconds / 0.02f);
    Frames(frames - 1);
    EXPECT_EQ(KindOf(subtitle->text), "wide");
    EXPECT_FALSE(source->isPlaying());
    Frames(2);
    EXPECT_EQ(subtitle->text, "");
}

TEST_F(CommentaryTest, WithoutLinesTheCommentatorIsSilentAndTheKicksGoStraightToTheRunUp) {
    Build(0);  // what a refused commentary file leaves
    for (int shotNo : {0, 5, 8, 9}) EXPECT_FALSE(speeker->TalkPrepare(shotNo, 0, 0)) << shotNo;
    speeker->TalkGoal();
    speeker->TalkMiss(0);
    speeker->TalkMiss(1);
    speeker->TalkMiss(2);
    speeker->MatchFinished();
    Frames(1);
    EXPECT_EQ(subtitle->text, "");
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
