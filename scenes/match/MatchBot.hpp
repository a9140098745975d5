#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "scenes/match/AimedShot.hpp"

namespace sk {
class InputSystem;
}
class BallScript;
class KickWatch;
class MatchScript;

// Plays the user's side of a penalty match through the real input path, as a
// player would: the speed and start controls of the HUD, a finger held still
// on a point of the goal until the power bar runs and lifted in the chosen
// band, and taps on the keeper's side areas. It also logs every kick and the
// result. Put it on a lasting object (it finds each match scene's director
// anew); its choices come from its own seeded generator, so it does not shift
// the game's random numbers. After the result it prints one "hash" line, a
// digest of what the match did, for comparing runs of the same seed.
class MatchBot : public sk::Behaviour {
  public:
    enum class Outcome { Goal, Saved, Post, Wide, Timeout };
    struct Kick {
        int number = 0;  // 1 for the first kick of the match
        bool team1 = true;
        Outcome outcome = Outcome::Wide;
        int team1Goals = 0;  // score after the kick
        int team2Goals = 0;
        sk::Vector3 ball{};  // where the ball was when the kick's outcome was settled
    };

    // Share of the user's shots released in the green band; the rest go to
    // yellow or red, half each.
    static constexpr float kGreenShare = 0.8f;
    // Game seconds after the decision after which the bot gives up waiting
    // for the end panel (the end camera move takes a few).
    static constexpr float kEndPanelTimeout = 20.f;

    std::uint64_t seed = 0;     // seeds the bot's choices anew for each match scene
    int speed = 3;              // the HUD speed control pressed before the start (1, 2 or 3)
    bool quitWhenDone = false;  // ask the main loop to end once the match is over
    // Kick numbers (1-based) on which the bot does nothing, so the kick timer runs out.
    std::vector<int> idleKicks;
    // Receives the "kick ...", "result ..." and "hash ..." lines.
    std::function<void(const std::string&)> print;

    void LateUpdate() override;

    const std::vector<Kick>& kicks() const { return kicks_; }
    // The result line has been printed and the end panel shown (or waited for).
    bool finished() const { return finished_; }

    static const char* Name(Outcome outcome);
    // "kick <n> <team1|team2> <outcome> <t1>-<t2>"
    static std::string Line(const Kick& kick);
    // "hash <16 hex digits>": every kick's outcome, score and ball position (bit for bit)
    // and the final score. Runs that differ in any of them differ here.
    static std::string HashLine(const std::vector<Kick>& kicks, int team1Goals, int team2Goals);

  private:
    enum class Step { Idle, Clicking, Aiming, Tapping };

    void Reset();
    void WatchBall(MatchScript& director);
    void LogKicks(MatchScript& director);
    void LogResult(MatchScript& director);
    void PlayPreMatch(MatchScript& director);
    void PlayShot(MatchScript& director);
    void PlayKeeper(MatchScript& director);
    bool Click(const sk::GameObject* control);
    bool IdleOnThisKick() const;
    sk::InputSystem& Input();

    std::mt19937_64 rng_;
    sk::Ref<MatchScript> director_;
    sk::Ref<BallScript> ball_;
    sk::Ref<KickWatch> watch_;
    bool ballTeam1_ = true;
    int ballKickNumber_ = 0;  // the kick this ball is for, 1-based
    std::vector<Kick> kicks_;
    int logged_ = 0;  // kicks recorded by the director that are in kicks_
    Step step_ = Step::Idle;
    int stepFrames_ = 0;  // frames spent in the current step
    bool speedSet_ = false;
    bool started_ = false;
    bool actedOnBall_ = false;  // shot or tapped for the current ball
    AimedShot shot_;
    bool resultLogged_ = false;
    float sinceResult_ = 0.f;
    bool finished_ = false;
};
