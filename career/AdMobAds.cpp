#include "career/AdMobAds.hpp"

#include "career/RewardReceiver.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Settings.hpp"
#include "platform/services/ads/AdService.hpp"
#include "state/GameManager.hpp"

using sk::ads::MaxAdContentRating;

MaxAdContentRating AdMobAds::RatingForAge(int userAge) {
    if (userAge < 7) return MaxAdContentRating::G;
    if (userAge < 12) return MaxAdContentRating::PG;
    if (userAge < 16) return MaxAdContentRating::T;
    return MaxAdContentRating::MA;
}

void AdMobAds::Awake() {
    if (!ads) {
        sk::DontDestroyOnLoad(gameObject());
        ads = this;
    } else {
        sk::Destroy(gameObject());
    }
    // Every configuration carries both tags false; only the rating differs.
    sk::ads::RequestConfiguration configurations[4];
    const MaxAdContentRating ratings[4] = {MaxAdContentRating::G, MaxAdContentRating::PG,
                                           MaxAdContentRating::T, MaxAdContentRating::MA};
    for (int i = 0; i < 4; ++i) configurations[i].maxAdContentRating = ratings[i];
    const int age = GameManager::manager ? GameManager::manager->userAge : 0;
    sk::ads::MobileAds::SetRequestConfiguration(
        configurations[static_cast<int>(RatingForAge(age))]);
    // The completion comes a frame later, when a removed copy is already gone.
    sk::ads::MobileAds::Initialize(
        [self = sk::Ref<AdMobAds>(this)](const sk::ads::InitializationStatus& s) {
            if (self) self->HandleInitCompleteAction(s);
        });
    RequestAndLoadInterstitialAd();
    RequestRewardedAds();
}

void AdMobAds::HandleInitCompleteAction(const sk::ads::InitializationStatus&) {
    sk::ads::MobileAds::RunOnMainLoop([] {});
}

void AdMobAds::Update() {
    r1 = rewardedAd1 && rewardedAd1->IsLoaded();
    r2 = rewardedAd2 && rewardedAd2->IsLoaded();
    r3 = rewardedAd3 && rewardedAd3->IsLoaded();
}

sk::ads::AdRequest AdMobAds::NewRequest() const {
    return sk::ads::AdRequest{{sk::Settings::Current().testDeviceId}};
}

void AdMobAds::RequestAndLoadInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd =
        std::make_unique<sk::ads::InterstitialAd>(sk::Settings::Current().interstitialUnitId);
    interstitialAd->OnAdLoaded.AddListener([this] { HandleOnAdLoaded(); });
    interstitialAd->OnAdFailedToLoad.AddListener(
        [this](const sk::ads::AdError& e) { HandleOnAdFailedToLoad(e); });
    interstitialAd->OnAdOpening.AddListener([this] { HandleOnAdOpened(); });
    interstitialAd->OnAdClosed.AddListener([this] { HandleOnAdClosed(); });
    interstitialAd->LoadAd(NewRequest());
}

void AdMobAds::ShowInterstitial() {
    if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

std::unique_ptr<sk::ads::RewardedAd> AdMobAds::RequestAndLoadRewardedAd() {
    auto ad = std::make_unique<sk::ads::RewardedAd>(sk::Settings::Current().rewardedUnitId);
    ad->OnAdLoaded.AddListener([this] { HandleRewardedAdLoaded(); });
    ad->OnAdFailedToLoad.AddListener(
        [this](const sk::ads::AdError& e) { HandleRewardedAdFailedToLoad(e); });
    ad->OnAdOpening.AddListener([this] { HandleRewardedAdOpening(); });
    ad->OnAdFailedToShow.AddListener(
        [this](const sk::ads::AdError& e) { HandleRewardedAdFailedToShow(e); });
    ad->OnAdClosed.AddListener([this] { HandleRewardedAdClosed(); });
    ad->OnUserEarnedReward.AddListener(
        [this](const sk::ads::Reward& r) { HandleUserEarnedReward(r); });
    ad->LoadAd(NewRequest());
    return ad;
}

void AdMobAds::RequestRewardedAds() {
    if (!r1) rewardedAd1 = RequestAndLoadRewardedAd();
    if (!r2) rewardedAd2 = RequestAndLoadRewardedAd();
    if (!r3) rewardedAd3 = RequestAndLoadRewardedAd();
}

void AdMobAds::ShowRewardedAd(int num) {
    rewardNum = num;
    if (rewardedAd1)
        rewardedAd1->Show();
    else if (rewardedAd2)
        rewardedAd2->Show();
    else if (rewardedAd3)
        rewardedAd3->Show();
    else
        rewardNum = 0;
}

void AdMobAds::HandleOnAdLoaded() {}
void AdMobAds::HandleOnAdFailedToLoad(const sk::ads::AdError&) {}
void AdMobAds::HandleOnAdOpened() {}

void AdMobAds::HandleOnAdClosed() {
    RequestAndLoadInterstitialAd();
}

void AdMobAds::HandleRewardedAdLoaded() {
    isloaded = true;
}
void AdMobAds::HandleRewardedAdFailedToLoad(const sk::ads::AdError&) {}
void AdMobAds::HandleRewardedAdOpening() {}
void AdMobAds::HandleRewardedAdFailedToShow(const sk::ads::AdError&) {}

void AdMobAds::HandleRewardedAdClosed() {
    RequestRewardedAds();
}

void AdMobAds::HandleUserEarnedReward(const sk::ads::Reward&) {
    if (RewardReceiver* receiver = sk::FindObjectOfType<RewardReceiver>())
        receiver->GiveReward(rewardNum);
}

bool AdMobAds::slotLoaded(int slot) const {
    return slot == 1 ? r1 : slot == 2 ? r2 : slot == 3 ? r3 : false;
}

const sk::ads::RewardedAd* AdMobAds::rewardedSlot(int slot) const {
    return slot == 1   ? rewardedAd1.get()
           : slot == 2 ? rewardedAd2.get()
           : slot == 3 ? rewardedAd3.get()
                       : nullptr;
}
