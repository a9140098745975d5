// The ball's numbers, its trigger volumes and contacts, and the one report
// per ball, through the real goal and physics.
#include <cmath>
#include <vector>

#include "BallFixture.hpp"
#include "mechanics/GoalLineTech.hpp"
#include "mechanics/Triggerer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Cloth.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "scenes/match/MatchLayers.hpp"

namespace {

using Layout = scenes::GoalLayout;

class BallOutcome : public BallWorld {
  protected:
    // A keeper standing at z in the middle of the goal: a box body under a
    // GoalKeeperController, as the keeper figure's colliders are.
    GoalKeeperController& KeeperInGoal(float z) {
        world->BeginBuild();
        sk::GameObject& k = world->Create("KeeperInGoal");
        k.transform().SetPosition({0.f, 0.f, z});
        k.AddComponent<sk::Rigidbody>().isKinematic = true;
        auto& gk = k.AddComponent<GoalKeeperController>();
        sk::GameObject& body = k.AddChild("Body");
        body.layer = scenes::layers::kKeeperBody;
        body.transform().SetLocalPosition({0.f, 1.f, 0.f});
        body.AddComponent<sk::BoxCollider>().size = {1.2f, 2.f, 0.3f};
        world->EndBuild();
        return gk;
    }
};

TEST_F(BallOutcome, ZoneTableWithItsEdges) {
    struct Case {
        float d, h;
        int zone;
    };
    const Case cases[] = {
        {0.f, 2.f, 0},     {0.9f, 1.f, 0},   {-0.9f, 2.f, 0},    {4.f, 2.f, 0},
        {-4.f, 1.f, 0},    {5.f, 1.f, 0},    {0.91f, 1.31f, 7},  {1.3f, 2.f, 7},
        {1.3f, 1.3f, 8},   {0.91f, 0.f, 8},  {1.31f, 1.31f, 9},  {3.99f, 3.f, 9},
        {1.31f, 1.3f, 10}, {3.99f, 0.f, 10}, {-1.3f, 2.f, 3},    {-0.91f, 1.31f, 3},
        {-1.3f, 1.3f, 4},  {-0.91f, 0.f, 4}, {-1.31f, 1.31f, 1}, {-3.99f, 3.f, 1},
        {-1.31f, 1.3f, 2}, {-3.99f, 0.f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BallScript::ZoneOf(c.d, c.h), c.zone) << "d " << c.d << " h " << c.h;
}

TEST_F(BallOutcome, UserShotHeightAdjustmentsAndTheZoneHandedToTheKeeper) {
    struct Case {
        float power, xDir, yDir;
        float height;
        int zone;
    };
    const Case cases[] = {
        {8.f, 2.f, 1.5f, 1.5f, 9},   // exactly 8: no lift
        {8.5f, 2.f, 0.3f, 2.3f, 9},  // 0.3 + 0.5, then + 1.5
        {9.f, 0.f, 1.5f, 3.5f, 0},   // power 9 adds 2
        {5.f, 2.f, 0.9f, 1.4f, 9},   // below 1: + 0.5, so high
        {5.f, 2.f, 1.f, 1.f, 10},    // 1.0 stays, low
        {5.f, -1.f, 0.8f, 1.3f, 4},  // 1.3 counts as low
    };
    for (const Case& c : cases) {
        BallScript& b = NewBall();
        b.Shoot(c.power, c.xDir, c.yDir);
        EXPECT_FLOAT_EQ(b.currentPower, c.power);
        EXPECT_FLOAT_EQ(b.currentDir, c.xDir);
        EXPECT_NEAR(b.currentHeight, c.height, 1e-5f) << c.power << " " << c.yDir;
        EXPECT_EQ(b.goingSide, c.zone);
        EXPECT_EQ(keeper->ballGoing, c.zone);
    }
}

TEST_F(BallOutcome, SlowBallOnlyOffTheCentreBelowPowerFour) {
    struct Case {
        float power, xDir;
        bool slow;
    };
    const Case cases[] = {
        {3.5f, 0.f, false}, {3.5f, 1.f, true}, {3.99f, -2.f, true}, {4.f, 2.f, false}};
    for (const Case& c : cases) {
        NewBall().Shoot(c.power, c.xDir, 1.5f);
        EXPECT_EQ(keeper->slowBall, c.slow) << c.power << " " << c.xDir;
    }
}

TEST_F(BallOutcome, ComputerShotDrawsItsOwnNumbersWithoutAdjustments) {
    kick.userKicks = false;
    // The numbers handed in play no part: the same seed gives the same shot.
    sk::Random::Seed(7);
    BallScript& first = NewBall();
    first.Shoot(9.7f, 0.f, 0.3f);
    const float power = first.currentPower, dir = first.currentDir, height = first.currentHeight;
    sk::Random::Seed(7);
    BallScript& second = NewBall();
    second.Shoot(3.2f, 3.f, 2.f);
    EXPECT_EQ(second.currentPower, power);
    EXPECT_EQ(second.currentDir, dir);
    EXPECT_EQ(second.currentHeight, height);
    // Ranges hold with no +0.5 and no lift, however strong the draw.
    float maxHeight = 0.f, maxPower = 0.f;
    for (int i = 0; i < 300; ++i) {
        second.Shoot(9.7f, 0.f, 0.f);
        EXPECT_GE(second.currentPower, 5.5f);
        EXPECT_LE(second.currentPower, 8.5f);
        EXPECT_LE(std::abs(second.currentDir), 3.9f);
        EXPECT_GE(second.currentHeight, 0.f);
        EXPECT_EQ(second.goingSide, BallScript::ZoneOf(second.currentDir, second.currentHeight));
        maxHeight = std::max(maxHeight, second.currentHeight);
        maxPower = std::max(maxPower, second.currentPower);
    }
    EXPECT_LE(maxHeight, 3.f);
    EXPECT_GT(maxPower, 8.f);  // strong draws happened and were not lifted
}

TEST_F(BallOutcome, GoalIsReportedOnceEightTenthsAfterTheLine) {
    BallScript& b = NewBall();
    const Flight f = Kick(b, 6.5f, 1.f, 1.2f);
    ASSERT_TRUE(f.isGoal);
    EXPECT_EQ(f.decidedFrame, f.goalFrame);
    EXPECT_EQ(f.reportFrame - f.goalFrame, kGoalReportFrames);
    EXPECT_TRUE(f.lines.empty());  // no miss line for a goal
    Frames(200);
    ASSERT_EQ(director->reports.size(), 1u);
    EXPECT_TRUE(director->reports[0].isGoal);
    EXPECT_FALSE(director->reports[0].isWait);
}

TEST_F(BallOutcome, MissIsReportedOnceAtTwoPointSixSeconds) {
    for (float aimX : {6.f, -5.f}) {  // wide of either post
        const size_t before = director->reports.size();
        BallScript& b = NewBall();
        const Flight f = Kick(b, 6.f, aimX, 1.f);
        EXPECT_FALSE(f.isGoal);
        EXPECT_EQ(f.decidedFrame, 90);  // 1.8 s
        EXPECT_EQ(f.reportFrame, kMissReportFrames);
        ASSERT_EQ(f.lines.size(), 1u);
        EXPECT_EQ(f.lines[0].kind, BallScript::kTalkOffTarget);
        EXPECT_EQ(f.lines[0].frame, 90);  // said at the decision
        Frames(100);
        EXPECT_EQ(director->reports.size(), before + 1);
    }
    EXPECT_EQ(director->goals(), 0);
}

// The report passes the goal flag as it stands at the report, so a ball that
// crosses during the 0.8 s wait counts.
TEST_F(BallOutcome, CrossingDuringTheWaitCountsAsAGoal) {
    BallScript& b = NewBall();
    b.Shoot(6.f, 6.f, 1.f);
    Frames(1);
    b.AddForce();
    Frames(100);  // decided at 1.8 s as a miss
    ASSERT_TRUE(b.goalResultSended);
    ASSERT_FALSE(b.reported());
    goal.goalLineTech->OnTriggerEnter(*b.GetComponent<sk::SphereCollider>());
    Frames(40);
    EXPECT_TRUE(b.reported());
    ASSERT_EQ(director->reports.size(), 1u);
    EXPECT_TRUE(director->reports[0].isGoal);
}

TEST_F(BallOutcome, FrameHitVibratesOnceAndIsNoGoalUnlessItGoesIn) {
    struct Case {
        const char* what;
        float power, x, y;
        bool goal;
    };
    // At power 6.875 the side ratio puts the ball on the aim's line.
    const Case cases[] = {
        {"post, head on", 6.875f, Layout::kHalfWidth + 0.06f, 1.2f, false},
        {"bar, head on", 6.875f, 0.f, 2.2f, false},
        {"inside of the post, in", 6.875f, Layout::kHalfWidth - 0.09f, 1.f, true},
    };
    for (const Case& c : cases) {
        sk::Device::Reset();
        BallScript& b = NewBall();
        const Flight f = Kick(b, c.power, c.x, c.y);
        EXPECT_EQ(sk::Device::vibrationCount(), 1) << c.what;
        EXPECT_GT(f.frameSoundFrame, 0) << c.what;  // effect 16 rang
        EXPECT_EQ(f.isGoal, c.goal) << c.what;
        if (!c.goal) {
            EXPECT_EQ(f.reportFrame, kMissReportFrames) << c.what;
            // The woodwork line 0.3 s after the contact, and no off-target line.
            ASSERT_EQ(f.lines.size(), 1u) << c.what;
            EXPECT_EQ(f.lines[0].kind, BallScript::kTalkFrame) << c.what;
            EXPECT_EQ(f.lines[0].frame - f.frameSoundFrame, 15) << c.what;
        } else {
            EXPECT_TRUE(f.lines.empty()) << c.what;
        }
    }
}

TEST_F(BallOutcome, KickPlaysItsSoundAndAFrameContactAfterTheLineIsSilent) {
    BallScript& b = NewBall();
    b.Shoot(6.f, 0.f, 1.f);
    b.AddForce();
    EXPECT_EQ(LastSound(), BallScript::kKickSound);
    b.isGoal = true;
    b.TrigPlay(Triggerer::kGoalFrame);
    EXPECT_EQ(sk::Device::vibrationCount(), 0);
    EXPECT_EQ(LastSound(), BallScript::kKickSound);
    EXPECT_FALSE(b.isntAut);
}

TEST_F(BallOutcome, KeeperContactStopsThePushesBackAndIsASave) {
    GoalKeeperController& gk = KeeperInGoal(Layout::kGoalLineZ - 0.5f);
    BallScript& b = NewBall();
    b.gk = &gk;
    b.Shoot(6.f, 0.f, 1.f);
    Frames(1);
    b.AddForce();
    auto& body = *b.GetComponent<sk::Rigidbody>();
    int contact = 0;
    while (!b.isntAut && contact < 60) {
        Frames(1);
        ++contact;
    }
    ASSERT_TRUE(b.isntAut) << "the ball never met the keeper";
    Frames(1);  // the push-back impulse acts in the next step
    EXPECT_LT(body.velocity().z, -1.f);
    int frame = contact + 1;
    int savedAt = -1;
    while (!b.reported() && frame < 200) {
        Frames(1);
        ++frame;
        if (savedAt < 0 && !director->misses.empty()) savedAt = frame;
    }
    EXPECT_FALSE(b.isGoal);
    EXPECT_EQ(frame, kMissReportFrames);
    // The save line 0.3 s after the contact, and no off-target line.
    EXPECT_EQ(director->misses, std::vector<int>{BallScript::kTalkSaved});
    EXPECT_EQ(savedAt - contact, 15);
    EXPECT_EQ(director->goals(), 0);
}

// A keeper touch that comes once the ball is over the line says nothing.
TEST_F(BallOutcome, KeeperTouchOverTheLineIsStillAGoalWithNoSaveLine) {
    GoalKeeperController& gk = KeeperInGoal(Layout::kGoalLineZ + 1.f);
    BallScript& b = NewBall();
    b.gk = &gk;
    const Flight f = Kick(b, 6.f, 0.f, 1.f);
    EXPECT_TRUE(b.isntAut);  // it did touch
    EXPECT_TRUE(f.isGoal);
    for (const auto& line : f.lines) EXPECT_NE(line.kind, BallScript::kTalkSaved);
}

// Volume 0, inside the goal short of the back net: a shot below power 8
// loses its forward speed there and drops into the net; 8 flies on.
TEST_F(BallOutcome, WeakShotsDropInTheNetAndPowerEightGoesOn) {
    struct Case {
        float power;
        bool cut;
    };
    for (const Case c : {Case{7.99f, true}, Case{8.f, false}}) {
        BallScript& b = NewBall();
        b.Shoot(c.power, 0.f, 1.f);
        Frames(1);
        b.AddForce();
        auto& body = *b.GetComponent<sk::Rigidbody>();
        // Run to the first step that ends inside the goal past the line volume.
        int frame = 0;
        while (b.transform().position().z < Layout::kGoalLineZ + 1.f && frame < 60) {
            Frames(1);
            ++frame;
        }
        ASSERT_TRUE(b.isGoal) << c.power;
        // At most two more steps bring it into the volume.
        Frames(2);
        if (c.cut) {
            EXPECT_FLOAT_EQ(body.velocity().z, 0.f) << c.power;
            EXPECT_NE(body.velocity().y, 0.f);  // it falls as it was
        } else {
            EXPECT_GT(body.velocity().z, 10.f) << c.power;
        }
    }
}

// Volume 2, at the line and wider than the goal: the keeper stops reaching
// as the ball passes, long before the 1.8 s decision.
TEST_F(BallOutcome, KeeperStopsReachingAsTheBallPassesTheLine) {
    BallScript& b = NewBall();
    b.Shoot(6.f, 5.f, 1.f);
    Frames(1);
    b.AddForce();
    keeperIk->rightWeight = keeperIk->leftWeight = 1;
    int frame = 0;
    while (b.transform().position().z < Layout::kGoalLineZ - 0.3f && frame < 80) {
        Frames(1);
        ++frame;
    }
    EXPECT_EQ(keeperIk->rightWeight, 1);  // still reaching in front of the line
    Frames(3);
    EXPECT_LT(frame + 3, 90);
    EXPECT_EQ(keeperIk->rightWeight, 0);
    EXPECT_EQ(keeperIk->leftWeight, 0);
}

// The net cloth stays still while the ball is away (its capsule is off) and
// moves when a ball goes into the back of it.
TEST_F(BallOutcome, NetReactsOnlyToABallInTheGoal) {
    auto* cloth = goal.root->Find("Nets/BackCloth")->GetComponent<sk::Cloth>();
    ASSERT_NE(cloth, nullptr);
    auto maxMove = [&](const std::vector<sk::Vector3>& from) {
        float m = 0.f;
        for (size_t i = 0; i < from.size(); ++i)
            m = std::max(m, glm::distance(from[i], cloth->vertices()[i]));
        return m;
    };
    BallScript& wide = NewBall();
    auto* capsule = wide.gameObject().GetComponentInChildren<sk::CapsuleCollider>(true);
    wide.Shoot(6.f, 6.f, 1.f);
    Frames(1);
    wide.AddForce();
    Frames(80);
    EXPECT_FALSE(capsule->enabled());  // a wide ball never turns it on before the decision
    Frames(20);
    EXPECT_TRUE(capsule->enabled());  // the decision does

    BallScript& in = NewBall();
    capsule = in.gameObject().GetComponentInChildren<sk::CapsuleCollider>(true);
    EXPECT_FALSE(capsule->enabled());
    const std::vector<sk::Vector3> rest = cloth->vertices();
    const Flight f = Kick(in, 8.f, 0.5f, 1.f);
    ASSERT_TRUE(f.isGoal);
    EXPECT_GT(maxMove(rest), 0.05f);
}

}  // namespace
