#include "scenes/training/TrainingHud.hpp"

#include <memory>
#include <string>

#include "match/HudIO.hpp"
#include "mechanics/PowerButton.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/match/HudSprites.hpp"
#include "scenes/match/ShootHint.hpp"
#include "scenes/training/HowToShootAnimator.hpp"
#include "scenes/training/HowToShootSprites.hpp"
#include "training/TrainingManager.hpp"

namespace scenes {
namespace {

using sk::Color;
using sk::GameObject;
using sk::RectTransform;
using sk::TextAnchor;
using sk::Vector2;

constexpr Color kPlate{0.04f, 0.06f, 0.11f, 0.80f};
constexpr Color kCardPlate{0.04f, 0.06f, 0.11f, 0.93f};
constexpr Color kAccent{0.95f, 0.77f, 0.17f, 1.f};
constexpr Color kGo{0.13f, 0.62f, 0.30f, 1.f};
constexpr Color kBandRed{0.90f, 0.22f, 0.20f, 1.f};
constexpr Color kBandGreen{0.20f, 0.82f, 0.32f, 1.f};
constexpr Color kBandYellow{0.98f, 0.84f, 0.20f, 1.f};

RectTransform& Place(GameObject& parent, std::string name, Vector2 anchor, Vector2 pivot,
                     Vector2 pos, Vector2 size) {
    RectTransform& rt = sk::AddUiChild(parent, std::move(name));
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return rt;
}
GameObject& Stretch(GameObject& parent, std::string name, Vector2 insetMin = {0.f, 0.f},
                    Vector2 insetMax = {0.f, 0.f}) {
    RectTransform& rt = sk::AddUiChild(parent, std::move(name));
    rt.SetStretch(insetMin, {-insetMax.x, -insetMax.y});
    return rt.gameObject();
}
sk::Image& Plate(GameObject& o, Color color) {
    auto& image = o.AddComponent<sk::Image>();
    image.sprite = PanelSprite();
    image.type = sk::Image::Type::Sliced;
    image.color = color;
    image.raycastTarget = false;
    return image;
}
sk::Text& Label(GameObject& o, std::string text, int size, TextAnchor alignment,
                Color color = Color::White()) {
    auto& label = o.AddComponent<sk::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = alignment;
    label.bold = true;
    label.wrap = false;
    label.color = color;
    label.effect = sk::Text::Effect::Shadow;
    label.effectColor = {0.f, 0.f, 0.f, 0.65f};
    label.effectDistance = {2.f, -2.f};
    return label;
}

void BuildShooter(GameObject& root, HudIO& hud) {
    GameObject& shooter = Stretch(root, "Shooter");
    hud.shooterCanvas = shooter;
    GameObject& catcher = Stretch(shooter, "PowerButton");
    catcher.AddComponent<sk::Image>().color = Color::Clear();
    auto& power = catcher.AddComponent<PowerButton>();
    power.redcol = kBandRed;
    power.greenCol = kBandGreen;
    power.yelCol = kBandYellow;
    power.isTra = true;
    hud.powerButton = power;

    GameObject& bar =
        Place(shooter, "PowerSlider", {1.f, 0.5f}, {1.f, 0.5f}, {-56.f, -10.f}, {64.f, 380.f})
            .gameObject();
    power.powerSlider = bar;
    auto& slider = bar.AddComponent<sk::Slider>();
    slider.direction = sk::Slider::Direction::BottomToTop;
    slider.interactable = false;
    slider.SetMinValue(PowerButton::kRestPower);
    slider.SetMaxValue(PowerButton::kMaxShown);
    slider.SetValueWithoutNotify(PowerButton::kRestPower);
    power.powerSliderValue = slider;
    GameObject& track = Stretch(bar, "Track", {16.f, 0.f});
    Plate(track, kPlate);
    GameObject& area = Stretch(track, "FillArea", {5.f, 5.f}, {5.f, 5.f});
    RectTransform& fill = sk::AddUiChild(area, "Fill");
    fill.sizeDelta = {0.f, 0.f};
    auto& fillImage = fill.gameObject().AddComponent<sk::Image>();
    fillImage.color = kBandYellow;
    fillImage.raycastTarget = false;
    slider.fillRect = fill;
    power.fillColor = fillImage;
    Label(Place(bar, "Caption", {0.5f, 1.f}, {0.5f, 0.f}, {8.f, 8.f}, {120.f, 26.f}).gameObject(),
          "POWER", 18, TextAnchor::MiddleCenter);
    bar.SetActive(false);

    GameObject& hint =
        Place(shooter, "Hint", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 40.f}, {760.f, 48.f}).gameObject();
    GameObject& plate = Stretch(hint, "Plate");
    Plate(plate, kPlate);
    Label(Stretch(plate, "Text"), "Hold still on a target to aim, let go in the green", 24,
          TextAnchor::MiddleCenter);
    auto& shows = hint.AddComponent<ShootHint>();
    shows.power = power;
    shows.plate = plate;
    plate.SetActive(false);
}

// A power bar in miniature: the bands beside a track whose fill reveals them.
void MiniBar(GameObject& step, Vector2 pos) {
    GameObject& bar = Place(step, "Bar", {0.f, 1.f}, {0.f, 1.f}, pos, {26.f, 198.f}).gameObject();
    Plate(bar, kPlate);
    RectTransform& fill = sk::AddUiChild(Stretch(bar, "Area", {4.f, 4.f}, {4.f, 4.f}), "Fill");
    fill.SetStretch();
    auto& image = fill.gameObject().AddComponent<sk::Image>();
    image.sprite = HowToBandsSprite();
    image.type = sk::Image::Type::Filled;
    image.fillMethod = sk::Image::FillMethod::Vertical;
    image.fillOrigin = 0;
    image.SetFillAmount(0.f);
    image.raycastTarget = false;
}

void BuildHowToShoot(GameObject& root, TrainingManager& manager) {
    GameObject& panel =
        Place(root, "HowToShoot", {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -28.f}, {1032.f, 282.f})
            .gameObject();
    manager.howToShoot = panel;
    struct Step {
        const char* caption;
        sk::Sprite (*picture)();
        bool bar;
    };
    const Step steps[] = {
        {"Hold still where the ball should go", HowToMarkSprite, false},
        {"Keep holding: the bar fills", HowToHoldSprite, true},
        {"Let go in the green", HowToReleaseSprite, true},
    };
    constexpr float kStepWidth = 336.f, kGap = 12.f;
    for (int i = 0; i < 3; ++i) {
        GameObject& step = Place(panel, "Step" + std::to_string(i + 1), {0.f, 1.f}, {0.f, 1.f},
                                 {i * (kStepWidth + kGap), 0.f}, {kStepWidth, 282.f})
                               .gameObject();
        Plate(step, kCardPlate);
        const float pictureWidth = steps[i].bar ? 264.f : 316.f;
        auto& picture =
            Place(step, "Picture", {0.f, 1.f}, {0.f, 1.f}, {10.f, -10.f}, {pictureWidth, 198.f})
                .gameObject()
                .AddComponent<sk::Image>();
        picture.sprite = steps[i].picture();
        picture.raycastTarget = false;
        if (steps[i].bar) MiniBar(step, {300.f, -10.f});
        GameObject& number =
            Place(step, "Number", {0.f, 0.f}, {0.f, 0.f}, {12.f, 16.f}, {44.f, 44.f}).gameObject();
        auto& disc = number.AddComponent<sk::Image>();
        disc.sprite = DiscSprite();
        disc.color = kAccent;
        disc.raycastTarget = false;
        sk::Text& n = Label(Stretch(number, "Text"), std::to_string(i + 1), 26,
                            TextAnchor::MiddleCenter, Color::Black());
        n.effect = sk::Text::Effect::None;
        sk::Text& caption = Label(
            Place(step, "Caption", {0.f, 0.f}, {0.f, 0.f}, {64.f, 10.f}, {kStepWidth - 74.f, 56.f})
                .gameObject(),
            steps[i].caption, 21, TextAnchor::MiddleLeft);
        caption.wrap = true;
        // Over the whole step: dark while another step is taught.
        auto& dim = Stretch(step, "Dim").AddComponent<sk::Image>();
        dim.sprite = PanelSprite();
        dim.type = sk::Image::Type::Sliced;
        dim.color = {0.f, 0.f, 0.f, 0.f};
        dim.raycastTarget = false;
    }
    manager.tutoAnim = panel.AddComponent<sk::Animator>(HowToShootAnimatorController());
    panel.SetActive(false);
}

void BuildTutorial(GameObject& root, TrainingManager& manager) {
    GameObject& card =
        Place(root, "Tutorial", {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 24.f}, {1032.f, 150.f})
            .gameObject();
    Plate(card, kCardPlate).raycastTarget = true;  // keeps touches off the goal
    Label(Place(card, "Title", {0.f, 1.f}, {0.f, 1.f}, {28.f, -14.f}, {400.f, 28.f}).gameObject(),
          "TRAINING", 20, TextAnchor::MiddleLeft, kAccent);
    sk::Text& text = Label(
        Place(card, "Text", {0.f, 1.f}, {0.f, 1.f}, {28.f, -44.f}, {760.f, 92.f}).gameObject(), "",
        30, TextAnchor::MiddleLeft);
    text.wrap = true;
    manager.tutText = text;

    GameObject& next =
        Place(card, "NextButton", {1.f, 0.5f}, {1.f, 0.5f}, {-28.f, 0.f}, {200.f, 70.f})
            .gameObject();
    sk::Image& face = Plate(next, kGo);
    face.raycastTarget = true;
    Label(Stretch(next, "Label"), "NEXT", 30, TextAnchor::MiddleCenter);
    auto& button = next.AddComponent<sk::Button>();
    button.targetGraphic = face;
    const sk::Ref<TrainingManager> target = manager;
    button.onClick.AddListener([target] {
        if (target) target->NextBut();
    });
    manager.tutoGroup.push_back(card);
}

}  // namespace

void BuildTrainingHud(sk::World& world, TrainingManager& manager) {
    sk::Canvas& canvas = sk::CreateCanvas(world, "TrainingHUD", 10);
    GameObject& root = canvas.gameObject();
    auto& hud = root.AddComponent<HudIO>();
    // Drawing order is sibling order: the screen-wide power catcher lies under the panels.
    BuildShooter(root, hud);
    BuildHowToShoot(root, manager);
    BuildTutorial(root, manager);
    manager.powerButton = hud.powerButton;
    manager.hudIO = hud;
}

}  // namespace scenes
