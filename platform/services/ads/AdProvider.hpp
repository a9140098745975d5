#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads/AdTypes.hpp"

namespace sk::ads {

using AdId = uint64_t;

// What one advertisement object hears from the provider. A provider may call these from any
// thread; the advertisement objects hand every call over to the game's main loop.
class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual void OnLoaded() = 0;
    virtual void OnFailedToLoad(const AdError& error) = 0;
    virtual void OnOpening() = 0;
    virtual void OnFailedToShow(const AdError& error) = 0;
    virtual void OnClosed() = 0;
    virtual void OnEarnedReward(const Reward& reward) = 0;
};

// The advertising network behind the SDK-shaped objects (MobileAds, InterstitialAd,
// RewardedAd). The game never talks to a provider directly.
class AdProvider {
  public:
    virtual ~AdProvider() = default;

    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // Calls `done` once the provider is ready (from any thread).
    virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;
    // Starts loading an advertisement; the listener later hears OnLoaded or OnFailedToLoad.
    virtual AdId Load(AdFormat format, const std::string& unitId, const AdRequest& request,
                      std::shared_ptr<AdListener> listener) = 0;
    // Shows a loaded advertisement (OnOpening, then OnClosed; for a rewarded one watched to the
    // end OnEarnedReward before OnClosed), or reports OnFailedToShow.
    virtual void Show(AdId id) = 0;
    // The advertisement object is gone: its listener hears nothing more.
    virtual void Release(AdId id) = 0;
    // Called at the start of every frame on the main loop, with real seconds since start.
    virtual void Update(double /*unscaledSeconds*/) {}
};

}  // namespace sk::ads
