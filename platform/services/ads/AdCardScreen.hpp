#pragma once

#include <functional>

#include "platform/core/Behaviour.hpp"
#include "platform/services/ads/AdTypes.hpp"

namespace sk {
class Button;
class Text;
class World;
}  // namespace sk

namespace sk::ads {

// The local provider's full-screen card: it covers every scene canvas and catches every
// pointer, survives scene changes, and counts on real time so the game's time scale neither
// hurries nor holds it. Object paths: "AdCard/Close" (the close control), "AdCard/Countdown",
// "AdCard/Panel/Headline", "AdCard/Panel/Body", "AdCard/Panel/CallToAction", "AdCard/Rating".
class AdCardScreen : public Behaviour {
  public:
    struct Timing {
        bool rewarded = false;
        float closableAfter = 0.f;  // seconds before the close control appears
        float rewardAfter = 0.f;    // rewarded: seconds to watch for the reward
    };
    struct Callbacks {
        std::function<void()> earned;
        std::function<void()> closed;
    };

    // Above the loading overlay and every scene canvas.
    static constexpr int kSortingOrder = 3000;

    static GameObject& Open(World& world, const AdCard& card, Timing timing, Callbacks callbacks);

    void Update() override;
    void Close();

    float elapsed() const { return elapsed_; }
    bool rewardEarned() const { return earned_; }

  private:
    void Refresh();

    Timing timing_;
    Callbacks callbacks_;
    float elapsed_ = 0.f;
    bool earned_ = false;
    bool closed_ = false;
    Ref<Text> countdown_;
    Ref<GameObject> close_;
};

}  // namespace sk::ads
