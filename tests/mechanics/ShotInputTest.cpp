// Aiming and the power bar through the real input path: scripted pointer
// presses routed by the UI to the HUD's "Shooter/PowerButton", a real camera
// for the aiming ray, the real goal's target area, and the shot handed to the
// ball through the shooter.
#include <cmath>

#include "BallFixture.hpp"
#include "match/HudIO.hpp"
#include "mechanics/PowerButton.hpp"
#include "mechanics/ShooterController.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "scenes/match/HudBuilder.hpp"
#include "scenes/match/TrailPrefabs.hpp"
#include "tools/ShippedScreens.hpp"

namespace {

using Layout = scenes::GoalLayout;

class ShotInput : public BallWorld {
  protected:
    sk::Prefab redTrail = scenes::MakeRedTrailPrefab();
    sk::Prefab emptyTrail = scenes::MakeEmptyTrailPrefab();
    HudIO* hud = nullptr;
    PowerButton* power = nullptr;
    sk::Camera* cam = nullptr;
    ShooterController* shooter = nullptr;
    sk::InputSystem* input = nullptr;

    void Author() override {
        hud = &scenes::BuildMatchHud(*world, ShippedScreens());
        power = hud->gameObject().Find("Shooter/PowerButton")->GetComponent<PowerButton>();
        sk::GameObject& camObj = world->Create("ShootCam");
        camObj.transform().SetPosition({0.f, 1.6f, -4.f});
        camObj.transform().LookAt({0.f, 1.2f, Layout::kGoalLineZ});
        cam = &camObj.AddComponent<sk::Camera>();
        sk::GameObject& spot = world->Create("StartPos");
        spot.transform().SetPosition({0.f, kSpotHeight, 0.f});
        swipe->redTrailPrefab = &redTrail;
        swipe->emptyTrailPrefab = &emptyTrail;
        swipe->shootCam = cam;
        swipe->startPos = &spot;
        swipe->layermask1 = goal.targetAreaMask;
        shooter = &world->Create("Shooter").AddComponent<ShooterController>();
        input = &world->GetSystem<sk::InputSystem>();
        world->GetSystem<sk::EventSystem>();
    }

    void SetUp() override {
        BallWorld::SetUp();
        NewBall();
        OpenShot();
    }

    // What the HUD's start control, the director and the HUD do before a user's kick.
    void OpenShot() {
        hud->matchAwake->SetActive(false);
        swipe->SwitchTrail(true);
        hud->ShootMode();
        power->shooterController = shooter;
        swipe->canShoot = power->canShoot = true;
    }

    // Screen pixel of a point on the target area's face.
    sk::Vector2 Aim(float x, float y) const {
        const sk::Vector3 s = cam->WorldToScreenPoint({x, y, Layout::kGoalLineZ - 0.06f});
        return {s.x, s.y};
    }
    int LiveTrails() const {
        int n = 0;
        for (const auto& o : world->objects())
            if (o && !o->destroyRequested() && (o->name == "RedTrail" || o->name == "EmptyTrail"))
                ++n;
        return n;
    }
    // Presses somewhere on the catcher (not on the goal: no aim) and starts
    // the bar by hand, so the charge counts exactly `frames` frames.
    void ChargeFor(int frames) {
        swipe->canShoot = false;
        input->Press({640.f, 660.f});
        Frames(1);
        power->Pressed();
        Frames(frames);
    }
    void ReleaseNow() {
        input->Release();
        Frames(1);
    }
};

TEST_F(ShotInput, HudWiresThePowerBar) {
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(hud->powerButton.get(), power);
    ASSERT_TRUE(power->powerSliderValue);
    EXPECT_EQ(power->powerSlider.get(), hud->gameObject().Find("Shooter/PowerSlider"));
    EXPECT_LE(power->powerSliderValue->minValue(), PowerButton::kRestPower);
    EXPECT_GE(power->powerSliderValue->maxValue(), PowerButton::kMaxShown);
    EXPECT_TRUE(power->fillColor);
    EXPECT_EQ(power->swipe.get(), swipe);
    EXPECT_EQ(swipe->powerButton.get(), power);
}

// The gain is per frame; the value fired is the one shown plus one gain,
// and the shown value is held at 9.5.
TEST_F(ShotInput, ChargeFramesDecideThePowerFired) {
    struct Case {
        int frames;
        float fired;
    };
    const Case cases[] = {{1, 3.2f},  {2, 3.4f},  {6, 4.2f}, {24, 7.8f},
                          {33, 9.6f}, {34, 9.7f}, {40, 9.7f}};
    for (const Case& c : cases) {
        BallScript& b = NewBall();
        power->SetEnabled(true);
        power->CloseSlider();
        power->canShoot = true;
        ChargeFor(c.frames);
        EXPECT_LE(power->powerSliderValue->value(), PowerButton::kMaxShown);
        ReleaseNow();
        EXPECT_NEAR(b.currentPower, c.fired, 1e-4f) << c.frames << " frames";
        EXPECT_TRUE(power->isShooted);
        EXPECT_FALSE(power->pressed);
        EXPECT_FALSE(power->canShoot);
        EXPECT_FALSE(swipe->canShoot);
    }
}

TEST_F(ShotInput, BandColoursByTheShownValue) {
    struct Case {
        float shown;
        const char* band;
    };
    const Case cases[] = {{3.f, "yellow"}, {3.9f, "yellow"}, {4.f, "green"}, {6.f, "green"},
                          {7.5f, "green"}, {7.6f, "red"},    {9.5f, "red"}};
    for (const Case& c : cases) {
        power->pressed = true;
        power->powerV = c.shown;
        Frames(1);
        EXPECT_FLOAT_EQ(power->powerSliderValue->value(), c.shown);
        const sk::Color want = std::string(c.band) == "red"     ? power->redcol
                               : std::string(c.band) == "green" ? power->greenCol
                                                                : power->yelCol;
        EXPECT_EQ(power->fillColor->color, want) << c.shown;
    }
    power->pressed = false;
    Frames(1);
    EXPECT_FLOAT_EQ(power->powerV, PowerButton::kRestPower);
}

TEST_F(ShotInput, ReleaseFiresOnlyAChargeReleasedOverTheControl) {
    BallScript& b = *ball();
    // No charge: nothing.
    input->Press({640.f, 660.f});
    Frames(2);
    ReleaseNow();
    EXPECT_FALSE(power->isShooted);
    EXPECT_EQ(b.currentPower, 0.f);

    // Charged, but the finger comes up over a speed control lying on the catcher.
    sk::GameObject* oneX = hud->scores->Find("uiObj/TimeScale/1x");
    ASSERT_NE(oneX, nullptr);
    const sk::Vector2 over = oneX->GetComponent<sk::RectTransform>()->canvasRect().center();
    ASSERT_NE(world->GetSystem<sk::EventSystem>().HandlerAt(over), &power->gameObject());
    ChargeFor(3);
    input->Move(over);
    Frames(1);
    ReleaseNow();
    EXPECT_FALSE(power->isShooted);
    EXPECT_TRUE(power->pressed);
    EXPECT_EQ(b.currentPower, 0.f);

    // Switched off (keeping mode): neither charge nor release.
    power->CloseSlider();
    power->SetEnabled(false);
    ChargeFor(5);
    EXPECT_FLOAT_EQ(power->powerV, PowerButton::kRestPower);
    ReleaseNow();
    EXPECT_FALSE(power->isShooted);
    EXPECT_EQ(b.currentPower, 0.f);
}

TEST_F(ShotInput, StillFingerAimsOnceAndTheShotGoesToTheMark) {
    BallScript& b = *ball();
    input->Press(Aim(2.f, 1.5f));
    Frames(1);  // began: a trail at the ball
    ASSERT_TRUE(swipe->currentTrail);
    EXPECT_NEAR(glm::distance(swipe->currentTrail->transform().position(),
                              swipe->startPos->transform().position()),
                0.f, 1e-4f);
    EXPECT_FALSE(swipe->lineDrawed);
    Frames(1);  // held still: aimed
    EXPECT_TRUE(swipe->lineDrawed);
    EXPECT_TRUE(power->pressed);
    EXPECT_TRUE(power->powerSlider->activeSelf());
    EXPECT_NEAR(power->xDir, 2.f, 0.02f);
    EXPECT_NEAR(power->yDir, 1.5f, 0.02f);
    // The trail went to where the ray meets the aiming plane through the ball.
    const sk::Vector3 at = swipe->currentTrail->transform().position();
    EXPECT_NEAR(glm::dot(swipe->objPlane.normal, at), swipe->objPlane.distance, 1e-3f);
    EXPECT_GT(glm::distance(at, swipe->startPos->transform().position()), 0.05f);

    // Moving afterwards changes nothing: one aim per touch.
    input->Move(Aim(-3.f, 0.5f));
    Frames(5);
    EXPECT_NEAR(power->xDir, 2.f, 0.02f);
    EXPECT_EQ(LiveTrails(), 1);

    input->Release();
    Frames(1);
    EXPECT_TRUE(power->isShooted);
    EXPECT_NEAR(b.currentDir, 2.f, 0.02f);
    EXPECT_NEAR(b.currentHeight, 1.5f, 0.02f);
    EXPECT_GT(b.currentPower, PowerButton::kRestPower);
}

TEST_F(ShotInput, AimClosesTwoSecondsLaterAndANewTouchAimsAgain) {
    input->Press(Aim(-1.f, 1.f));
    Frames(2);
    ASSERT_TRUE(swipe->lineDrawed);
    Frames(99);
    EXPECT_TRUE(swipe->lineDrawed);
    Frames(1);  // 2 s after the aim
    EXPECT_FALSE(swipe->lineDrawed);
    EXPECT_FALSE(power->pressed);
    EXPECT_EQ(power->xDir, 0.f);
    EXPECT_FALSE(power->powerSlider->activeSelf());
    Frames(1);
    EXPECT_FALSE(swipe->currentTrail);
    EXPECT_EQ(LiveTrails(), 0);
    // The finger still down: no new aim, and the charge is gone.
    Frames(60);
    EXPECT_FALSE(swipe->lineDrawed);
    EXPECT_FALSE(power->pressed);
    input->Release();
    Frames(1);
    EXPECT_FALSE(power->isShooted);
    // A new touch aims again.
    input->Press(Aim(1.f, 2.f));
    Frames(2);
    EXPECT_TRUE(swipe->lineDrawed);
    EXPECT_TRUE(power->pressed);
    EXPECT_NEAR(power->xDir, 1.f, 0.02f);
}

TEST_F(ShotInput, MovingFingerNeverAimsUntilItStops) {
    sk::Vector2 at = Aim(-3.f, 0.5f);
    input->Press(at);
    for (int i = 0; i < 60; ++i) {
        at.x += 4.f;
        input->Move(at);
        Frames(1);
    }
    EXPECT_FALSE(swipe->lineDrawed);
    EXPECT_FALSE(power->pressed);
    EXPECT_EQ(LiveTrails(), 1);
    Frames(1);  // stopped
    EXPECT_TRUE(swipe->lineDrawed);
    sk::RaycastHit hit;
    ASSERT_TRUE(sk::Physics::Raycast(cam->ScreenPointToRay(at), 100.f, goal.targetAreaMask, &hit));
    EXPECT_NEAR(power->xDir, hit.point.x, 1e-4f);
    EXPECT_NEAR(power->yDir, hit.point.y, 1e-4f);
}

TEST_F(ShotInput, AimOffTheGoalDrawsTheLineButNoBar) {
    input->Press(Aim(0.f, 5.f));  // above the bar, off the target area
    Frames(2);
    EXPECT_TRUE(swipe->lineDrawed);
    EXPECT_GT(glm::distance(swipe->currentTrail->transform().position(),
                            swipe->startPos->transform().position()),
              0.05f);
    EXPECT_FALSE(power->pressed);
    EXPECT_FALSE(power->powerSlider->activeSelf());
    EXPECT_EQ(power->xDir, 0.f);
    EXPECT_EQ(power->yDir, 0.f);
    input->Release();
    Frames(1);
    EXPECT_FALSE(power->isShooted);
}

TEST_F(ShotInput, TouchesIgnoredWhileAimingIsOffOrWithTwoFingers) {
    swipe->canShoot = false;
    input->Press(Aim(0.f, 1.f));
    Frames(3);
    EXPECT_EQ(LiveTrails(), 0);
    input->Release();
    Frames(1);
    swipe->canShoot = true;
    input->TouchDown(1, Aim(0.f, 1.f));
    input->TouchDown(2, Aim(1.f, 1.f));
    Frames(3);
    EXPECT_EQ(LiveTrails(), 0);
    EXPECT_FALSE(swipe->lineDrawed);
    input->TouchUp(1);
    input->TouchUp(2);
    Frames(2);
    // Keeping: the empty trail is made and aims, but nothing charges.
    swipe->SwitchTrail(false);
    power->SetEnabled(false);
    input->Press(Aim(0.f, 1.f));
    Frames(2);
    EXPECT_EQ(LiveTrails(), 1);
    EXPECT_EQ(swipe->currentTrail->name, "EmptyTrail");
    Frames(5);
    EXPECT_FLOAT_EQ(power->powerV, PowerButton::kRestPower);
}

}  // namespace
