#include "match/CameraController.hpp"

#include <initializer_list>

#include "match/CameraAnimParams.hpp"
#include "match/HudIO.hpp"
#include "platform/animation/AnimationEvent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "platform/render/VirtualCameraRig.hpp"

namespace {

void Show(std::initializer_list<const sk::Ref<sk::GameObject>*> views, bool on) {
    for (const auto* view : views)
        if (sk::GameObject* o = view->get()) o->SetActive(on);
}

}  // namespace

void CameraController::Start() {
    anim = GetComponent<sk::Animator>();
    // The kick view starts switched off, so the search must look at inactive children.
    virtualCamera = gameObject().GetComponentInChildren<sk::VirtualCameraRig>(true);
    hudIO = sk::FindObjectOfType<HudIO>();
}

void CameraController::OnAnimationEvent(const sk::AnimationEvent& e) {
    if (e.function == "EnterMatch2")
        EnterMatch2();
    else if (e.function == "Fading")
        Fading();
}

void CameraController::SetTrigger(const std::string& name) {
    if (anim) anim->SetTrigger(name);
}

void CameraController::ChangeCam(int num) {
    switch (num) {
        case 0:
            Show({&shootCam}, true);
            Show({&preShoot1, &jimmy, &jimmy2, &jimmy3, &jimmy4}, false);
            break;
        case 1:
            Show({&shootCam}, false);
            if (sk::Random::Int(1, 2) == 1) {
                Show({&jimmy}, true);
                SetTrigger(camera_anim::kJimmy);
            } else {
                Show({&jimmy2}, true);
                SetTrigger(camera_anim::kJimmy2);
            }
            break;
        case 2:
            Show({&shootCam}, false);
            if (sk::Random::Int(0, 1) == 0) {
                Show({&jimmy3}, true);
                SetTrigger(camera_anim::kJimmy3);
            } else {
                Show({&jimmy4}, true);
                SetTrigger(camera_anim::kJimmy4);
            }
            break;
        case 3:
            Show({&shootCam, &jimmy2, &jimmy, &jimmy3, &jimmy4}, false);
            Show({&preShoot1}, true);
            SetTrigger(camera_anim::kPreShoot1);
            // A replay darkens the screen before the next kick; when a walk-up
            // comes first instead, its own view must be seen, so clear the
            // fade now (the walk-up darkens again before the kick view).
            if (hudIO) hudIO->Fade(false, 0.f);
            break;
        default:
            break;
    }
}

void CameraController::SelectFollowPlayer(sk::GameObject* /*shooterTransform*/,
                                          sk::GameObject* gkTransform, bool isShooterRight) {
    if (sk::GameObject* point = follow.get())
        point->transform().SetPosition({kFollowX, kFollowY, kFollowZ});
    if (sk::VirtualCameraRig* rig = virtualCamera.get()) {
        rig->lookAt = gkTransform;
        rig->followOffset.x = isShooterRight ? kFootOffset : -kFootOffset;
        // A cut, not a glide, from wherever the view was left last kick.
        rig->SnapToTarget();
    }
}

void CameraController::EnterMatch() {
    SetTrigger(camera_anim::kEnter);
    Show({&stdCam}, false);
    Show({&std1}, true);
}

void CameraController::EnterMatch2() {
    SetTrigger(camera_anim::kEnter2);
    Show({&std1}, false);
    Show({&std2}, true);
}

void CameraController::CloseStadiumCams() {
    Show({&stdCam, &std1, &std2}, false);
}

void CameraController::ShootFollow() {
    SetTrigger(camera_anim::kShoot);
}

void CameraController::Fading() {
    if (hudIO) hudIO->Fade(true, 0.f);
}

void CameraController::EndMatch() {
    Show({&jimmy, &jimmy2, &jimmy3, &jimmy4, &shootCam, &preShoot1}, false);
    Show({&endMatch}, true);
    SetTrigger(camera_anim::kEndMatch);
}

void CameraController::StadiumCamera() {
    Show({&endMatch}, false);
    Show({&stdCam}, true);
}
