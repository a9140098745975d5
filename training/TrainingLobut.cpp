/*
 * Reacts to the ball reaching a practice target with colour, particles and sound, then moves the
 * practice on. Earlier targets start a delayed routine that swaps them for the next sibling, while
 * the last hides itself and advances the manager's tutorial step.
 */
#include "training/TrainingLobut.hpp"

#include "match/AudioManager.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "training/TrainingManager.hpp"

void TrainingLobut::OnEnable() {
    if (lobutMat) lobutMat->SetColor(sk::Material::kBaseColor, blue);
    particle = gameObject().GetComponentInChildren<sk::ParticleSystem>(true);
    audioManager = sk::FindObjectOfType<AudioManager>();
}

void TrainingLobut::OnTriggerEnter(sk::Collider& other) {
    // Other collider shapes are ignored, including the ball's own capsule.
    if (!dynamic_cast<sk::SphereCollider*>(&other)) return;
    if (lobutMat) lobutMat->SetColor(sk::Material::kBaseColor, green);
    if (particle) particle->Play();
    if (audioManager) audioManager->PlayThisSound(kHitSound);
    if (lobutNum <= kLastHandOver) {
        StartRoutine(HandOver());
        return;
    }
    gameObject().SetActive(false);
    if (auto* manager = sk::FindObjectOfType<TrainingManager>()) {
        manager->tutoNum += 1;
        manager->Tutorials(manager->tutoNum);
    }
}

sk::Routine TrainingLobut::HandOver() {
    co_await sk::Seconds(kHandOverSeconds);
    // Hiding this target stops its other hand-overs still waiting (a second
    // hit's); the rest of this one runs on.
    gameObject().SetActive(false);
    const sk::Transform* parent = transform().parent();
    // The number doubles as a child index: target 0 shows child 1, so the siblings must be ordered
    // by lobutNum.
    const size_t next = static_cast<size_t>(lobutNum) + 1;
    if (parent && next < parent->childCount()) parent->GetChild(next).gameObject().SetActive(true);
}
