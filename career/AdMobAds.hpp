#pragma once

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/services/ads/AdTypes.hpp"
#include "platform/services/ads/FullScreenAd.hpp"

// The advertising object: one interstitial slot shown at the end of a match and of a
// manager-mode view, and three rewarded slots shown in the hub for a reward number. Created by
// the session state once the user's age is known; it survives scene changes, and a later copy
// removes itself at the end of its first frame (its requests are dropped with it).
class AdMobAds : public sk::Behaviour {
  public:
    static inline sk::Ref<AdMobAds> ads;

    // Set when a rewarded advertisement has finished loading; nothing reads it.
    bool isloaded = false;

    // The maximum content rating for an age in years.
    static sk::ads::MaxAdContentRating RatingForAge(int userAge);

    void Awake() override;
    void Update() override;

    void ShowInterstitial();
    void ShowRewardedAd(int num);
    void RequestAndLoadInterstitialAd();
    std::unique_ptr<sk::ads::RewardedAd> RequestAndLoadRewardedAd();

    // Interstitial notifications.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const sk::ads::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    // Rewarded notifications.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const sk::ads::AdError& error);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const sk::ads::AdError& error);
    void HandleRewardedAdClosed();
    void HandleUserEarnedReward(const sk::ads::Reward& reward);

    // For tests and the bot: the reward number of the advertisement being shown, whether
    // each rewarded slot was loaded at the last frame, and the slots themselves.
    int pendingRewardNum() const { return rewardNum; }
    bool slotLoaded(int slot) const;
    const sk::ads::RewardedAd* rewardedSlot(int slot) const;
    const sk::ads::InterstitialAd* interstitial() const { return interstitialAd.get(); }

  private:
    void RequestRewardedAds();
    void HandleInitCompleteAction(const sk::ads::InitializationStatus& status);
    sk::ads::AdRequest NewRequest() const;

    int rewardNum = 0;
    bool r1 = false;
    bool r2 = false;
    bool r3 = false;
    std::unique_ptr<sk::ads::RewardedAd> rewardedAd1;
    std::unique_ptr<sk::ads::RewardedAd> rewardedAd2;
    std::unique_ptr<sk::ads::RewardedAd> rewardedAd3;
    std::unique_ptr<sk::ads::InterstitialAd> interstitialAd;
};
