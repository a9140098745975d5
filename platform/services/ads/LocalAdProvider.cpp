#include "platform/services/ads/LocalAdProvider.hpp"

#include "platform/core/World.hpp"
#include "platform/services/ads/AdCardScreen.hpp"

namespace sk::ads {

void LocalAdProvider::SetRequestConfiguration(const RequestConfiguration& configuration) {
    configuration_ = configuration;
}

void LocalAdProvider::Initialize(std::function<void(const InitializationStatus&)> done) {
    done(InitializationStatus{true});
}

AdId LocalAdProvider::Load(AdFormat format, const std::string&, const AdRequest&,
                           std::shared_ptr<AdListener> listener) {
    const AdId id = nextId_++;
    Ad ad{format, std::move(listener), now_ + options_.loadSeconds, true, std::nullopt};
    // The card is chosen under the configuration in force when the request is made.
    if (!options_.loadsFail) ad.card = NextCard(format);
    ads_.emplace(id, std::move(ad));
    return id;
}

std::optional<size_t> LocalAdProvider::NextCard(AdFormat format) {
    size_t& turn = turn_[format == AdFormat::Rewarded ? 1 : 0];
    for (size_t tried = 0; tried < cards_.size(); ++tried) {
        const size_t i = turn++ % cards_.size();
        if (cards_[i].rating <= configuration_.maxAdContentRating) return i;
    }
    return std::nullopt;
}

void LocalAdProvider::Update(double unscaledSeconds) {
    now_ = unscaledSeconds;
    for (auto& [id, ad] : ads_) {
        if (!ad.pending || ad.dueAt > now_ + 1e-9) continue;
        ad.pending = false;
        if (ad.card)
            ad.listener->OnLoaded();
        else if (options_.loadsFail)
            ad.listener->OnFailedToLoad({"no fill: advertisement loads are set to fail"});
        else
            ad.listener->OnFailedToLoad({"no fill: no advertisement fits the content rating"});
    }
}

const AdCard* LocalAdProvider::CardOf(AdId id) const {
    const auto it = ads_.find(id);
    if (it == ads_.end() || it->second.pending || !it->second.card) return nullptr;
    return &cards_[*it->second.card];
}

void LocalAdProvider::Show(AdId id) {
    const auto it = ads_.find(id);
    if (it == ads_.end()) return;
    std::shared_ptr<AdListener> listener = it->second.listener;
    const AdCard* card = CardOf(id);
    if (!card || shown_ || !screens_) {
        listener->OnFailedToShow({!card    ? "nothing to show"
                                  : shown_ ? "another advertisement is on show"
                                           : "no screen to show the card on"});
        return;
    }
    const bool rewarded = it->second.format == AdFormat::Rewarded;
    AdCardScreen::Timing timing{rewarded, rewarded ? 0.f : options_.interstitialCloseSeconds,
                                rewarded ? options_.rewardedSeconds : 0.f};
    listener->OnOpening();
    shown_ = &AdCardScreen::Open(World::Current(), *screens_, *card, timing,
                                 {
                                     [listener] {
                                         listener->OnEarnedReward({"reward", 1.0});
                                     },
                                     [listener] { listener->OnClosed(); },
                                 });
    // Shown once: the object has to load again for another.
    ads_.erase(it);
}

void LocalAdProvider::Release(AdId id) {
    ads_.erase(id);
}

}  // namespace sk::ads
