#pragma once

#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Object.hpp"

namespace sk {
class Button;
class Image;
}  // namespace sk

// The three attack buttons of the user's match: pressing one empties it and
// locks the others until it has refilled, 0.004 a frame while the matches run
// (250 frames, whatever the time scale). They do not change the result.
class ManModeButtons : public sk::Behaviour {
  public:
    static constexpr int kAttackButtons = 3;

    float number = 0.004f;  // refill per frame
    bool artis = false;     // a cooldown is running
    bool gameOnMu = false;  // the matches are running
    int selectedBut = 0;
    std::vector<sk::Ref<sk::Button>> buttons;  // found among the children; first three attack
    std::vector<sk::Ref<sk::Image>> butImage;  // per button, its cooldown fill
    std::vector<sk::Ref<sk::Image>> dises;     // per button, the unavailable cover

    void Awake() override;
    void Update() override;

    void ResetValues();
    void IsPlaying(bool isPlaying);
    void ButtonClick(int num);
    sk::Routine WaitButton(int num);

  private:
    void SetAvailable(std::size_t i, bool available);
};
