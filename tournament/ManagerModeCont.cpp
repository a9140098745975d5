/*
 * Runs two matches as one: a single button starts or stops both clocks, and Update waits for both
 * finished flags before it swaps the play control for the finish control. The ManagerMode objects
 * keep the clocks and write the flags and whichMatch here, while this class sets their gameOn and
 * picks the user's attack buttons by whichMatch. The time scale is global, so it is put back to 1
 * on enable and at the end.
 */
#include "tournament/ManagerModeCont.hpp"

#include "career/AdMobAds.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "state/GameManager.hpp"
#include "tournament/ManModeButtons.hpp"
#include "tournament/ManagerMode.hpp"

namespace {
void Show(const sk::Ref<sk::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
template <class C>
void ShowObjectOf(const sk::Ref<C>& c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
}  // namespace

void ManagerModeCont::Awake() {
    if (sk::GameObject* m = gameObject().Find("Match1")) match1_ = m->GetComponent<ManagerMode>();
    if (sk::GameObject* m = gameObject().Find("Match2")) match2_ = m->GetComponent<ManagerMode>();
    if (playBut) playBut->onClick.AddListener([this] { PlayButton(); });
    whichMatch = false;
}

ManModeButtons* ManagerModeCont::UserButtons() const {
    return (whichMatch ? buts1 : buts2).get();
}

void ManagerModeCont::OnEnable() {
    ShowObjectOf(playBut, true);
    ShowObjectOf(playI, true);
    ShowObjectOf(stopI, false);
    ShowObjectOf(finishedBut, false);
    sk::Time::timeScale = 1.f;
    match1Finished = match2Finished = false;
    finishShown = false;
    Show(speedUp, true);
    Show(speedDown, false);
    Show(spdB, false);
    if (ManModeButtons* b = UserButtons()) b->ResetValues();
}

void ManagerModeCont::PlayButton() {
    if (!match1_ || !match2_) return;
    const bool on1 = match1_->gameOn;
    const bool on2 = match2_->gameOn;
    // The background sound is muted here and a pause leaves it so; it returns when Update sees
    // both matches finished.
    if (!on1 && !on2) {
        if (randomAudio) randomAudio->mute = true;
        ShowObjectOf(playI, false);
        ShowObjectOf(stopI, true);
        Show(spdB, true);
        match1_->gameOn = match2_->gameOn = true;
        if (ManModeButtons* b = UserButtons()) b->IsPlaying(true);
    } else if (on1 && on2) {
        ShowObjectOf(playI, true);
        ShowObjectOf(stopI, false);
        match1_->gameOn = match2_->gameOn = false;
        if (ManModeButtons* b = UserButtons()) b->IsPlaying(false);
    }
    // One clock runs, the other stands for an attack show: pausing now would
    // leave the show to restart its clock alone, so nothing happens.
}

void ManagerModeCont::SpeedBut() {
    // The visible face is the state: while speedUp shows, the speed is normal and a press raises
    // it to 3. Without a speedUp object each press sets 1.
    if (speedUp && speedUp->activeSelf()) {
        sk::Time::timeScale = kFastTimeScale;
        Show(speedUp, false);
        Show(speedDown, true);
    } else {
        sk::Time::timeScale = 1.f;
        Show(speedUp, true);
        Show(speedDown, false);
    }
}

// Each call counts one played game, whether or not an ads object exists.
void ManagerModeCont::ShowAdv() {
    if (AdMobAds::ads) AdMobAds::ads->ShowInterstitial();
    if (GameManager* gm = GameManager::manager.get()) gm->playedGames += 1;
}

void ManagerModeCont::Update() {
    // The finished flags stay true until the next OnEnable, so finishShown keeps the block below
    // from running again on every later frame.
    if (!match1Finished || !match2Finished || finishShown) return;
    finishShown = true;
    if (randomAudio) randomAudio->mute = false;
    ShowObjectOf(playBut, false);
    ShowObjectOf(finishedBut, true);
    sk::Time::timeScale = 1.f;
    Show(spdB, false);
    if (ManModeButtons* b = UserButtons()) b->ResetValues();
}
