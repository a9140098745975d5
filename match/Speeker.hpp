#pragma once

#include <optional>
#include <vector>

#include "match/SpokenLine.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Text.hpp"

// The match commentator. Speaks one line before the first kick, before every
// kick that can decide the shoot-out, after every goal and miss, and at the
// end; a line of a kind never comes again until every line of that kind has
// been heard. Each line is shown on the HUD's "Subtitle" label for as long as
// its words take to say. That time comes from the text alone: whether a
// recording is ready is up to the synthesizer's threads and the speech cache,
// so a recording, when there is one, only plays, and a seeded match runs the
// same with or without it.
class Speeker : public sk::Behaviour {
  public:
    using Lines = std::vector<SpokenLine>;

    // Authored full sets; the pools (same name without "D") are refilled from them.
    Lines matchFinish;
    Lines preFirstPenalty;
    Lines prePenaltyD;
    Lines preLastPenaltyWD;
    Lines preLastPenaltyLD;
    Lines goalsD;
    Lines missSavedD;
    Lines missAutD;
    Lines missPostD;

    // Pools: lines of a kind not yet heard; empty until FullyListed.
    Lines prePenalty;
    Lines preLastPenaltyW;
    Lines preLastPenaltyL;
    Lines goals;
    Lines missSaved;
    Lines missAut;
    Lines missPost;

    // Seconds a line stays on screen: a lead-in plus a share per word, about
    // the pace of a quick commentator (and of the synthesizer's voice).
    static constexpr float kSubtitleLeadSeconds = 0.6f;
    static constexpr float kSecondsPerWord = 0.36f;
    static float SubtitleSeconds(const std::string& text);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Before each kick with the kicks completed so far and the goals of team 1
    // and team 2. True when a line that deserves the shooter's walk-up is
    // being spoken.
    bool TalkPrepare(int shotNo, int t1S, int t2S);
    void TalkGoal();
    // 0 or less: the keeper touched the ball; 1: off target; else the woodwork.
    void TalkMiss(int num);
    void MatchFinished();

    // The line on screen now (empty when none), for tests and the HUD.
    const std::string& currentLine() const { return currentLine_; }

  private:
    void FullyListed();
    void WinPenalty();
    void LossPenalty();
    void RegularPrePen();
    void SpeakTalk();
    // Refills an empty pool from its full set, then takes a uniform element out.
    void Draw(Lines& pool, const Lines& full);
    void TakeAny(const Lines& lines);
    void ShowSubtitle(const std::string& text);

    int deletedNum = 0;
    sk::Ref<sk::AudioSource> source;
    std::optional<SpokenLine> playClip;
    bool isImportant = false;

    sk::Ref<sk::Text> subtitle_;
    std::string currentLine_;
    float secondsLeft_ = 0.f;  // real seconds, like the sound it stands for
};
