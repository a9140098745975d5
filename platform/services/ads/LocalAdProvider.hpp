#pragma once

#include <map>
#include <optional>
#include <vector>

#include "platform/core/Object.hpp"
#include "platform/services/ads/AdProvider.hpp"

namespace sk {
class GameObject;
class ScreenLibrary;
}  // namespace sk

namespace sk::ads {

// The provider the game ships with: no network, it serves the game's own full-screen cards.
// A load completes `loadSeconds` of real time later (at a frame start of the main loop) with
// the next card, in turn, whose rating the configured maximum admits, and fails when no card
// does or when loads are set to fail. An interstitial card can be closed after
// `interstitialCloseSeconds`; a rewarded card counts `rewardedSeconds` down and reports the
// reward only when the count reaches zero, so closing it sooner earns nothing.
class LocalAdProvider : public AdProvider {
  public:
    struct Options {
        double loadSeconds = 0.5;
        bool loadsFail = false;
        float interstitialCloseSeconds = 3.f;
        float rewardedSeconds = 5.f;
    };

    LocalAdProvider() = default;
    // The cards are drawn with `screens` (adcard.json), which must outlive the provider;
    // without it nothing can be shown.
    LocalAdProvider(std::vector<AdCard> cards, Options options, const ScreenLibrary* screens)
        : cards_(std::move(cards)), options_(options), screens_(screens) {}

    const std::vector<AdCard>& cards() const { return cards_; }
    const Options& options() const { return options_; }

    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    AdId Load(AdFormat format, const std::string& unitId, const AdRequest& request,
              std::shared_ptr<AdListener> listener) override;
    void Show(AdId id) override;
    void Release(AdId id) override;
    void Update(double unscaledSeconds) override;

    // The card screen on show, or null.
    GameObject* shownCard() const { return shown_.get(); }
    // The card a loaded advertisement will show.
    const AdCard* CardOf(AdId id) const;

  private:
    struct Ad {
        AdFormat format;
        std::shared_ptr<AdListener> listener;
        double dueAt = 0.0;
        bool pending = true;
        std::optional<size_t> card;
    };

    std::optional<size_t> NextCard(AdFormat format);

    std::vector<AdCard> cards_;
    Options options_;
    const ScreenLibrary* screens_ = nullptr;
    RequestConfiguration configuration_;
    std::map<AdId, Ad> ads_;
    AdId nextId_ = 1;
    double now_ = 0.0;
    size_t turn_[2] = {0, 0};
    Ref<GameObject> shown_;
};

}  // namespace sk::ads
