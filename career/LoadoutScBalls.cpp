// The two free balls that ration the matches, on the local clock.
#include "career/BallTimer.hpp"
#include "career/LoadoutSc.hpp"
#include "platform/services/Clock.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"

namespace {

::DateTime SaveDateNow() {
    // Only the ticks are read back: HakControl rebuilds the time from them and does not look at
    // the kind.
    return {sk::Clock::Now().Ticks(), DateTimeKind::Local};
}

}  // namespace

// Puts one ball into use and stamps the time its recharge counts from. Ball 1 goes first; when it
// is already in use, the stamp lands on ball 2.
void LoadoutSc::HakSave() {
    GameManager& s = *gameManager;
    if (s.hak1) {
        s.hak2 = true;
        s.saveDate2 = SaveDateNow();
    } else {
        s.hak1 = true;
        s.saveDate1 = SaveDateNow();
    }
}

// Works both timers out anew from the saved dates and the current clock, so nothing is counted
// down between calls and time spent outside the hub counts too.
void LoadoutSc::HakControl() {
    GameManager& s = *gameManager;
    if (watchAdsNow2) watchAdsNow2->SetEnabled(s.hak1 || s.hak2);
    const sk::DateTime now = sk::Clock::Now();
    const auto ball = [&](bool& inUse, const ::DateTime& usedAt, std::int32_t& totalSec,
                          std::int32_t& minutes, const sk::Ref<sk::GameObject>& timer,
                          const sk::Ref<sk::Text>& label) {
        if (!inUse) {
            if (timer) timer->SetActive(false);
            return;
        }
        if (timer) timer->SetActive(true);
        const BallTimer t = BallTimerAt(sk::DateTime::FromTicks(usedAt.ticks), now);
        totalSec = t.totalSec;
        minutes = t.minutes;
        if (t.returned)
            inUse = false;  // the timer hides from the next frame on
        else if (label)
            label->text = t.label;
    };
    ball(s.hak1, s.saveDate1, hak1Totalsec, hak1min, hak1, hak1text);
    ball(s.hak2, s.saveDate2, hak2Totalsec, hak2min, hak2, hak2text);
    // Counted after both timers ran, so a ball returned in this very call already raises the
    // number.
    if (totalHak) totalHak->text = s.hak1 && s.hak2 ? "0" : s.hak1 || s.hak2 ? "1" : "2";
}

void LoadoutSc::OfferBallAd() {
    const GameManager& s = *gameManager;
    if (!s.hak1 && !s.hak2) {
        Dialogue(kBothBallsReady);
        return;
    }
    if (watchAdsP) watchAdsP->SetActive(true);
}

// With both balls in use the advertisement is for ball 1. No flag changes here; GiveReward clears
// it.
void LoadoutSc::EarnBall() {
    const GameManager& s = *gameManager;
    if (!s.hak1 && !s.hak2) return;
    Advertise(s.hak1 ? kRewardBall1 : kRewardBall2);
}

void LoadoutSc::AddHaks() {
    gameManager->hak1 = false;
    gameManager->hak2 = false;
}
