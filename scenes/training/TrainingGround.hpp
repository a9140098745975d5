#pragma once

#include <memory>

namespace sk {
class Texture;
class World;
}  // namespace sk

namespace scenes {

// The textures of the training ground, made once for the run.
struct TrainingGroundAssets {
    std::shared_ptr<sk::Texture> surround;  // the grass beyond the lines
};
TrainingGroundAssets MakeTrainingGroundAssets();

// A training pitch without a stadium: the near half of a marked pitch with
// grass round it, a windbreak fence behind the goal with trees beyond it,
// slalom poles and the sun. Its ground collider is BuildPitchGround's.
void BuildTrainingGround(sk::World& world, const TrainingGroundAssets& assets);

}  // namespace scenes
