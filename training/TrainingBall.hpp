#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class CapsuleCollider;
class Rigidbody;
}  // namespace sk
class AudioManager;
class HudIO;
class TrainingManager;

// The training ball: the match ball's shot numbers and kick without any
// outcome. No zone, keeper, commentary, camera or report; it ends itself
// three seconds after the kick and asks the manager for the next shot.
class TrainingBall : public sk::Behaviour {
  public:
    static constexpr float kLifeAfterKick = 3.f;        // s
    static constexpr float kCutSpeedBelowPower = 8.5f;  // volume 0 stops slower shots
    static constexpr float kKeeperPushBack = -1.f;      // N·s along z after a keeper contact
    // Effects of the scene's sound player: the kick is one of the two, evenly.
    static constexpr int kKickSoundA = 2;
    static constexpr int kKickSoundB = 3;

    sk::Ref<sk::Rigidbody> ballRigid;
    sk::Ref<sk::CapsuleCollider> capsule;  // for the net only; off until volume 3
    sk::Ref<TrainingManager> trainingManager;
    sk::Ref<AudioManager> audioManager;
    sk::Ref<HudIO> hudIO;

    float currentPower = 0.f;
    float currentDir = 0.f;        // aim x, m
    float currentHeight = 0.f;     // aim height after adjustment, m
    float shootResultTimer = 0.f;  // s since the kick
    bool shooted = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(sk::Collider& other) override;
    void OnCollisionEnter(const sk::Collision& collision) override;

    void Shoot(float power, float xDir, float yDir);
    void AddForce();
    void TrigPlay(int num);
    void DestroyThisBall();
};
