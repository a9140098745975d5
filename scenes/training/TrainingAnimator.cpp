#include "scenes/training/TrainingAnimator.hpp"

#include "scenes/match/ShooterAnimator.hpp"
#include "training/TrainingAnimParams.hpp"

namespace scenes {
namespace {

std::shared_ptr<sk::AnimatorController> Build() {
    auto c = std::make_shared<sk::AnimatorController>(training_anim::params.controller());
    training_anim::params.AddTo(*c);
    const int base = c->AddLayer("Base");
    c->AddState(base, "Stance", ShooterStanceClip());
    AddKickStates(*c, base);
    // No cross-fade back: the figure is moved to the ball as it happens.
    c->AddAnyStateTransition(base, "Stance").If(training_anim::kTra);
    return c;
}

}  // namespace

std::shared_ptr<const sk::AnimatorController> TrainingAnimatorController() {
    static const std::shared_ptr<const sk::AnimatorController> controller = Build();
    return controller;
}

}  // namespace scenes
