#pragma once

#include <memory>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Routine.hpp"

namespace sk {
class Material;
class ParticleSystem;
}  // namespace sk
class AudioManager;

// One target in the goal. Hit by the ball it turns green, bursts and rings;
// the first targets hand over to the next sibling two seconds later, the
// last one ends the practice at once. The material is shared, so every
// target turns with it.
class TrainingLobut : public sk::Behaviour {
  public:
    static constexpr float kHandOverSeconds = 2.f;
    // Targets numbered up to this one hand over to the next; a higher number is the last.
    static constexpr int kLastHandOver = 1;
    static constexpr int kHitSound = 1;  // effect of the scene's sound player

    // Authored.
    std::shared_ptr<sk::Material> lobutMat;  // its "_BaseColor" shows the state
    sk::Color green{0.2f, 0.85f, 0.3f, 1.f};
    sk::Color blue{0.2f, 0.45f, 0.95f, 1.f};
    int lobutNum = 0;  // place in the sequence: 0, 1, then the last

    // Found when the target is shown.
    sk::Ref<AudioManager> audioManager;
    sk::Ref<sk::ParticleSystem> particle;

    void OnEnable() override;
    void OnTriggerEnter(sk::Collider& other) override;

  private:
    sk::Routine HandOver();
};
