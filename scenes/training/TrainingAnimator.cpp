#include "scenes/training/TrainingAnimator.hpp"

#include "platform/animation/ClipBuilder.hpp"
#include "scenes/match/ShooterAnimator.hpp"

namespace scenes {
namespace {

std::shared_ptr<sk::AnimatorController> Build() {
    auto c = std::make_shared<sk::AnimatorController>("TrainingShooter");
    c->AddTrigger("Tra");
    c->AddTrigger("Shoot");
    c->AddBool("isLeftFoot");
    const int base = c->AddLayer("Base");
    const auto kickRight = ShooterKickClip();
    c->AddState(base, "Stance", ShooterStanceClip());
    c->AddState(base, "KickRight", kickRight);
    c->AddState(base, "KickLeft", sk::ClipBuilder::Mirrored(*kickRight, "KickLeft"));
    // No cross-fade back: the figure is moved to the ball as it happens.
    c->AddAnyStateTransition(base, "Stance").If("Tra");
    c->AddAnyStateTransition(base, "KickRight")
        .If("Shoot")
        .IfNot("isLeftFoot")
        .CanTransitionToSelf(false)
        .Duration(0.1f);
    c->AddAnyStateTransition(base, "KickLeft")
        .If("Shoot")
        .If("isLeftFoot")
        .CanTransitionToSelf(false)
        .Duration(0.1f);
    return c;
}

}  // namespace

std::shared_ptr<const sk::AnimatorController> TrainingAnimatorController() {
    static const std::shared_ptr<const sk::AnimatorController> controller = Build();
    return controller;
}

}  // namespace scenes
