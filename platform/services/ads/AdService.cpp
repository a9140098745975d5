#include "platform/services/ads/AdService.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/services/ads/LocalAdProvider.hpp"

namespace sk::ads {

std::string_view RatingName(MaxAdContentRating rating) {
    switch (rating) {
        case MaxAdContentRating::G:
            return "G";
        case MaxAdContentRating::PG:
            return "PG";
        case MaxAdContentRating::T:
            return "T";
        case MaxAdContentRating::MA:
            return "MA";
    }
    return "G";
}

AdService::AdService(World&) : provider_(std::make_unique<LocalAdProvider>()) {}

AdService::~AdService() = default;

AdService& AdService::Of(World& world) {
    return world.GetSystem<AdService>();
}

void AdService::SetProvider(std::unique_ptr<AdProvider> provider) {
    provider_ = std::move(provider);
    provider_->SetRequestConfiguration(configuration_);
}

void AdService::SetRequestConfiguration(const RequestConfiguration& configuration) {
    configuration_ = configuration;
    provider_->SetRequestConfiguration(configuration);
}

void AdService::RunOnMainLoop(std::function<void()> action) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(action));
}

void AdService::RunPending() {
    // Actions may queue further actions; those wait for the next frame, so a provider that
    // answers at once cannot make one frame spin.
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(queueMutex_);
        due.swap(queue_);
    }
    for (auto& action : due) action();
}

void AdService::OnFrameStart() {
    provider_->Update(Time::unscaledTime);
    RunPending();
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    AdService::Of(World::Current()).SetRequestConfiguration(configuration);
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
    AdService& service = AdService::Of(World::Current());
    service.provider().Initialize(
        [&service, done = std::move(done)](const InitializationStatus& s) {
            service.RunOnMainLoop([done, s] { done(s); });
        });
}

void MobileAds::RunOnMainLoop(std::function<void()> action) {
    AdService::Of(World::Current()).RunOnMainLoop(std::move(action));
}

}  // namespace sk::ads
