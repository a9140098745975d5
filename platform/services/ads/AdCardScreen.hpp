#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/services/ads/AdTypes.hpp"
#include "platform/ui/ScreenNames.hpp"

namespace sk {
class ScreenLibrary;
class Text;
class World;
}  // namespace sk

namespace sk::ads {

// The names the card screen (adcard.json) must hold.
namespace adcard {
inline ScreenNames screen{"adcard.json"};
inline const std::string kBackdrop = screen.Declare("Backdrop");
inline const std::string kStripe = screen.Declare("Panel/Stripe");
inline const std::string kPicture = screen.Declare("Panel/Picture");
inline const std::string kHeadline = screen.Declare("Panel/Headline");
inline const std::string kBody = screen.Declare("Panel/Body");
inline const std::string kCallToAction = screen.Declare("Panel/CallToAction");
inline const std::string kCallToActionLabel = screen.Declare("Panel/CallToAction/Label");
inline const std::string kRating = screen.Declare("Rating");
inline const std::string kCountdown = screen.Declare("Countdown");
inline const std::string kClose = screen.Declare("Close");
}  // namespace adcard

// The local provider's full-screen card, laid out by adcard.json: it covers every scene canvas
// and catches every pointer, survives scene changes, and counts on real time so the game's
// time scale neither hurries nor holds it. Its root object is "AdCard".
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

    static GameObject& Open(World& world, const ScreenLibrary& screens, const AdCard& card,
                            Timing timing, Callbacks callbacks);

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
