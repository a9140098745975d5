#pragma once

#include <memory>
#include <string>

#include "platform/services/ads/AdProvider.hpp"
#include "platform/ui/UiEvent.hpp"

namespace sk::ads {

class AdService;

// What interstitial and rewarded advertisements share: one advertisement of a unit, loaded
// by a request and shown once. Every notification is raised on the main loop, at a frame
// start after the provider reported it, and never after Destroy or the object's end.
class FullScreenAd {
  public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd();

    // Starts loading (a second load replaces what the first would have given).
    void LoadAd(const AdRequest& request);
    // Loaded and not shown yet.
    bool IsLoaded() const { return state_ == State::Loaded; }
    // Shows a loaded advertisement; one that is not loaded reports failed-to-show.
    void Show();
    // Frees the advertisement; nothing more is heard from it.
    void Destroy();

    const std::string& unitId() const { return unitId_; }

    UiEvent<> OnAdLoaded;
    UiEvent<const AdError&> OnAdFailedToLoad;
    UiEvent<> OnAdOpening;
    UiEvent<const AdError&> OnAdFailedToShow;
    UiEvent<> OnAdClosed;

  protected:
    FullScreenAd(AdFormat format, std::string unitId);
    virtual void RaiseEarnedReward(const Reward&) {}

  private:
    enum class State { Empty, Loading, Loaded, Shown, Destroyed };
    class Relay;

    void ReleaseFromProvider();

    AdFormat format_;
    std::string unitId_;
    AdService* service_;
    State state_ = State::Empty;
    AdId id_ = 0;
    std::shared_ptr<Relay> relay_;
};

class InterstitialAd : public FullScreenAd {
  public:
    explicit InterstitialAd(std::string unitId)
        : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
};

class RewardedAd : public FullScreenAd {
  public:
    explicit RewardedAd(std::string unitId) : FullScreenAd(AdFormat::Rewarded, std::move(unitId)) {}

    // Raised before OnAdClosed when the advertisement was watched to the end.
    UiEvent<const Reward&> OnUserEarnedReward;

  protected:
    void RaiseEarnedReward(const Reward& reward) override { OnUserEarnedReward.Invoke(reward); }
};

}  // namespace sk::ads
