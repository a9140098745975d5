#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/services/ads/AdProvider.hpp"

namespace sk {
class World;
}

namespace sk::ads {

// The world's advertising: the provider in use (the local one unless another is installed),
// the global request configuration, and the queue that brings the provider's notifications
// onto the main loop. Each world has its own, so tests never share one.
class AdService : public EngineSystem {
  public:
    explicit AdService(World& world);
    ~AdService() override;

    static AdService& Of(World& world);

    void SetProvider(std::unique_ptr<AdProvider> provider);
    AdProvider& provider() { return *provider_; }

    void SetRequestConfiguration(const RequestConfiguration& configuration);
    const RequestConfiguration& requestConfiguration() const { return configuration_; }

    // Safe from any thread: runs `action` on the main loop at the start of the next frame.
    void RunOnMainLoop(std::function<void()> action);
    // Runs the queued actions now (the frame start does; tests may too).
    void RunPending();

    void OnFrameStart() override;

  private:
    std::unique_ptr<AdProvider> provider_;
    RequestConfiguration configuration_;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

// The SDK's global entry points, on the current world's service.
struct MobileAds {
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static void Initialize(std::function<void(const InitializationStatus&)> done);
    static void RunOnMainLoop(std::function<void()> action);
};

}  // namespace sk::ads
