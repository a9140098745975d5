#include "platform/services/ads/FullScreenAd.hpp"

#include "platform/core/World.hpp"
#include "platform/services/ads/AdService.hpp"

namespace sk::ads {

// Carries the provider's calls, from whatever thread, to the main loop, and drops them once
// the advertisement object has let go of it.
class FullScreenAd::Relay : public AdListener, public std::enable_shared_from_this<Relay> {
  public:
    Relay(FullScreenAd& ad, AdService& service) : ad_(&ad), service_(service) {}

    void Detach() { ad_ = nullptr; }

    void OnLoaded() override {
        Post([](FullScreenAd& ad) {
            ad.state_ = State::Loaded;
            ad.OnAdLoaded.Invoke();
        });
    }
    void OnFailedToLoad(const AdError& error) override {
        Post([error](FullScreenAd& ad) {
            ad.state_ = State::Empty;
            ad.OnAdFailedToLoad.Invoke(error);
        });
    }
    void OnOpening() override {
        Post([](FullScreenAd& ad) { ad.OnAdOpening.Invoke(); });
    }
    void OnFailedToShow(const AdError& error) override {
        Post([error](FullScreenAd& ad) { ad.OnAdFailedToShow.Invoke(error); });
    }
    void OnClosed() override {
        Post([](FullScreenAd& ad) { ad.OnAdClosed.Invoke(); });
    }
    void OnEarnedReward(const Reward& reward) override {
        Post([reward](FullScreenAd& ad) { ad.RaiseEarnedReward(reward); });
    }

  private:
    template <class Fn>
    void Post(Fn fn) {
        // The relay (not the object) is kept alive by the queued action, so an object
        // destroyed in between is simply not called.
        service_.RunOnMainLoop([self = shared_from_this(), fn] {
            if (self->ad_) fn(*self->ad_);
        });
    }

    FullScreenAd* ad_;
    AdService& service_;
};

FullScreenAd::FullScreenAd(AdFormat format, std::string unitId)
    : format_(format), unitId_(std::move(unitId)), service_(&AdService::Of(World::Current())) {}

FullScreenAd::~FullScreenAd() {
    ReleaseFromProvider();
}

void FullScreenAd::LoadAd(const AdRequest& request) {
    if (state_ == State::Destroyed) return;
    ReleaseFromProvider();
    relay_ = std::make_shared<Relay>(*this, *service_);
    state_ = State::Loading;
    id_ = service_->provider().Load(format_, unitId_, request, relay_);
}

void FullScreenAd::Show() {
    if (state_ != State::Loaded) {
        if (relay_ && state_ != State::Destroyed)
            relay_->OnFailedToShow({"the advertisement is not loaded"});
        return;
    }
    state_ = State::Shown;
    service_->provider().Show(id_);
}

void FullScreenAd::Destroy() {
    ReleaseFromProvider();
    state_ = State::Destroyed;
}

void FullScreenAd::ReleaseFromProvider() {
    if (!relay_) return;
    relay_->Detach();
    relay_.reset();
    service_->provider().Release(id_);
    id_ = 0;
}

}  // namespace sk::ads
