#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.hpp"

namespace sk {
class Material;
class MeshRenderer;
class Texture;
}  // namespace sk

// Picks one of three pitch looks and one of four ball designs at random when
// the match starts; nothing of it is kept after the match.
class MatchMaterials : public sk::Behaviour {
  public:
    static constexpr int kPitchLooks = 3;

    std::int32_t selectedMat = 0;
    std::int32_t selectBall = 0;
    // False keeps the look and design as set (a stadium shown behind a menu, in the look
    // made ahead of it).
    bool pickAtRandom = true;
    // Look k gives grassGroup1 element k and grassGroup2 element k + kPitchLooks.
    std::array<std::shared_ptr<sk::Material>, 2 * kPitchLooks> grassMats;
    // Lays look k's mown grass on the pitch pieces (their vertex colours) once it is
    // picked; null leaves them as they are.
    std::function<void(int)> paintGrass;
    std::vector<sk::Ref<sk::MeshRenderer>> grassGroup1;
    std::vector<sk::Ref<sk::MeshRenderer>> grassGroup2;
    static constexpr int kBallDesigns = 4;
    // The texture of ball design d, made when first asked for; null leaves the ball as it is.
    std::function<std::shared_ptr<sk::Texture>(int)> ballTexture;
    std::shared_ptr<sk::Material> ballMat;  // shared by every ball

    void Start() override;
};
