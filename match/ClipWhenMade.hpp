#pragma once

#include "match/ClipSlot.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Object.hpp"

// Plays a clip still being made on its object's source as soon as it is made
// (the menu's music): the scene opens at once, silent until then. The source's
// own settings (loop, volume, mute) hold as for any clip.
class ClipWhenMade : public sk::Behaviour {
  public:
    ClipSlot clip;

    void Awake() override;
    void Update() override;

  private:
    sk::Ref<sk::AudioSource> source_;
    bool played_ = false;
};
