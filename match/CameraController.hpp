#pragma once

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class Animator;
class VirtualCameraRig;
}  // namespace sk
class HudIO;

// The match's cameras: stadium views of the entry sequence, the kick view on
// a virtual rig, the walk-up view, four replay views and the end view. Each
// view is a camera object switched on and off; the moves between views are
// clips of the controller's own animator, started by named triggers. Where
// two views are on at once the one with the higher camera depth draws, so
// the authored depths rank the end and stadium views above the replays.
class CameraController : public sk::Behaviour {
  public:
    // World point the kick view follows, and its sideways offset by foot (m).
    static constexpr float kFollowX = 0.f, kFollowY = 0.25f, kFollowZ = -11.f;
    static constexpr float kFootOffset = 1.6f;

    // Authored camera objects. (The stadium view named "std" in the game's
    // design is stdCam here: `std` would shadow the standard library.)
    sk::Ref<sk::GameObject> shootCam;
    sk::Ref<sk::GameObject> stdCam;
    sk::Ref<sk::GameObject> std1;
    sk::Ref<sk::GameObject> std2;
    sk::Ref<sk::GameObject> jimmy;
    sk::Ref<sk::GameObject> jimmy2;
    sk::Ref<sk::GameObject> jimmy3;
    sk::Ref<sk::GameObject> jimmy4;
    sk::Ref<sk::GameObject> preShoot1;
    sk::Ref<sk::GameObject> endMatch;
    sk::Ref<sk::GameObject> follow;

    void Start() override;
    // The entry move raises "EnterMatch2"; the camera moves raise "Fading".
    void OnAnimationEvent(const sk::AnimationEvent& e) override;

    void ChangeCam(int num);
    void SelectFollowPlayer(sk::GameObject* shooterTransform, sk::GameObject* gkTransform,
                            bool isShooterRight);
    void EnterMatch();
    void EnterMatch2();
    void CloseStadiumCams();
    void ShootFollow();
    void Fading();
    void EndMatch();
    void StadiumCamera();

  private:
    void SetTrigger(const std::string& name);

    sk::Ref<sk::Animator> anim;
    // The rig among the children; it is its own follow part (followOffset).
    sk::Ref<sk::VirtualCameraRig> virtualCamera;
    sk::Ref<HudIO> hudIO;
};
