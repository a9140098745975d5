#include "scenes/training/HowToShootAnimator.hpp"

#include <string>

#include "mechanics/PowerButton.hpp"
#include "platform/animation/ClipBuilder.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "training/TrainingAnimParams.hpp"
#include "training/TrainingScreen.hpp"

namespace scenes {
namespace {

constexpr const char* kAlpha = "alpha";  // an Image's colour alpha
constexpr const char* kFill = "fill";    // an Image's fill amount
constexpr float kDimmed = 0.6f;          // alpha of the cover over the steps not taught
constexpr float kFillSeconds = 1.6f;     // the bar from empty to full, as a slow charge

// Where the green band's middle lies on the bar (0 bottom, 1 top).
constexpr float kGreenMiddle =
    ((PowerButton::kYellowBelow + PowerButton::kRedAbove) * 0.5f - PowerButton::kRestPower) /
    (PowerButton::kMaxShown - PowerButton::kRestPower);

const std::string& Dim(int step) {
    return training_ui::kStepDims[static_cast<size_t>(step - 1)];
}
// Steps 2 and 3 have a bar.
const std::string& Fill(int step) {
    return training_ui::kStepFills[static_cast<size_t>(step - 2)];
}

// Every step's cover: clear for the one taught, dark for the others.
void Covers(sk::ClipBuilder& clip, int taught) {
    for (int s = 1; s <= 3; ++s) clip.Float(Dim(s), kAlpha, 0.f, s == taught ? 0.f : kDimmed);
}

std::shared_ptr<sk::AnimatorController> Build() {
    auto c = std::make_shared<sk::AnimatorController>(how_to_anim::params.controller());
    how_to_anim::params.AddTo(*c);
    c->AddProperty(
        kAlpha,
        [](sk::GameObject& o) {
            const auto* image = o.GetComponent<sk::Image>();
            return image ? image->color.a : 0.f;
        },
        [](sk::GameObject& o, float a) {
            if (auto* image = o.GetComponent<sk::Image>()) image->color.a = a;
        });
    c->AddProperty(
        kFill,
        [](sk::GameObject& o) {
            const auto* image = o.GetComponent<sk::Image>();
            return image ? image->fillAmount() : 0.f;
        },
        [](sk::GameObject& o, float amount) {
            if (auto* image = o.GetComponent<sk::Image>()) image->SetFillAmount(amount);
        });
    const int base = c->AddLayer("Base");

    sk::ClipBuilder idle("HowToIdle", 1.f);
    c->AddState(base, "Idle", idle.Build());

    sk::ClipBuilder mark("Teach1", 1.f);
    mark.Loop();
    Covers(mark, 1);
    for (int s : {2, 3}) mark.Float(Fill(s), kFill, 0.f, 0.f);
    c->AddState(base, "Teach1", mark.Build());

    // Held: the bar runs up through yellow, green and red, then starts again.
    sk::ClipBuilder hold("Teach2", kFillSeconds + 0.4f);
    hold.Loop();
    Covers(hold, 2);
    hold.Float(Fill(2), kFill, 0.f, 0.f);
    hold.Float(Fill(2), kFill, kFillSeconds, 1.f);
    hold.Float(Fill(2), kFill, kFillSeconds + 0.4f, 1.f);
    hold.Float(Fill(3), kFill, 0.f, 0.f);
    c->AddState(base, "Teach2", hold.Build());

    // Let go in the green: the bar rises to the green band's middle and stays.
    const float stop = kFillSeconds * kGreenMiddle;
    sk::ClipBuilder release("Teach3", stop + 1.2f);
    release.Loop();
    Covers(release, 3);
    release.Float(Fill(2), kFill, 0.f, 1.f);
    release.Float(Fill(3), kFill, 0.f, 0.f);
    release.Float(Fill(3), kFill, stop, kGreenMiddle);
    release.Float(Fill(3), kFill, stop + 1.2f, kGreenMiddle);
    c->AddState(base, "Teach3", release.Build());

    const char* const states[] = {"Teach1", "Teach2", "Teach3"};
    for (size_t i = 0; i < how_to_anim::kTeach.size(); ++i)
        c->AddAnyStateTransition(base, states[i])
            .If(how_to_anim::kTeach[i])
            .CanTransitionToSelf(false);
    return c;
}

}  // namespace

std::shared_ptr<const sk::AnimatorController> HowToShootAnimatorController() {
    static const std::shared_ptr<const sk::AnimatorController> controller = Build();
    return controller;
}

}  // namespace scenes
