#pragma once

#include <array>
#include <memory>

#include "platform/core/Behaviour.hpp"

namespace sk {
class Camera;
class Material;
class MeshRenderer;
}  // namespace sk
class KickDirector;

// The user's keeping controls: a tap on one of the three areas of the goal
// chooses the side the keeper will dive to.
class KeeperButs : public sk::Behaviour {
  public:
    static constexpr float kRayLength = 100.f;  // m
    static constexpr int kTapNumberBase = 10;   // tap areas carry 10, 11, 12
    static constexpr int kCentreSide = 1;

    sk::Ref<KickDirector> matchScript;
    sk::Ref<sk::Camera> cam;
    int keeperLayer = 0;                                // layer mask of the tap areas
    std::array<sk::Ref<sk::MeshRenderer>, 3> sideMesh;  // index = side
    std::shared_ptr<sk::Material> selMat;
    std::shared_ptr<sk::Material> notSelMat;
    int lastSide = -1;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void SelectSide(int num);

  private:
    // The side a key picks this frame (Left/1, Down/2, Right/3 as the screen shows the goal);
    // -1 for none.
    int KeySide(const sk::Camera& camera) const;
};
