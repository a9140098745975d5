#include "scenes/match/HudBuilder.hpp"

#include <memory>
#include <string>

#include "match/HudIO.hpp"
#include "match/HudScreen.hpp"
#include "match/MatchAwake.hpp"
#include "match/MatchScript.hpp"
#include "match/PauseMenu.hpp"
#include "match/ScoreManager.hpp"
#include "match/ShotScreen.hpp"
#include "mechanics/KeeperButs.hpp"
#include "mechanics/PowerButton.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScreenLibrary.hpp"
#include "platform/ui/ScreenLookup.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/match/HudFade.hpp"
#include "scenes/match/HudSprites.hpp"
#include "scenes/match/MatchLayers.hpp"
#include "scenes/match/ShootHint.hpp"

namespace scenes {
namespace {

using sk::GameObject;

static_assert(hud_ui::kKickMarkers.size() == ScoreManager::kMarkers);

std::shared_ptr<sk::AnimatorController> FadeController() {
    auto controller = std::make_shared<sk::AnimatorController>("HUD");
    hud_ui::animator.AddTo(*controller);
    const int layer = controller->AddLayer("Base");
    controller->AddState(layer, "Clear");
    controller->AddState(layer, HudFade::kDarkState);
    controller->AddTransition(layer, "Clear", HudFade::kDarkState).If(hud_ui::kFadeBool);
    controller->AddTransition(layer, HudFade::kDarkState, "Clear").IfNot(hud_ui::kFadeBool);
    return controller;
}

// The KeeperButs reads taps on the goal's three side areas while the keeping
// panel is shown. Its camera, side renderers and materials come from the goal
// and camera builders.
void WireKeeper(GameObject& root, HudIO& hud, MatchScript* director) {
    GameObject& keeper = sk::ScreenObject(root, hud_ui::kKeeper);
    hud.keeperCanvas = keeper;
    auto& taps = keeper.AddComponent<KeeperButs>();
    taps.matchScript = director;
    taps.keeperLayer = layers::kKeeperTapMask;
}

// The score bug, the kick markers, the kick's names and timer, the speeds.
void WireScores(GameObject& root, HudIO& hud) {
    GameObject& scores = sk::ScreenObject(root, hud_ui::kScores);
    hud.scores = scores;
    auto& score = scores.AddComponent<ScoreManager>();
    score.team1ScoreText = sk::ScreenComponent<sk::Text>(root, hud_ui::kScore1);
    score.team2ScoreText = sk::ScreenComponent<sk::Text>(root, hud_ui::kScore2);
    for (int i = 0; i < ScoreManager::kMarkers; ++i)
        score.goalIcon[i] = sk::ScreenComponent<sk::Image>(root, hud_ui::kKickMarkers[i]);
    score.pendingSprite = RingSprite();
    score.goalSprite = DiscSprite();
    score.missSprite = CrossSprite();

    GameObject& uiObj = sk::ScreenObject(root, hud_ui::kUiObj);
    hud.uiObj = uiObj;
    hud.team1Actor = sk::ScreenComponent<sk::Text>(root, hud_ui::kActor1);
    hud.team2Actor = sk::ScreenComponent<sk::Text>(root, hud_ui::kActor2);
    hud.shooterTimerObj = sk::ScreenObject(root, hud_ui::kTimer);
    hud.shooterTimer = sk::ScreenComponent<sk::Text>(root, hud_ui::kTimerSeconds);
    const sk::Ref<HudIO> target = hud;
    for (size_t i = 0; i < hud_ui::kTimeScales.size(); ++i)
        sk::ScreenComponent<sk::Button>(uiObj, hud_ui::kTimeScaleButtons[i])
            .onClick.AddListener([target, value = hud_ui::kTimeScales[i]] {
                if (target) target->TimeScaleVal(value);
            });
}

// The pre-match panel: the line-up behaviour reads its rows itself; its team
// names and flags are those of the score bug, the headers are the HUD's.
void WireMatchAwake(GameObject& root, HudIO& hud) {
    GameObject& panel = sk::ScreenObject(root, hud_ui::kMatchAwake);
    hud.matchAwake = panel;
    hud.team1Image = sk::ScreenComponent<sk::Image>(root, hud_ui::kHeaderFlag1);
    hud.team2Image = sk::ScreenComponent<sk::Image>(root, hud_ui::kHeaderFlag2);
    hud.team1Name = sk::ScreenComponent<sk::Text>(root, hud_ui::kHeaderName1);
    hud.team2Name = sk::ScreenComponent<sk::Text>(root, hud_ui::kHeaderName2);
    hud.matchAwakeButton = sk::ScreenComponent<sk::Button>(root, hud_ui::kStartButton);
    const sk::Ref<HudIO> target = hud;
    hud.matchAwakeButton->onClick.AddListener([target] {
        if (target) target->AwakeMatch();
    });
    MatchAwake& lineUp = panel.AddComponent<MatchAwake>();
    hud.matchAwakeScript = lineUp;
    lineUp.team1Icon = sk::ScreenComponent<sk::Image>(root, hud_ui::kBugFlag1);
    lineUp.team2Icon = sk::ScreenComponent<sk::Image>(root, hud_ui::kBugFlag2);
    lineUp.team1Name = sk::ScreenComponent<sk::Text>(root, hud_ui::kBugName1);
    lineUp.team2Name = sk::ScreenComponent<sk::Text>(root, hud_ui::kBugName2);
}

void WireMatchEnd(GameObject& root, HudIO& hud) {
    hud.matchEnd = sk::ScreenObject(root, hud_ui::kMatchEnd);
    hud.matchEndT = sk::ScreenComponent<sk::Text>(root, hud_ui::kResult);
    const sk::Ref<HudIO> target = hud;
    hud.nextBut = sk::ScreenComponent<sk::Button>(root, hud_ui::kNextButton);
    hud.nextBut->onClick.AddListener([target] {
        if (target) target->NextButton();
    });
    sk::ScreenComponent<sk::Button>(root, hud_ui::kExitButton).onClick.AddListener([target] {
        if (target) target->ExitGame();
    });
}

// Esc's pause panel and F1's controls; leaving is the end panel's exit.
void WirePause(GameObject& root, HudIO& hud) {
    auto& pause = root.AddComponent<PauseMenu>();
    pause.hud = hud;
    pause.pausePanel = sk::ScreenObject(root, hud_ui::kPause);
    pause.helpPanel = sk::ScreenObject(root, hud_ui::kHelp);
    const sk::Ref<PauseMenu> target = pause;
    sk::ScreenComponent<sk::Button>(root, hud_ui::kResumeButton).onClick.AddListener([target] {
        if (target) target->Resume();
    });
    sk::ScreenComponent<sk::Button>(root, hud_ui::kLeaveButton).onClick.AddListener([target] {
        if (target) target->Leave();
    });
}

}  // namespace

PowerButton& WireShotControls(GameObject& root, HudIO& hud, bool isTra) {
    hud.shooterCanvas = sk::ScreenObject(root, shot_ui::kShooter);
    auto& power = sk::ScreenObject(root, shot_ui::kPowerButton).AddComponent<PowerButton>();
    power.redcol = sk::ScreenComponent<sk::Image>(root, shot_ui::kBandRed).color;
    power.greenCol = sk::ScreenComponent<sk::Image>(root, shot_ui::kBandGreen).color;
    power.yelCol = sk::ScreenComponent<sk::Image>(root, shot_ui::kBandYellow).color;
    power.isTra = isTra;
    hud.powerButton = power;

    power.powerSlider = sk::ScreenObject(root, shot_ui::kPowerSlider);
    auto& slider = sk::ScreenComponent<sk::Slider>(root, shot_ui::kPowerSlider);
    slider.SetMinValue(PowerButton::kRestPower);
    slider.SetMaxValue(PowerButton::kMaxShown);
    slider.SetValueWithoutNotify(PowerButton::kRestPower);
    power.powerSliderValue = slider;
    power.fillColor = sk::ScreenComponent<sk::Image>(root, shot_ui::kPowerFill);

    const float range = PowerButton::kMaxShown - PowerButton::kRestPower;
    struct Band {
        const std::string& path;
        float from, to;
    };
    const Band bands[] = {
        {shot_ui::kBandYellow, PowerButton::kRestPower, PowerButton::kYellowBelow},
        {shot_ui::kBandGreen, PowerButton::kYellowBelow, PowerButton::kRedAbove},
        {shot_ui::kBandRed, PowerButton::kRedAbove, PowerButton::kMaxShown},
    };
    for (const Band& b : bands) {
        auto& rt = sk::ScreenComponent<sk::RectTransform>(root, b.path);
        rt.anchorMin.y = (b.from - PowerButton::kRestPower) / range;
        rt.anchorMax.y = (b.to - PowerButton::kRestPower) / range;
    }

    auto& shows = sk::ScreenObject(root, shot_ui::kShootHint).AddComponent<ShootHint>();
    shows.power = power;
    shows.plate = sk::ScreenObject(root, shot_ui::kShootHintPlate);
    return power;
}

HudIO& BuildMatchHud(sk::World& world, const sk::ScreenLibrary& screens, MatchScript* director) {
    world.BeginBuild();
    sk::Canvas& canvas = sk::CreateCanvas(world, "HUD", 10);
    GameObject& root = canvas.gameObject();
    auto& animator = root.AddComponent<sk::Animator>(FadeController());
    auto& hud = root.AddComponent<HudIO>();
    screens.Build(shot_ui::screen, root);
    screens.Build(hud_ui::screen, root);

    WireShotControls(root, hud, false);
    WireKeeper(root, hud, director);
    WireScores(root, hud);
    hud.timeOut = sk::ScreenObject(root, hud_ui::kTimeOut);
    WireMatchAwake(root, hud);
    WireMatchEnd(root, hud);
    WirePause(root, hud);

    auto& fadeImage = sk::ScreenComponent<sk::Image>(root, hud_ui::kFade);
    hud.fadeImage = fadeImage;
    auto& fader = sk::ScreenObject(root, hud_ui::kFade).AddComponent<HudFade>();
    fader.animator = animator;
    fader.image = fadeImage;

    if (director) {
        hud.matchScript = director;
        director->hudIO = hud;
        director->scoreManager = hud.scores->GetComponent<ScoreManager>();
    }
    world.EndBuild();
    return hud;
}

}  // namespace scenes
