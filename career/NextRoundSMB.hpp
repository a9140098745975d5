#pragma once

#include "platform/animation/StateMachineBehaviour.hpp"
#include "platform/core/Object.hpp"

class LoadoutSc;

// On the state that ends the hub's next-round animation: when it is left, the tournament page
// of the round opens for play, followed by the elimination panel after an abandoned match.
class NextRoundSMB : public sk::StateMachineBehaviour {
  public:
    NextRoundSMB();
    void OnStateExit(sk::Animator& animator, int layer) override;

  private:
    sk::Ref<LoadoutSc> loadoutSc;
};
