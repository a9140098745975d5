#include "platform/services/ads/AdCardScreen.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/render/FlagSprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScreenLibrary.hpp"
#include "platform/ui/Text.hpp"

namespace sk::ads {
namespace {

// Counting 3 s in float frame steps lands a hair short of 3; this keeps it on the frame.
constexpr float kTimeTolerance = 1e-4f;
// The backdrop is the card's accent this dark.
constexpr float kBackdropShade = 0.35f;

template <class T>
T& Get(GameObject& root, const std::string& path) {
    GameObject* o = root.Find(path);
    T* c = o ? o->GetComponent<T>() : nullptr;
    // The screen's names are checked when the game starts.
    if (!c) throw std::logic_error("advertisement card: nothing at " + path);
    return *c;
}

int WholeSecondsLeft(float total, float elapsed) {
    return static_cast<int>(std::ceil(total - elapsed - kTimeTolerance));
}

}  // namespace

GameObject& AdCardScreen::Open(World& world, const ScreenLibrary& screens, const AdCard& card,
                               Timing timing, Callbacks callbacks) {
    world.BeginBuild();
    GameObject& root = world.Create("AdCard");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    screens.Build(adcard::screen, root);

    const Color a = card.accent;
    Get<Image>(root, adcard::kBackdrop).color = {a.r * kBackdropShade, a.g * kBackdropShade,
                                                 a.b * kBackdropShade, 1.f};
    Get<Image>(root, adcard::kStripe).color = a;
    if (card.flag) Get<Image>(root, adcard::kPicture).sprite = FlagSprite(*card.flag);
    Get<Text>(root, adcard::kHeadline).text = card.headline;
    Get<Text>(root, adcard::kBody).text = card.body;
    Get<Image>(root, adcard::kCallToAction).color = a;
    Get<Text>(root, adcard::kCallToActionLabel).text = card.callToAction;
    root.Find(adcard::kCallToAction)->SetActive(!card.callToAction.empty());
    Get<Text>(root, adcard::kRating).text =
        "Advertisement  \xc2\xb7  Rated " + std::string(RatingName(card.rating));

    AdCardScreen& screen = root.AddComponent<AdCardScreen>();
    screen.timing_ = timing;
    screen.callbacks_ = std::move(callbacks);
    screen.countdown_ = &Get<Text>(root, adcard::kCountdown);
    Button& close = Get<Button>(root, adcard::kClose);
    screen.close_ = &close.gameObject();
    close.onClick.AddListener([&screen] { screen.Close(); });
    world.DontDestroyOnLoad(root);
    world.EndBuild();
    screen.Refresh();
    return root;
}
void AdCardScreen::Update() {
    elapsed_ += Time::unscaledDeltaTime;
    if (timing_.rewarded && !earned_ && elapsed_ + kTimeTolerance >= timing_.rewardAfter) {
        earned_ = true;
        if (callbacks_.earned) callbacks_.earned();
    }
    Refresh();
}

void AdCardScreen::Refresh() {
    const bool closable = timing_.rewarded || elapsed_ + kTimeTolerance >= timing_.closableAfter;
    if (close_) close_->SetActive(closable);
    if (!countdown_) return;
    if (timing_.rewarded)
        countdown_->text =
            earned_
                ? "Reward earned! Close the advertisement to collect it."
                : "Reward in " + std::to_string(WholeSecondsLeft(timing_.rewardAfter, elapsed_)) +
                      " s \xc2\xb7 closing now gives no reward";
    else
        countdown_->text =
            closable ? ""
                     : "You can close this in " +
                           std::to_string(WholeSecondsLeft(timing_.closableAfter, elapsed_)) + " s";
}

void AdCardScreen::Close() {
    if (closed_) return;
    closed_ = true;
    if (callbacks_.closed) callbacks_.closed();
    World::Current().Destroy(gameObject());
}

}  // namespace sk::ads
