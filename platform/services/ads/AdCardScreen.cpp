#include "platform/services/ads/AdCardScreen.hpp"

#include <cmath>
#include <string>

#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/render/FlagSprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace sk::ads {
namespace {

// Counting 3 s in float frame steps lands a hair short of 3; this keeps it on the frame.
constexpr float kTimeTolerance = 1e-4f;

constexpr Color kPanel{0.06f, 0.08f, 0.12f, 1.f};
constexpr Color kCaption{0.74f, 0.78f, 0.86f, 1.f};
constexpr Color kCloseColor{0.92f, 0.93f, 0.95f, 1.f};

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1.f};
}

RectTransform& Place(GameObject& parent, std::string name, Vector2 anchor, Vector2 pivot,
                     Vector2 pos, Vector2 size) {
    RectTransform& rt = AddUiChild(parent, std::move(name));
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}

Text& Label(RectTransform& rt, std::string text, int size, TextAnchor alignment,
            Color color = Color::White(), bool bold = false) {
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.alignment = alignment;
    t.color = color;
    t.bold = bold;
    return t;
}

int WholeSecondsLeft(float total, float elapsed) {
    return static_cast<int>(std::ceil(total - elapsed - kTimeTolerance));
}

}  // namespace

GameObject& AdCardScreen::Open(World& world, const AdCard& card, Timing timing,
                               Callbacks callbacks) {
    world.BeginBuild();
    GameObject& root = world.Create("AdCard");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;

    RectTransform& backdrop = AddUiChild(root, "Backdrop");
    backdrop.SetStretch();
    backdrop.gameObject().AddComponent<Image>().color = Shade(card.accent, 0.35f);

    RectTransform& panel =
        Place(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 10.f}, {1000.f, 520.f});
    panel.gameObject().AddComponent<Image>().color = kPanel;
    Place(panel.gameObject(), "Stripe", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {1000.f, 14.f})
        .gameObject()
        .AddComponent<Image>()
        .color = card.accent;

    // With a picture the words take the right-hand part of the panel.
    const bool picture = card.flag.has_value();
    const float textX = picture ? 170.f : 0.f;
    const float textWidth = picture ? 560.f : 860.f;
    if (picture) {
        RectTransform& flag = Place(panel.gameObject(), "Picture", {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {-290.f, 20.f}, {330.f, 220.f});
        Image& image = flag.gameObject().AddComponent<Image>();
        image.sprite = FlagSprite(*card.flag);
        image.raycastTarget = false;
    }
    RectTransform& headline = Place(panel.gameObject(), "Headline", {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {textX, 120.f}, {textWidth, 130.f});
    Label(headline, card.headline, 50, picture ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter,
          Color::White(), true)
        .effect = Text::Effect::Shadow;
    RectTransform& body = Place(panel.gameObject(), "Body", {0.5f, 0.5f}, {0.5f, 0.5f},
                                {textX, -50.f}, {textWidth, 190.f});
    Label(body, card.body, 30, picture ? TextAnchor::UpperLeft : TextAnchor::UpperCenter, kCaption);

    RectTransform& action = Place(panel.gameObject(), "CallToAction", {0.5f, 0.f}, {0.5f, 0.f},
                                  {textX, 40.f}, {textWidth, 64.f});
    Image& actionPlate = action.gameObject().AddComponent<Image>();
    actionPlate.color = card.accent;
    actionPlate.raycastTarget = false;
    Label(Place(action.gameObject(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                {textWidth, 64.f}),
          card.callToAction, 28, TextAnchor::MiddleCenter, Color::White(), true)
        .effect = Text::Effect::Shadow;
    action.gameObject().SetActive(!card.callToAction.empty());

    RectTransform& rating =
        Place(root, "Rating", {0.f, 1.f}, {0.f, 1.f}, {28.f, -22.f}, {520.f, 36.f});
    Label(rating, "Advertisement  \xc2\xb7  Rated " + std::string(RatingName(card.rating)), 24,
          TextAnchor::MiddleLeft, kCaption);

    RectTransform& countdown =
        Place(root, "Countdown", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 34.f}, {1000.f, 44.f});
    Text& countdownText = Label(countdown, "", 30, TextAnchor::MiddleCenter, Color::White(), true);
    countdownText.effect = Text::Effect::Shadow;

    RectTransform& close =
        Place(root, "Close", {1.f, 1.f}, {1.f, 1.f}, {-24.f, -18.f}, {190.f, 64.f});
    Image& closePlate = close.gameObject().AddComponent<Image>();
    closePlate.color = kCloseColor;
    Button& button = close.gameObject().AddComponent<Button>();
    button.targetGraphic = &closePlate;
    Label(Place(close.gameObject(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, {190.f, 64.f}),
          "Close  \xc3\x97", 30, TextAnchor::MiddleCenter, kPanel, true);

    AdCardScreen& screen = root.AddComponent<AdCardScreen>();
    screen.timing_ = timing;
    screen.callbacks_ = std::move(callbacks);
    screen.countdown_ = &countdownText;
    screen.close_ = &close.gameObject();
    button.onClick.AddListener([&screen] { screen.Close(); });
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
