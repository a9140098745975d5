#include "career/NextRoundSMB.hpp"

#include "career/LoadoutSc.hpp"
#include "platform/core/World.hpp"
#include "state/GameManager.hpp"

NextRoundSMB::NextRoundSMB() : loadoutSc(sk::FindObjectOfType<LoadoutSc>()) {}

void NextRoundSMB::OnStateExit(sk::Animator&, int) {
    if (!loadoutSc) return;
    loadoutSc->OpenToursPage(false);
    if (GameManager::manager && GameManager::manager->eliminated) loadoutSc->Eliminated();
}
