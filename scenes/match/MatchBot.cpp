#include "scenes/match/MatchBot.hpp"

#include <algorithm>

#include "match/HudIO.hpp"
#include "match/HudScreen.hpp"
#include "match/MatchScript.hpp"
#include "mechanics/BallScript.hpp"
#include "mechanics/KeeperButs.hpp"
#include "mechanics/PowerButton.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/core/Fnv1a.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/services/Device.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/match/GoalBuilder.hpp"
#include "scenes/match/KickWatch.hpp"
#include "state/GameManager.hpp"
#include "state/MatchResult.hpp"

namespace {

// Where the bot aims: inside the goal mouth, a ball's width in from the
// frame (m, world x and height on the goal line).
constexpr float kAimHalfWidth = scenes::GoalLayout::kHalfWidth - 0.3f;
constexpr float kAimLow = 0.2f;
constexpr float kAimHigh = scenes::GoalLayout::kHeight - 0.25f;
// Shown bar values at which the bot lets go, per band. The shot fires one
// gain above the value shown when the release lands, so every range stays
// a gain inside its band.
struct Band {
    float lo, hi;
};
constexpr Band kGreenRelease{PowerButton::kYellowBelow, PowerButton::kRedAbove - 0.4f};
constexpr Band kYellowRelease{PowerButton::kRestPower, PowerButton::kYellowBelow - 0.4f};
constexpr Band kRedRelease{PowerButton::kRedAbove + 0.2f, PowerButton::kMaxShown};
// Frames a UiDriver click needs to land (press, then release).
constexpr int kClickFrames = 2;

std::string PathOf(const sk::GameObject& o) {
    std::string path = o.name;
    for (const sk::Transform* t = o.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

bool Shown(const sk::Ref<sk::GameObject>& panel) {
    return panel && panel->activeInHierarchy();
}

}  // namespace

const char* MatchBot::Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Goal:
            return "goal";
        case Outcome::Saved:
            return "saved";
        case Outcome::Post:
            return "post";
        case Outcome::Wide:
            return "wide";
        case Outcome::Timeout:
            return "timeout";
    }
    return "wide";
}

std::string MatchBot::Line(const Kick& k) {
    return "kick " + std::to_string(k.number) + (k.team1 ? " team1 " : " team2 ") +
           Name(k.outcome) + " " + std::to_string(k.team1Goals) + "-" +
           std::to_string(k.team2Goals);
}

std::string MatchBot::HashLine(const std::vector<Kick>& kicks, int team1Goals, int team2Goals) {
    sk::Fnv1a hash;
    for (const Kick& k : kicks) {
        hash.AddBytes(k.number);
        hash.AddBytes(k.team1);
        hash.AddBytes(k.outcome);
        hash.AddBytes(k.team1Goals);
        hash.AddBytes(k.team2Goals);
        for (int axis = 0; axis < 3; ++axis) hash.AddBytes(k.ball[axis]);
    }
    hash.AddBytes(team1Goals);
    hash.AddBytes(team2Goals);
    return "hash " + hash.Hex();
}

sk::InputSystem& MatchBot::Input() {
    return gameObject().world()->GetSystem<sk::InputSystem>();
}

void MatchBot::Reset() {
    rng_.seed(seed);
    ball_.reset();
    watch_.reset();
    kicks_.clear();
    logged_ = 0;
    step_ = Step::Idle;
    stepFrames_ = 0;
    speedSet_ = started_ = actedOnBall_ = resultLogged_ = finished_ = false;
    sinceResult_ = 0.f;
}

void MatchBot::LateUpdate() {
    MatchScript* director = sk::FindObjectOfType<MatchScript>();
    if (!director) return;
    if (director_.get() != director) {
        director_ = director;
        Reset();
    }
    if (finished_) return;
    WatchBall(*director);
    LogKicks(*director);
    if (director->matchFinished) {
        LogResult(*director);
        return;
    }
    ++stepFrames_;
    switch (step_) {
        case Step::Clicking:
            if (stepFrames_ >= kClickFrames) step_ = Step::Idle;
            return;
        case Step::Tapping:
            Input().Release();
            step_ = Step::Idle;
            return;
        case Step::Aiming:
            PlayShot(*director);
            return;
        case Step::Idle:
            break;
    }
    PlayPreMatch(*director);
    if (step_ != Step::Idle || actedOnBall_ || IdleOnThisKick()) return;
    if (director->whichTeamUse)
        PlayShot(*director);
    else
        PlayKeeper(*director);
}

bool MatchBot::IdleOnThisKick() const {
    return std::find(idleKicks.begin(), idleKicks.end(), ballKickNumber_) != idleKicks.end();
}

void MatchBot::WatchBall(MatchScript& director) {
    BallScript* ball = director.currentBall();
    if (!ball || ball == ball_.get()) return;
    ball_ = ball;
    watch_ = &ball->gameObject().AddComponent<KickWatch>();
    ballKickNumber_ = director.kicksTaken() + 1;
    actedOnBall_ = false;
    if (step_ == Step::Aiming) Input().Release();
    step_ = Step::Idle;
}

void MatchBot::LogKicks(MatchScript& director) {
    while (logged_ < director.kicksTaken()) {
        Kick k;
        k.number = ++logged_;
        k.team1 = director.whichTeamUse;
        k.team1Goals = director.team1Goals();
        k.team2Goals = director.team2Goals();
        if (ball_) k.ball = ball_->transform().position();
        const Kick before = kicks_.empty() ? Kick{} : kicks_.back();
        const bool scored =
            k.team1 ? k.team1Goals > before.team1Goals : k.team2Goals > before.team2Goals;
        if (scored)
            k.outcome = Outcome::Goal;
        else if (!ball_ || !ball_->reported())
            k.outcome = Outcome::Timeout;
        else if (watch_ && watch_->keeperTouched)
            k.outcome = Outcome::Saved;
        else if (watch_ && watch_->frameTouched)
            k.outcome = Outcome::Post;
        else
            k.outcome = Outcome::Wide;
        kicks_.push_back(k);
        if (print) print(Line(k));
    }
}

void MatchBot::LogResult(MatchScript& director) {
    if (!resultLogged_) {
        resultLogged_ = true;
        const GameManager* gm = GameManager::manager.get();
        const bool won = gm ? gm->matchResult == MatchResult::kWon
                            : director.team1Goals() > director.team2Goals();
        if (print)
            print(std::string("result ") + (won ? "win " : "lose ") +
                  std::to_string(director.team1Goals()) + "-" +
                  std::to_string(director.team2Goals()) + " kicks " +
                  std::to_string(director.kicksTaken()));
        if (print) print(HashLine(kicks_, director.team1Goals(), director.team2Goals()));
    }
    sinceResult_ += sk::Time::deltaTime;
    const HudIO* hud = director.hudIO.get();
    if ((hud && Shown(hud->matchEnd)) || sinceResult_ > kEndPanelTimeout) {
        finished_ = true;
        if (quitWhenDone) sk::Device::Quit();
    }
}

bool MatchBot::Click(const sk::GameObject* control) {
    if (!control || !sk::UiDriver(*gameObject().world()).Click(PathOf(*control))) return false;
    step_ = Step::Clicking;
    stepFrames_ = 0;
    return true;
}

void MatchBot::PlayPreMatch(MatchScript& director) {
    HudIO* hud = director.hudIO.get();
    if (!hud) return;
    if (!speedSet_ && hud->uiObj) {
        const sk::GameObject* control = hud->uiObj->Find(hud_ui::kTimeScaleButtons.at(speed - 1));
        if (control && control->activeInHierarchy() && Click(control)) speedSet_ = true;
        if (step_ != Step::Idle) return;
    }
    if (!started_ && Shown(hud->matchAwake) && hud->matchAwakeButton &&
        Click(&hud->matchAwakeButton->gameObject()))
        started_ = true;
}

void MatchBot::PlayShot(MatchScript& director) {
    HudIO* hud = director.hudIO.get();
    SwipeTrail* swipe = director.swipeTrail.get();
    PowerButton* power = hud ? hud->powerButton.get() : nullptr;
    if (!swipe || !power || !swipe->shootCam) return;
    auto& input = Input();

    if (step_ == Step::Idle) {
        // The shooting controls are open and nothing is aimed yet.
        if (!Shown(hud->shooterCanvas) || !power->enabled() || !power->canShoot ||
            !swipe->canShoot || swipe->lineDrawed)
            return;
        std::uniform_real_distribution<float> x(-kAimHalfWidth, kAimHalfWidth);
        std::uniform_real_distribution<float> y(kAimLow, kAimHigh);
        const sk::Vector3 aim{x(rng_), y(rng_), scenes::GoalLayout::kGoalLineZ};
        const float band = std::uniform_real_distribution<float>(0.f, 1.f)(rng_);
        const Band release = band < kGreenShare                                ? kGreenRelease
                             : band < kGreenShare + (1.f - kGreenShare) * 0.5f ? kYellowRelease
                                                                               : kRedRelease;
        shot_.Press(input, *swipe->shootCam, aim,
                    std::uniform_real_distribution<float>(release.lo, release.hi)(rng_));
        step_ = Step::Aiming;
        stepFrames_ = 0;
        return;
    }
    const AimedShot::State state = shot_.Hold(input, *power);
    if (state == AimedShot::State::Holding) return;
    step_ = Step::Idle;  // released, or given up and aimed again on the next frame
    if (state == AimedShot::State::Released) actedOnBall_ = true;
}

void MatchBot::PlayKeeper(MatchScript& director) {
    HudIO* hud = director.hudIO.get();
    if (!hud || !Shown(hud->keeperCanvas)) return;
    const auto* taps = hud->keeperCanvas->GetComponent<KeeperButs>();
    if (!taps || !taps->enabled() || !taps->cam) return;
    const int side = std::uniform_int_distribution<int>(0, 2)(rng_);
    const sk::MeshRenderer* area = taps->sideMesh[side].get();
    if (!area) return;
    const sk::Vector3 screen =
        taps->cam->WorldToScreenPoint(area->gameObject().transform().position());
    Input().Press({screen.x, screen.y});
    actedOnBall_ = true;
    step_ = Step::Tapping;
    stepFrames_ = 0;
}
