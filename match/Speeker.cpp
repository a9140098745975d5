#include "match/Speeker.hpp"

#include <sstream>

#include "match/HudIO.hpp"
#include "match/HudScreen.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"

namespace {

// What hangs on the coming kick, by the score keeper's deciding rules: W when
// scoring it wins the shoot-out for the kicking team, L when missing it loses.
enum class Stakes { Ordinary, FirstKick, Win, Lose };

Stakes StakesOf(int shotNo, int t1S, int t2S) {
    if (shotNo <= 0) return Stakes::FirstKick;
    bool win = false;
    bool lose = false;
    switch (shotNo) {
        case 5:
            win = t1S <= 0 && t2S >= 2;
            lose = t1S >= 3 && t2S <= 0;
            break;
        case 6:
            win = (t1S >= 3 && t2S <= 1) || (t1S >= 2 && t2S <= 0);
            lose = (t1S <= 1 && t2S >= 3) || (t1S <= 0 && t2S >= 2);
            break;
        case 7:
            win = (t1S <= 0 && t2S == 1) || (t1S <= 2 && t2S == 3) || (t1S <= 1 && t2S == 2);
            lose = (t1S >= 4 && t2S <= 2) || (t1S == 3 && t2S == 1) || (t1S == 2 && t2S <= 0);
            break;
        case 8:
            win = t1S > t2S;
            lose = t1S < t2S;
            break;
        default:
            // Sudden death: team 2's kick (odd) always decides it, team 1's never.
            if (shotNo >= 9 && shotNo % 2 == 1) {
                win = t1S <= t2S;
                lose = t1S > t2S;
            }
            break;
    }
    if (win) return Stakes::Win;
    if (lose) return Stakes::Lose;
    return Stakes::Ordinary;
}

}  // namespace

float Speeker::SubtitleSeconds(const std::string& text) {
    std::istringstream words(text);
    int count = 0;
    for (std::string word; words >> word;) ++count;
    return kSubtitleLeadSeconds + kSecondsPerWord * static_cast<float>(count);
}

void Speeker::Awake() {
    source = GetComponent<sk::AudioSource>();
    FullyListed();
}

void Speeker::Start() {
    if (HudIO* hud = sk::FindObjectOfType<HudIO>())
        if (sk::GameObject* label = hud->gameObject().Find(hud_ui::kSubtitle))
            subtitle_ = label->GetComponent<sk::Text>();
}

void Speeker::Update() {
    if (currentLine_.empty()) return;
    secondsLeft_ -= sk::Time::unscaledDeltaTime;
    if (secondsLeft_ <= 0.f) ShowSubtitle({});
}

void Speeker::FullyListed() {
    const std::pair<Lines*, const Lines*> pools[] = {
        {&prePenalty, &prePenaltyD},
        {&preLastPenaltyW, &preLastPenaltyWD},
        {&preLastPenaltyL, &preLastPenaltyLD},
        {&goals, &goalsD},
        {&missSaved, &missSavedD},
        {&missAut, &missAutD},
        {&missPost, &missPostD},
    };
    for (auto [pool, full] : pools) pool->insert(pool->end(), full->begin(), full->end());
}

void Speeker::Draw(Lines& pool, const Lines& full) {
    if (pool.empty()) pool = full;
    if (pool.empty()) {
        playClip.reset();
        return;
    }
    deletedNum = sk::Random::Int(0, static_cast<int>(pool.size()) - 1);
    playClip = std::move(pool[static_cast<size_t>(deletedNum)]);
    pool.erase(pool.begin() + deletedNum);
}

void Speeker::TakeAny(const Lines& lines) {
    if (lines.empty()) {
        playClip.reset();
        return;
    }
    playClip = lines[static_cast<size_t>(sk::Random::Int(0, static_cast<int>(lines.size()) - 1))];
}

void Speeker::WinPenalty() {
    Draw(preLastPenaltyW, preLastPenaltyWD);
}
void Speeker::LossPenalty() {
    Draw(preLastPenaltyL, preLastPenaltyLD);
}
void Speeker::RegularPrePen() {
    Draw(prePenalty, prePenaltyD);
}

bool Speeker::TalkPrepare(int shotNo, int t1S, int t2S) {
    isImportant = false;
    switch (StakesOf(shotNo, t1S, t2S)) {
        case Stakes::FirstKick:
            TakeAny(preFirstPenalty);
            break;
        case Stakes::Win:
            WinPenalty();
            break;
        case Stakes::Lose:
            LossPenalty();
            break;
        case Stakes::Ordinary:
            // Taken out of its pool but not spoken: an ordinary kick goes
            // straight to the run-up.
            RegularPrePen();
            return false;
    }
    if (!playClip) return false;  // no lines of that kind authored
    isImportant = true;
    SpeakTalk();
    return true;
}

void Speeker::TalkGoal() {
    Draw(goals, goalsD);
    SpeakTalk();
}

void Speeker::TalkMiss(int num) {
    if (num <= 0)
        Draw(missSaved, missSavedD);
    else if (num == 1)
        Draw(missAut, missAutD);
    else
        Draw(missPost, missPostD);
    SpeakTalk();
}

void Speeker::MatchFinished() {
    TakeAny(matchFinish);
    SpeakTalk();
}

void Speeker::SpeakTalk() {
    if (!playClip) return;
    if (source) {
        // A line whose recording is not made (yet) still cuts off the last one.
        source->clip = playClip->clip.Get();
        if (source->clip)
            source->Play();
        else
            source->Stop();
    }
    secondsLeft_ = SubtitleSeconds(playClip->text);
    ShowSubtitle(playClip->text);
}

void Speeker::ShowSubtitle(const std::string& text) {
    currentLine_ = text;
    if (subtitle_) subtitle_->text = text;
}
