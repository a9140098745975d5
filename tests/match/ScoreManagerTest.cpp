#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/HudIO.hpp"
#include "match/ScoreManager.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tools/SessionFixture.hpp"

namespace {

TEST(ShootOutRule, DecisionTable) {
    struct Case {
        int total, t1, t2, expected;
    };
    const Case cases[] = {
        {5, 3, 0, 0},     {6, 3, 0, 1},   {6, 0, 3, -1}, {6, 3, 1, 0},   {7, 4, 1, 1},
        {7, 3, 0, 1},     {7, 3, 1, 0},   {7, 1, 3, -1}, {7, 0, 2, -1},  {7, 2, 2, 0},
        {8, 4, 2, 1},     {8, 3, 1, 1},   {8, 2, 0, 1},  {8, 0, 2, -1},  {8, 2, 4, -1},
        {8, 1, 3, -1},    {8, 3, 2, 0},   {9, 5, 3, 1},  {9, 4, 3, 0},   {9, 4, 2, 1},
        {9, 2, 0, 1},     {9, 2, 3, -1},  {9, 1, 2, -1}, {9, 0, 1, -1},  {9, 3, 4, -1},
        {9, 3, 3, 0},     {10, 5, 4, 1},  {10, 4, 4, 0}, {10, 3, 4, -1}, {11, 6, 5, 0},
        {12, 6, 5, 1},    {12, 5, 6, -1}, {12, 5, 5, 0}, {13, 7, 6, 0},  {40, 20, 19, 1},
        {40, 19, 20, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreManager::Decide(c.total, c.t1, c.t2), c.expected)
            << c.total << " kicks, " << c.t1 << "-" << c.t2;
}

// Plays kicks through the score keeper as the director numbers them; a kick
// string alternates team 1 and team 2, 'G' a goal and 'M' a miss.
class ShootOut : public SessionFixture {
  protected:
    ScoreManager* score = nullptr;
    HudIO* hud = nullptr;
    std::vector<sk::Image*> markers;
    int pair = 0;
    bool team1Kicks = true;

    void SetUp() override {
        SessionFixture::SetUp();
        markers.clear();
        pair = 0;
        team1Kicks = true;
        world->BeginBuild();
        sk::GameObject& hudObj = world->Create("Hud");
        hud = &hudObj.AddComponent<HudIO>();
        hud->matchEndT = &hudObj.AddChild("Result").AddComponent<sk::Text>();
        sk::GameObject& scores = hudObj.AddChild("Scores");
        score = &scores.AddComponent<ScoreManager>();
        for (int i = 0; i < ScoreManager::kMarkers; ++i) {
            markers.push_back(
                &scores.AddChild("Marker" + std::to_string(i)).AddComponent<sk::Image>());
            score->goalIcon[i] = markers.back();
        }
        score->pendingSprite.name = "pending";
        score->goalSprite.name = "goal";
        score->missSprite.name = "miss";
        world->EndBuild();
        Frames(1);
    }
    void Kick(char outcome) {
        if (pair > 9) pair -= 10;
        score->GiveColourstoBalls(team1Kicks ? pair : pair + 5, outcome == 'G', team1Kicks);
        if (!team1Kicks) ++pair;
        team1Kicks = !team1Kicks;
    }
    // Returns the number of kicks after which the result was shown, or 0.
    int Play(const std::string& kicks) {
        for (size_t k = 0; k < kicks.size(); ++k) {
            Kick(kicks[k]);
            if (gm->matchResult != 0) return static_cast<int>(k) + 1;
            Frames(1);
        }
        return 0;
    }
    int MarkerColoured() const {
        for (int i = 0; i < ScoreManager::kMarkers; ++i)
            if (markers[i]->color.r != 1.f || markers[i]->color.g != 1.f) return i;
        return -1;
    }
};

TEST_F(ShootOut, EndsWhenOneSideCanNoLongerBeCaught) {
    struct Case {
        std::string kicks;
        int decidedAfter;
        int result;  // matchResult
    };
    const Case cases[] = {
        {"GMGMGM", 6, 1},        {"GGGGGGGGM", 0, 0},  // 4-4 after nine, team 2's fifth to come
        {"GGGGGGGMMM", 10, 1},                         // 4-3 after nine, team 2 misses its fifth
        {"GGGGGGGMMG", 0, 0},                          // 4-4 after ten: sudden death
        {"GGGGGGGGGGG", 0, 0},                         // kick 11 never decides
        {"GGGGGGGGGGGM", 12, 1}, {"MGMGMG", 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kicks);
        TearDown();
        SetUp();
        EXPECT_EQ(Play(c.kicks), c.decidedAfter);
        EXPECT_EQ(gm->matchResult, c.result);
        if (c.result != 0) {
            EXPECT_EQ(gm->playedGames, 1);
            EXPECT_EQ(hud->matchEndT->text, c.result == 1 ? "You Win" : "You Lose");
        }
    }
}

TEST_F(ShootOut, LevelAfterFortyKicksGoesToTeamOneUnlessTeamTwoScoresTheLast) {
    EXPECT_EQ(Play(std::string(40, 'G')), 40);
    EXPECT_EQ(gm->matchResult, 1);
    TearDown();
    SetUp();
    EXPECT_EQ(Play(std::string(38, 'G') + "MG"), 40);
    EXPECT_EQ(gm->matchResult, 2);
}

// A kick's outcome reads by shape too, for players who cannot tell the colours apart.
TEST_F(ShootOut, MarkersShowGoalAndMissByShapeAndClearToPending) {
    Play("GMMGGGMMG");
    Kick('G');  // the tenth: 3-3, not decided; the markers clear on the next frame
    struct Expect {
        int marker;
        const char* shape;
    };
    const Expect shown[] = {{0, "goal"}, {5, "miss"}, {1, "miss"}, {6, "goal"}, {2, "goal"},
                            {7, "goal"}, {3, "miss"}, {8, "miss"}, {4, "goal"}, {9, "goal"}};
    ASSERT_EQ(gm->matchResult, 0);
    for (const Expect& e : shown) EXPECT_EQ(markers[e.marker]->sprite.name, e.shape) << e.marker;
    Frames(1);
    for (int i = 0; i < ScoreManager::kMarkers; ++i)
        EXPECT_EQ(markers[i]->sprite.name, "pending") << i;
    Kick('M');
    EXPECT_EQ(markers[0]->sprite.name, "miss");
    EXPECT_EQ(markers[5]->sprite.name, "pending");
}

TEST_F(ShootOut, LaterBlocksReuseTheTenMarkers) {
    Play("GGGGGGGGGG");  // ten level kicks
    Frames(1);
    EXPECT_EQ(MarkerColoured(), -1) << "markers cleared the frame after the 10th kick";
    struct Step {
        char outcome;
        int marker;
    };
    // Kick 11 on marker 0, kick 12 on marker 5, ... kick 21 on marker 0 again.
    const Step steps[] = {{'G', 0}, {'G', 5}, {'G', 1}, {'G', 6}, {'G', 2}, {'G', 7},
                          {'G', 3}, {'G', 8}, {'G', 4}, {'G', 9}, {'G', 0}, {'G', 5}};
    for (const Step& s : steps) {
        Kick(s.outcome);
        ASSERT_EQ(gm->matchResult, 0);
        EXPECT_NE(markers[s.marker]->color.r + markers[s.marker]->color.b, 2.f)
            << "kick " << score->totalShoot;
        Frames(1);
        if (score->totalShoot == 20) EXPECT_EQ(MarkerColoured(), -1);
    }
    EXPECT_EQ(score->team1Score, 11);
}

}  // namespace
