/*
 * Runs the goalkeeper through single calls and whole kicks in a small physics world, checking
 * animator states, hand and head weights and the trigger volume groups. A save is built up in
 * order: BallGoingTo gives zone and speed, currentSide the guess, GkFlySave the dive and its
 * volumes, then a volume or a contact settles the hands, and GoCenterPosition clears it all.
 * Weights and volumes mostly change inside the call, while animator states need stepped frames.
 * Later tests choose the side by tap and key through KeeperButs, and the last one bounds how far
 * the pose moves per frame over a full kick.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "PenaltyFixture.hpp"
#include "mechanics/GkTrig.hpp"
#include "mechanics/IKControl.hpp"
#include "mechanics/KeeperButs.hpp"
#include "platform/animation/HumanoidRig.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {

// Order matters in the braces used throughout: right hand, left hand, head. The defaulted equality
// lets one EXPECT_EQ compare all three at once.
struct Weights {
    int right, left, head;
    bool operator==(const Weights&) const = default;
};

// The real keeper template on the line, crouched and ready (the user keeps,
// so the side stays at the centre until a test sets it).
class KeeperTest : public PenaltyWorld {
  protected:
    void SetUp() override {
        PenaltyWorld::SetUp();
        // Set before SetUpKick and GoCenterPosition: with userKicks true, GoCenterPosition draws a
        // random side instead of staying at the centre.
        kick.userKicks = false;
        keeper->SetUpKick(kick);
        keeper->GoCenterPosition();
        Frames(20);
        // A fatal failure here keeps the test body from running. It returns from this function
        // only, though, so a derived SetUp that called it carries on with its own lines.
        ASSERT_EQ(State(), "Ready");
    }
    // Layer 0 holds the stance, dives and saves; the reactions and the line-up pose are read from
    // layers 1 and 3.
    std::string State() const { return keeper->anim->GetCurrentStateName(0); }
    Weights IK() const {
        return {keeper->ikControl->rightWeight, keeper->ikControl->leftWeight,
                keeper->ikControl->headWeigth};
    }
    void SetIK(Weights w) {
        keeper->ikControl->rightWeight = w.right;
        keeper->ikControl->leftWeight = w.left;
        keeper->ikControl->headWeigth = w.head;
    }
    // Frames until the cross-fade into the started state is over.
    void Settle() { Frames(8); }
    // A collider standing in for the ball (or for something else) at the keeper.
    template <class C>
    C& Thing() {
        // Placed high and far behind the goal so that it touches nothing by itself; the tests pass
        // the collider straight to the callbacks. The collider type is what matters: a sphere
        // counts as the ball, a box does not.
        sk::GameObject& o = world->Create("Thing");
        o.transform().SetPosition({0.f, 5.f, 30.f});
        return o.AddComponent<C>();
    }
    GkTrig& Volume(const sk::Ref<sk::GameObject>& group, int trigNum) {
        // A side effect to keep in mind: the group is active after this call, whatever it was
        // before, so an activeSelf check that follows proves nothing about GkFlySave.
        group->SetActive(true);
        for (GkTrig* t : group->GetComponentsInChildren<GkTrig>())
            if (t->trigNum == trigNum) return *t;
        // Not fatal, because a reference must still be returned: the test goes on with the group's
        // first volume and is already marked as failed. The group has to hold at least one volume.
        ADD_FAILURE() << "no volume " << trigNum;
        return *group->GetComponentInChildren<GkTrig>();
    }
};

struct DiveCase {
    // Side 0 is towards world -x, which is the keeper's own right as he faces the spot, 1 is the
    // centre and 2 his left. In the table zones 1 to 4 go with side 0, zones 7 to 10 with side 2,
    // and 0 with the centre.
    int side, zone;
    const char* state;  // after the dive trigger ("Ready": none)
    bool sideOn, midOn;
    Weights weights;  // from (1, 1, 0) before the dive
};

class DiveTable : public KeeperTest, public ::testing::WithParamInterface<DiveCase> {};

TEST_P(DiveTable, SideAndZonePickTheDiveAndTheVolumes) {
    const DiveCase& c = GetParam();
    // Speed 6 is above the slow-ball limit of 4; a slow ball would leave the weights alone and
    // hide what the dive does to them.
    keeper->BallGoingTo(c.zone, 6.f);
    keeper->currentSide = c.side;
    // Hands up and head down, so that both outcomes show: a wrong guess drops the hands to 0, and
    // a keeper staying at the centre for a wide ball raises the head to 1.
    SetIK({1, 1, 0});
    keeper->GkFlySave();
    // Checked before any frame runs: the volumes and weights must change within GkFlySave itself.
    // The state is read only after one frame to take the trigger and eight for the cross-fade.
    EXPECT_EQ(keeper->sideTrigs->activeSelf(), c.sideOn);
    EXPECT_EQ(keeper->midTrigs->activeSelf(), c.midOn);
    EXPECT_EQ(IK(), c.weights);
    Frames(1);
    Settle();
    EXPECT_EQ(State(), c.state);
}

// Must equal the weights set before the dive, since it stands for a dive that leaves them
// untouched.
constexpr Weights kKept{1, 1, 0};
// A right guess picks the clip by zone and switches on the side volumes. A wrong one, such as side
// 0 with zone 7, still dives near and low, but with no volumes and the hands cleared. The centre
// never dives, and has its volumes only for zone 0. Sides -1 and 3 act like 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    Keeper, DiveTable,
    ::testing::Values(DiveCase{0, 1, "DiveFarHighRight", true, false, kKept},
                      DiveCase{0, 2, "DiveFarLowRight", true, false, kKept},
                      DiveCase{0, 3, "SideStepRight", true, false, kKept},
                      DiveCase{0, 4, "DiveNearLowRight", true, false, kKept},
                      DiveCase{-1, 2, "DiveFarLowRight", true, false, kKept},
                      DiveCase{0, 7, "DiveNearLowRight", false, false, {0, 0, 0}},
                      DiveCase{0, 0, "DiveNearLowRight", false, false, {0, 0, 0}},
                      DiveCase{1, 0, "Ready", false, true, kKept},
                      DiveCase{1, 8, "Ready", false, false, {0, 0, 1}},
                      DiveCase{1, 2, "Ready", false, false, {0, 0, 1}},
                      DiveCase{2, 7, "SideStepLeft", true, false, kKept},
                      DiveCase{2, 8, "DiveNearLowLeft", true, false, kKept},
                      DiveCase{2, 9, "DiveFarHighLeft", true, false, kKept},
                      DiveCase{2, 10, "DiveFarLowLeft", true, false, kKept},
                      DiveCase{3, 9, "DiveFarHighLeft", true, false, kKept},
                      DiveCase{2, 3, "DiveNearLowLeft", false, false, {0, 0, 0}},
                      DiveCase{2, 0, "DiveNearLowLeft", false, false, {0, 0, 0}}));

struct SaveCase {
    // Save numbers run from 11 to 19; the table also tries 0, 10 and 20, just outside or far from
    // that range.
    int flynum;
    const char* state;  // "Ready": no save clip
    Weights weights;    // from (0, 0, 0)
};

class SaveStartTable : public KeeperTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveStartTable, NumberPicksTheSaveAndTheHands) {
    const SaveCase& c = GetParam();
    keeper->BallGoingTo(0, 6.f);
    // From all zeros, each weight that the number raises can be seen.
    SetIK({0, 0, 0});
    keeper->GkFlyNum(c.flynum);
    // Holds for the numbers outside the range too: 20 marks the save and is stored in midNum, yet
    // moves no hand and starts no clip.
    EXPECT_TRUE(keeper->saved);
    EXPECT_EQ(keeper->midNum, c.flynum);
    EXPECT_EQ(IK(), c.weights);
    Frames(1);
    Settle();
    EXPECT_EQ(State(), c.state);
}

// The numbers form three rows of three, each going right hand, both hands, left hand: 11, 14 and
// 17 give {1, 0, 1}, while 13, 16 and 19 give {0, 1, 1}. The middle row raises the hands without a
// clip; for 14 and 16 the clip comes with the contact.
INSTANTIATE_TEST_SUITE_P(
    Keeper, SaveStartTable,
    ::testing::Values(SaveCase{11, "ReachHighRight", {1, 0, 1}}, SaveCase{12, "Jump", {1, 1, 1}},
                      SaveCase{13, "ReachHighLeft", {0, 1, 1}}, SaveCase{14, "Ready", {1, 0, 1}},
                      SaveCase{15, "Ready", {1, 1, 1}}, SaveCase{16, "Ready", {0, 1, 1}},
                      SaveCase{17, "DiveNearLowRight", {1, 0, 1}},
                      SaveCase{18, "TwoHandedCatch", {1, 1, 1}},
                      SaveCase{19, "DiveNearLowLeft", {0, 1, 1}}, SaveCase{0, "Ready", {0, 0, 0}},
                      SaveCase{10, "Ready", {0, 0, 0}}, SaveCase{20, "Ready", {0, 0, 0}}));

TEST_F(KeeperTest, TheFirstVolumeEnteredDecidesTheSave) {
    keeper->BallGoingTo(0, 6.f);
    keeper->currentSide = 1;
    keeper->GkFlySave();
    auto& ball = Thing<sk::SphereCollider>();
    // 11 sets the right hand. Had 19 or 16 been taken afterwards, midNum would differ and the
    // weights would read {0, 1, 1}.
    Volume(keeper->midTrigs, 11).OnTriggerEnter(ball);
    Volume(keeper->midTrigs, 19).OnTriggerEnter(ball);
    Volume(keeper->midTrigs, 16).OnTriggerEnter(ball);
    EXPECT_EQ(keeper->midNum, 11);
    EXPECT_EQ(IK(), (Weights{1, 0, 1}));
    Frames(1);
    Settle();
    EXPECT_EQ(State(), "ReachHighRight");
}

TEST_F(KeeperTest, ASlowBallLeavesTheWeightsButLookingForwardStillClearsTheHands) {
    keeper->BallGoingTo(0, 2.f);
    EXPECT_FALSE(keeper->slowBall);  // the centre is never slow
    keeper->BallGoingTo(8, 4.f);
    EXPECT_FALSE(keeper->slowBall);  // 4 is not below 4
    keeper->BallGoingTo(8, 3.99f);
    ASSERT_TRUE(keeper->slowBall);
    // For a ball at normal speed, 18 would turn these zeros into {1, 1, 1}; here neither it nor
    // ArmsWeight may.
    SetIK({0, 0, 0});
    keeper->GkFlyNum(18);
    EXPECT_EQ(IK(), (Weights{0, 0, 0}));
    keeper->ArmsWeight(1, 1, 1);
    EXPECT_EQ(IK(), (Weights{0, 0, 0}));
    // LookForward normally ends at {0, 0, 1}. With a slow ball the hands still drop and the look
    // target still changes, but the head is not raised.
    SetIK({1, 1, 0});
    keeper->LookForward();
    EXPECT_EQ(IK(), (Weights{0, 0, 0}));
    EXPECT_EQ(keeper->ikControl->lookObj.get(), keeper->ikControl->lookForward.get());
}

TEST_F(KeeperTest, AVolumeBelowMinusOneJumpsOnlyForInnerHighZones) {
    struct Case {
        int side, zone;
        const char* state;
    };
    // Only zones 3 and 7, whose dives are side steps, turn into a jump. In the other four cases
    // the dive already under way must play on, though the hands go out all the same.
    for (const Case& c : {Case{0, 3, "SideJumpRight"}, Case{2, 7, "SideJumpLeft"},
                          Case{0, 1, "DiveFarHighRight"}, Case{2, 8, "DiveNearLowLeft"},
                          Case{0, 4, "DiveNearLowRight"}, Case{2, 10, "DiveFarLowLeft"}}) {
        SCOPED_TRACE(c.zone);
        // Each pass starts from the line again, with 20 frames to get back to the ready stance, or
        // the previous dive would decide the state.
        keeper->GoCenterPosition();
        Frames(20);
        keeper->BallGoingTo(c.zone, 6.f);
        keeper->currentSide = c.side;
        keeper->GkFlySave();
        // Lets the dive begin (0.1 s) before the volume is entered, so the jump request arrives in
        // the middle of it.
        Frames(5);
        SetIK({0, 0, 0});
        Volume(keeper->sideTrigs, -2).OnTriggerEnter(Thing<sk::SphereCollider>());
        EXPECT_EQ(IK(), (Weights{1, 1, 1}));
        // Unlike a numbered save, a negative volume moves the hands without marking the ball as
        // saved.
        EXPECT_FALSE(keeper->saved);
        Frames(1);
        Settle();
        EXPECT_EQ(State(), c.state);
    }
    // A jump asked for during a far dive is not left waiting for the next kick.
    keeper->GoCenterPosition();
    // 1.2 s is time enough for a jump request left over from the zone 10 dive to fire out of the
    // ready state and show up here.
    Frames(60);
    EXPECT_EQ(State(), "Ready");
}

TEST_F(KeeperTest, MinusOneSendsBothHandsAndTheHead) {
    keeper->BallGoingTo(2, 6.f);
    keeper->currentSide = 0;
    keeper->GkFlySave();
    // The dive would otherwise leave its own weights, and the volume's effect could not be told
    // apart.
    SetIK({0, 0, 0});
    Volume(keeper->sideTrigs, -1).OnTriggerEnter(Thing<sk::SphereCollider>());
    EXPECT_EQ(IK(), (Weights{1, 1, 1}));
    EXPECT_FALSE(keeper->saved);
}

TEST_F(KeeperTest, VolumesAndContactsIgnoreAnythingButTheBall) {
    keeper->BallGoingTo(0, 6.f);
    keeper->currentSide = 1;
    keeper->GkFlySave();
    auto& box = Thing<sk::BoxCollider>();
    Volume(keeper->midTrigs, 18).OnTriggerEnter(box);
    EXPECT_FALSE(keeper->saved);
    sk::Collision hit;
    hit.collider = &box;
    keeper->OnCollisionEnter(hit);
    // A contact with the ball switches this group off, so its staying on shows that the box was
    // ignored.
    EXPECT_TRUE(keeper->midTrigs->activeSelf());
}

TEST_F(KeeperTest, ACentreContactStartsTheFollowUpAndLooksForwardLater) {
    // 14 and 16 had no clip of their own, so the contact starts one; 18 is already in its catch
    // and stays there.
    for (auto [flynum, state] : {std::pair{16, "SmotherLeft"}, std::pair{14, "SmotherRight"},
                                 std::pair{18, "TwoHandedCatch"}}) {
        SCOPED_TRACE(flynum);
        // Also clears the saved mark and the volumes left by the pass before.
        keeper->GoCenterPosition();
        Frames(20);
        keeper->BallGoingTo(0, 6.f);
        keeper->currentSide = 1;
        keeper->GkFlySave();
        keeper->GkFlyNum(flynum);
        sk::Collision hit;
        hit.collider = &Thing<sk::SphereCollider>();
        keeper->OnCollisionEnter(hit);
        EXPECT_FALSE(keeper->midTrigs->activeSelf());
        // The hands must not drop at the contact itself, unlike after a side dive, where they do
        // so at once.
        EXPECT_NE(IK().right + IK().left, 0);  // still reaching
        Frames(1);
        Settle();
        EXPECT_EQ(State(), state);
        // 1 + 8 + 21 = 30 frames of 0.02 s make the 0.6 s.
        Frames(21);  // 0.6 s after the contact in all
        EXPECT_EQ(IK(), (Weights{0, 0, 1}));
        EXPECT_EQ(keeper->ikControl->lookObj.get(), keeper->ikControl->lookForward.get());
    }
}

TEST_F(KeeperTest, ASideContactSwitchesTheVolumesOffAndLooksForwardAtOnce) {
    keeper->BallGoingTo(9, 6.f);
    keeper->currentSide = 2;
    keeper->GkFlySave();
    // All three raised first, so the drop of both hands shows. No frame runs between the contact
    // and the checks, which is what makes it "at once".
    keeper->ArmsWeight(1, 1, 1);
    sk::Collision hit;
    hit.collider = &Thing<sk::SphereCollider>();
    keeper->OnCollisionEnter(hit);
    EXPECT_FALSE(keeper->sideTrigs->activeSelf());
    EXPECT_EQ(IK(), (Weights{0, 0, 1}));
}

TEST_F(KeeperTest, TheLineResetsTheKickAndTheComputerGuessesEachSideAThirdOfTheTime) {
    // Dirties the state on purpose: a save marked here and the side volumes switched on next give
    // the reset something to clear.
    keeper->GkFlyNum(11);
    keeper->sideTrigs->SetActive(true);
    keeper->GoWaitPosition();
    EXPECT_EQ(keeper->transform().position(), kKeeperWait);
    EXPECT_EQ(IK(), (Weights{0, 0, 0}));
    // Anything but 1, so that the return to the centre is a real change.
    keeper->currentSide = 2;
    keeper->GoCenterPosition();  // the user keeps: the centre until a tap
    EXPECT_EQ(keeper->currentSide, 1);
    EXPECT_FALSE(keeper->saved);
    EXPECT_FALSE(keeper->sideTrigs->activeSelf());
    EXPECT_FALSE(keeper->midTrigs->activeSelf());
    EXPECT_EQ(keeper->transform().position(), kKeeperSpot);
    EXPECT_EQ(IK(), (Weights{0, 0, 1}));

    // Now the computer keeps, and each GoCenterPosition draws a side.
    kick.userKicks = true;
    keeper->SetUpKick(kick);
    int count[3] = {};
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        keeper->GoCenterPosition();
        // Fatal checks, because the side is used as an index into count on the next line but one.
        ASSERT_GE(keeper->currentSide, 0);
        ASSERT_LE(keeper->currentSide, 2);
        ++count[keeper->currentSide];
    }
    // A fair draw has mean 1000 and standard deviation sqrt(3000 * 1/3 * 2/3), about 25.8, which
    // is where the 3.5 comes from: 90 / 25.8.
    for (int c : count) EXPECT_NEAR(c, kDraws / 3, 90);  // about 3.5 standard deviations
}

TEST_F(KeeperTest, ReactionsPlayOnTheirLayerWhichGoesBackToZeroWhenTheyEnd) {
    int sad = 0;
    for (int i = 0; i < 40; ++i) {
        // Even passes are goals, which make the keeper sad, and odd ones make him happy: 20 of
        // each.
        const bool goal = i % 2 == 0;
        keeper->ikControl->headWeigth = 1;
        keeper->ShootFinalization(goal);
        EXPECT_EQ(keeper->anim->GetLayerWeight(1), 1.f);
        EXPECT_EQ(IK(), (Weights{0, 0, 0}));
        Frames(20);
        const std::string reaction = keeper->anim->GetCurrentStateName(1);
        // rfind with position 0 matches only at the start, so this tests the prefix and accepts
        // either numbered variant.
        EXPECT_EQ(reaction.rfind(goal ? "Sad" : "Happy", 0), 0u) << reaction;
        sad += reaction == "Sad0";
        // Capped at 200 frames (4 s), so a layer that never fades fails the check below instead of
        // hanging the test.
        for (int f = 0; f < 200 && keeper->anim->GetLayerWeight(1) > 0.f; ++f) Frames(1);
        EXPECT_EQ(keeper->anim->GetLayerWeight(1), 0.f);
        EXPECT_EQ(keeper->anim->GetCurrentStateName(1), "Empty");
    }
    // Counts Sad0 over the 20 goals, so 3 to 17 pass. A fair choice between two would fall outside
    // that about 4 times in 10,000.
    EXPECT_GT(sad, 2);  // both of the two reactions of each kind come up
    EXPECT_LT(sad, 18);
}

TEST_F(KeeperTest, LineUpPoseUsesLayerThree) {
    keeper->BeforeAnim(1);
    // The layer may take up to 15 frames to come up, but has to be gone one frame after it is
    // switched off.
    Frames(15);
    EXPECT_EQ(keeper->anim->GetLayerWeight(3), 1.f);
    EXPECT_EQ(keeper->anim->GetCurrentStateName(3), "LineUp");
    keeper->BeforeAnim(0);
    Frames(1);
    EXPECT_EQ(keeper->anim->GetLayerWeight(3), 0.f);
}

// The user's keeping controls over the real goal's tap areas, seen from
// behind the spot.
class KeeperButsTest : public KeeperTest {
  protected:
    // Both pointers refer to components owned by the world and are valid only until TearDown
    // destroys it.
    KeeperButs* buts = nullptr;
    sk::Camera* camera = nullptr;

    void SetUp() override {
        KeeperTest::SetUp();
        sk::GameObject& cam = world->Create("Camera");
        cam.transform().SetPosition({0.f, 1.6f, -3.f});
        cam.transform().LookAt({0.f, 1.2f, 11.f});
        camera = &cam.AddComponent<sk::Camera>();
        world->BeginBuild();
        sk::GameObject& panel = world->Create("KeeperPanel");
        // Hidden before the component is added, and shown by each test itself, so the references
        // below are filled in before the controls first appear.
        panel.SetActive(false);
        buts = &panel.AddComponent<KeeperButs>();
        buts->matchScript = director;
        buts->cam = camera;
        buts->keeperLayer = goal.keeperTapMask;
        buts->sideMesh = goal.tapAreaRenderers;
        buts->selMat = goal.tapSelectedMaterial;
        buts->notSelMat = goal.tapIdleMaterial;
        world->EndBuild();
        Frames(2);  // the tap areas join the physics
    }
    bool Selected(int side) const {
        // Compares the shared material itself, so a renderer given its own copy would not count as
        // selected.
        return goal.tapAreaRenderers[side]->sharedMaterial() == goal.tapSelectedMaterial;
    }
    void Tap(const sk::Vector3& worldPoint) {
        // Projected through the current camera, so tests can name points on the goal in metres.
        // Press and release get a frame each, so the controls see both.
        const sk::Vector3 s = camera->WorldToScreenPoint(worldPoint);
        auto& input = world->GetSystem<sk::InputSystem>();
        input.Press({s.x, s.y});
        Frames(1);
        input.Release();
        Frames(1);
    }
};

TEST_F(KeeperButsTest, ShowingTheControlsHighlightsTheCentreWithoutTellingTheDirector) {
    // Differs from the highlighted centre, so a write to the keeper's side would be noticed.
    keeper->currentSide = 2;
    buts->gameObject().SetActive(true);
    EXPECT_EQ(buts->lastSide, 1);
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(keeper->currentSide, 2);
}

TEST_F(KeeperButsTest, TapsChooseTheSideAndHidingClearsTheHighlight) {
    buts->gameObject().SetActive(true);
    Tap({-2.6f, 1.2f, 10.9f});
    EXPECT_EQ(keeper->currentSide, 0);
    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Selected(1));
    Tap({2.6f, 0.8f, 10.9f});
    EXPECT_EQ(keeper->currentSide, 2);
    EXPECT_TRUE(Selected(2));
    EXPECT_FALSE(Selected(0));

    // currentSide is changed behind the controls' back: they still hold 2, so a tap in area 2 must
    // not write it again, and the 1 survives.
    keeper->currentSide = 1;  // a tap on the chosen side changes nothing
    Tap({2.4f, 1.5f, 10.9f});
    EXPECT_EQ(keeper->currentSide, 1);
    Tap({0.f, 6.f, 10.9f});  // over the bar: no area
    EXPECT_EQ(keeper->currentSide, 1);
    EXPECT_TRUE(Selected(2));

    // Likewise set by hand, so that the centre tap has to move it from 0 to 1.
    keeper->currentSide = 0;
    Tap({0.f, 1.f, 10.9f});
    EXPECT_EQ(keeper->currentSide, 1);
    EXPECT_TRUE(Selected(1));
    buts->gameObject().SetActive(false);
    for (int side = 0; side < 3; ++side) EXPECT_FALSE(Selected(side));
}

// The keyboard's three sides follow the screen: Left or 1 the area shown on the left, Down or 2
// the centre, Right or 3 the area on the right, whichever way the camera looks at the goal.
TEST_F(KeeperButsTest, KeysChooseTheSideTheScreenShowsThere) {
    using sk::KeyCode;
    struct Case {
        KeyCode key;
        int fromTheSpot;  // camera behind the spot: world -x on the screen's left
        int fromTheGoal;  // camera behind the goal, looking back: world -x on the right
    };
    const Case cases[] = {
        {KeyCode::Left, 0, 2},   {KeyCode::Digit1, 0, 2}, {KeyCode::Down, 1, 1},
        {KeyCode::Digit2, 1, 1}, {KeyCode::Right, 2, 0},  {KeyCode::Digit3, 2, 0},
    };
    buts->gameObject().SetActive(true);
    auto& input = world->GetSystem<sk::InputSystem>();
    // The order matters: the camera is moved behind the goal for the second pass and never moved
    // back.
    for (bool behindGoal : {false, true}) {
        if (behindGoal) {
            camera->transform().SetPosition({0.f, 1.6f, 16.f});
            camera->transform().LookAt({0.f, 1.2f, 0.f});
        }
        for (const Case& c : cases) {
            // Adding 100 tells the passes behind the goal apart in a failure message.
            SCOPED_TRACE(static_cast<int>(c.key) + (behindGoal ? 100 : 0));
            // From another side first, so every key has a change to make.
            buts->SelectSide(c.key == KeyCode::Down || c.key == KeyCode::Digit2 ? 0 : 1);
            input.PressKey(c.key);
            Frames(1);
            // Left, for instance, gives side 0 from the spot and side 2 from behind the goal,
            // since the areas swap places on the screen.
            const int expected = behindGoal ? c.fromTheGoal : c.fromTheSpot;
            EXPECT_EQ(keeper->currentSide, expected);
            EXPECT_TRUE(Selected(expected));
        }
    }
}

// A paused match (time scale 0, the pause panel over the goal) takes no side from the keys.
TEST_F(KeeperButsTest, KeysChooseNothingWhileTheMatchIsPaused) {
    buts->gameObject().SetActive(true);
    buts->SelectSide(1);
    auto& input = world->GetSystem<sk::InputSystem>();
    // The world is still stepped while paused, so the key presses do reach the controls and have
    // to be refused there. The scale is global, not part of the world.
    sk::Time::timeScale = 0.f;
    for (sk::KeyCode key : {sk::KeyCode::Left, sk::KeyCode::Digit3}) {
        input.PressKey(key);
        Frames(1);
        EXPECT_EQ(keeper->currentSide, 1);
        EXPECT_TRUE(Selected(1));
    }
    // The same key now works, which shows that the pause was what blocked it and not the setup.
    sk::Time::timeScale = 1.f;
    input.PressKey(sk::KeyCode::Left);
    Frames(1);
    EXPECT_EQ(keeper->currentSide, 0);
}

}  // namespace

namespace {

// The keeper's pose, joint by joint: local rotations, and the hips' place in the figure.
struct Pose {
    std::array<sk::Quaternion, sk::kHumanoidJointCount> joints{};
    sk::Vector3 hips{0.f};
};

Pose PoseOf(const sk::GameObject& keeper) {
    Pose p;
    for (int i = 0; i < sk::kHumanoidJointCount; ++i) {
        const sk::Transform* t =
            keeper.transform().Find(sk::HumanoidRig::Path(static_cast<sk::HumanoidJoint>(i)));
        if (!t) continue;
        p.joints[i] = t->localRotation();
        // Joint 0 is the hips, the only joint whose position is kept; the rest are compared by
        // rotation alone.
        if (i == 0) p.hips = t->localPosition();
    }
    return p;
}

// Degrees the joint that turned most turned between two poses.
float LargestTurn(const Pose& a, const Pose& b) {
    float most = 0.f;
    for (int i = 0; i < sk::kHumanoidJointCount; ++i) {
        // q and -q are the same rotation, hence the abs. Rounding can push the dot product of two
        // unit quaternions slightly over 1, where acos would give NaN, hence the min.
        const float cosHalf = std::min(1.f, std::abs(glm::dot(a.joints[i], b.joints[i])));
        // The dot product is the cosine of half the angle between them: 0.924 gives acos of about
        // 22.5 degrees, so a turn of 45.
        most = std::max(most, glm::degrees(2.f * std::acos(cosHalf)));
    }
    return most;
}

// Built on PenaltyWorld directly, as PrepareKick sets up the ball, shooter and keeper for each
// case.
class KeeperMotion : public PenaltyWorld {};

// A kick the keeper saves (hands to the ball, then letting go as it falls) or lets in, through
// the dive, the ball's report and the reaction, until the keeper stands again: no joint turns
// further in one frame than a quick limb does (a hand that let go of the ball in one frame
// turned the forearm 87 degrees), and the body does not jump inside the figure.
TEST_F(KeeperMotion, FromTheDiveBackToStandingThePoseMovesByABoundedAmountEachFrame) {
    // Over 0.02 s this allows 2250 degrees per second, and the hips limit below allows 7.5 m/s.
    constexpr float kMostDegreesPerFrame = 45.f;  // in one 0.02 s frame
    constexpr float kMostHipsMetresPerFrame = 0.15f;
    struct Case {
        const char* name;
        float aimX, aimY;
        // The keeper's guess: aims at negative x match side 0, so the last two cases send him the
        // wrong way and expect a goal.
        int side;
        bool goal;
    };
    const Case cases[] = {
        {"far high, saved", -2.65f, 1.85f, 0, false},
        {"far low, saved", -2.65f, 0.4f, 0, false},
        {"near high, saved", -1.1f, 1.85f, 0, false},
        {"far high left, saved", 2.65f, 1.85f, 2, false},
        {"far high, wrong side", -2.65f, 1.85f, 2, true},
        {"near low, wrong side", -1.1f, 0.4f, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Waits for the reaction of the case before to end, then replaces the ball and the
        // shooter.
        ShooterController& s = PrepareKick(true);
        // Has to come after PrepareKick, whose GoCenterPosition draws a random side when the user
        // shoots.
        keeper->currentSide = c.side;
        s.Shoot(6.f, c.aimX, c.aimY);
        // Taken before the first step, so the first frame of the kick is measured too.
        Pose last = PoseOf(keeper->gameObject());
        float mostTurn = 0.f, mostMove = 0.f;
        bool reacted = false;
        for (int f = 0; f < 500; ++f) {
            Frames(1);
            const Pose now = PoseOf(keeper->gameObject());
            mostTurn = std::max(mostTurn, LargestTurn(last, now));
            mostMove = std::max(mostMove, glm::length(now.hips - last.hips));
            last = now;
            // Latched because the reaction layer is also at 0 before the reaction starts; without
            // it the loop would stop on its first frame.
            reacted = reacted || keeper->anim->GetLayerWeight(1) > 0.f;
            if (reacted && keeper->anim->GetLayerWeight(1) == 0.f) break;  // standing again
        }
        // Fails when the 500 frames (10 s) pass without a reaction, in which case the pose limits
        // would not have covered the whole way back.
        EXPECT_TRUE(reacted);
        EXPECT_EQ(keeper->anim->GetLayerWeight(1), 0.f) << "the reaction ends";
        // Makes sure that the kick ended as its case says, so the limits were measured over the
        // intended save or goal.
        EXPECT_EQ(ball->isGoal, c.goal);
        EXPECT_LE(mostTurn, kMostDegreesPerFrame);
        EXPECT_LE(mostMove, kMostHipsMetresPerFrame);
    }
}

}  // namespace
