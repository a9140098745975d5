#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "match/ClipSlot.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Object.hpp"

// Background music or ambience: plays the clips of its list in random order,
// each once, on its own source, then stays silent. A clip still being made is
// waited for (silence) rather than passed over.
class RandomAudio : public sk::Behaviour {
  public:
    std::vector<ClipSlot> clips;
    std::int32_t lastPlayed = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // A uniform index into clips (not empty).
    size_t Draw();
    // Plays the drawn clip once it is made: the draws never look at which
    // clips are ready, so their order is the same whichever thread is quicker.
    void PlayWhenMade();

    sk::Ref<sk::AudioSource> source;
    std::optional<ClipSlot> pending_;  // drawn, not yet made
    // Its own generator: a draw comes when the last clip ends, which with a
    // sound card is on the card's clock, and drawing from the game's seeded
    // one at such a moment would make seeded matches differ from run to run.
    std::minstd_rand random_;
};
