#pragma once

namespace sk {
class World;
}
class AudioManager;
class MatchScript;
class RandomAudio;
class Speeker;

namespace scenes {

// The match's sound objects, as the scene builder gets them.
struct MatchSound {
    AudioManager&
        audioManager;       // "MatchSound/Effects": the nineteen numbered sounds, the announcer
    Speeker& speeker;       // "MatchSound/Commentator": the lines of assets/commentary.json
    RandomAudio& ambience;  // "MatchSound/Ambience": the crowd bed
};

// Creates the match's sound objects under one root "MatchSound". With a
// director, its `speeker` is wired. The clips are made once per run, in the
// background: the first match may begin while they are still being made (a
// sound not ready yet is silence). Call it inside a scene build.
MatchSound BuildMatchSound(sk::World& world, MatchScript* director = nullptr);

// Blocks until the run's match sounds are made (the bank started first if no match was built
// yet): for benchmarks that time frames without the background synthesis beside them, never
// for the game thread.
void FinishMatchSounds();

}  // namespace scenes
