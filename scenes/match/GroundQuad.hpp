#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/match/FacingQuad.hpp"

namespace scenes {

// A new child `name` of parent that draws `mesh`, lying flat on the ground: it casts no
// shadow and takes the others' as flat ground.
inline sk::MeshRenderer& GroundPiece(sk::GameObject& parent, const std::string& name,
                                     std::shared_ptr<sk::Mesh> mesh,
                                     std::shared_ptr<sk::Material> material) {
    mesh->name = name;
    auto& r =
        parent.AddChild(name).AddComponent<sk::MeshRenderer>(std::move(mesh), std::move(material));
    r.castShadows = false;
    r.flatGround = true;
    return r;
}

// A flat piece of ground from (x0, z0) to (x1, z1) at height y, facing up,
// textured from uvFrom to uvTo: a GroundPiece.
// It is laid in cells of at most kGroundCell metres, over which the renderer's
// per-vertex fog holds.
inline constexpr float kGroundCell = 8.f;
inline sk::MeshRenderer& GroundQuad(sk::GameObject& parent, const std::string& name,
                                    sk::Vector2 from, sk::Vector2 to, sk::Vector2 uvFrom,
                                    sk::Vector2 uvTo, std::shared_ptr<sk::Material> material,
                                    float y = 0.f) {
    sk::MeshBuilder mb;
    const sk::Vector2 span = to - from;
    const int nx = std::max(1, static_cast<int>(std::ceil(std::fabs(span.x) / kGroundCell)));
    const int nz = std::max(1, static_cast<int>(std::ceil(std::fabs(span.y) / kGroundCell)));
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < nz; ++j) {
            const sk::Vector2 f0(static_cast<float>(i) / nx, static_cast<float>(j) / nz);
            const sk::Vector2 f1(static_cast<float>(i + 1) / nx, static_cast<float>(j + 1) / nz);
            const sk::Vector2 a = from + span * f0, b = from + span * f1;
            AddFacingQuad(mb, {a.x, y, a.y}, {a.x, y, b.y}, {b.x, y, b.y}, {b.x, y, a.y}, sk::kUp,
                          uvFrom + (uvTo - uvFrom) * f0, uvFrom + (uvTo - uvFrom) * f1);
        }
    return GroundPiece(parent, name, mb.Build(), std::move(material));
}

}  // namespace scenes
