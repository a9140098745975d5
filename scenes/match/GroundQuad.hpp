#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/match/FacingQuad.hpp"

namespace scenes {

// A flat piece of ground from (x0, z0) to (x1, z1) at height y, facing up,
// textured from uvFrom to uvTo: a new child `name` of parent that casts no shadow.
inline sk::MeshRenderer& GroundQuad(sk::GameObject& parent, const std::string& name,
                                    sk::Vector2 from, sk::Vector2 to, sk::Vector2 uvFrom,
                                    sk::Vector2 uvTo, std::shared_ptr<sk::Material> material,
                                    float y = 0.f) {
    sk::MeshBuilder mb;
    AddFacingQuad(mb, {from.x, y, from.y}, {from.x, y, to.y}, {to.x, y, to.y}, {to.x, y, from.y},
                  sk::kUp, uvFrom, uvTo);
    auto mesh = mb.Build();
    mesh->name = name;
    auto& r = parent.AddChild(name).AddComponent<sk::MeshRenderer>(mesh, std::move(material));
    r.castShadows = false;
    return r;
}

}  // namespace scenes
