#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"

namespace sk {
class Mesh;
}

// Shows a net cloth: copies the Cloth's node positions on this object into
// the mesh of the MeshRenderer beside it, once a frame after physics moved them.
class NetMesh : public sk::Behaviour {
  public:
    static constexpr float kMeshCell = 0.12f;  // m, one cell of the net's threads

    void Start() override;
    void LateUpdate() override;

  private:
    std::shared_ptr<sk::Mesh> mesh_;
    std::vector<sk::Vector3> shown_;  // world positions last copied
};
