#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"

namespace sk {

// Draws a mesh at its object's transform. Materials are shared: assigning
// one material to many renderers and then changing its colour or texture
// changes all of them. Sub-mesh i draws with materials[i] (the last material
// covers any further sub-meshes).
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
        : mesh(std::move(m)), materials{std::move(mat)} {}

    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    bool castShadows = true;
    // Set for a closed solid (every edge shared by two faces, as a figure's
    // parts are): its back faces are never the nearest to the sun, so the
    // shadow map skips them, half its triangles.
    bool closedMesh = false;
    // For a skinned mesh (Mesh::SetBones): the objects whose world transforms
    // place its bones 0, 1, ...; a bone that is gone follows this renderer's
    // object. Culling, level of detail and shadows then go by the bones'
    // positions and the mesh's reach from each, not the object's.
    std::vector<Ref<GameObject>> bones;
    // Coarser copies of `mesh` (the same sub-meshes, and bones if skinned),
    // finest first: each draws instead of `mesh` once the object is farther
    // than its distance, metres as seen through a 60-degree lens (a narrower
    // lens brings it closer in proportion), scaled by the quality's
    // lodDistanceScale, but never nearer than its `nearest`, measured the same
    // way without that scale: a level that leaves out what a near view must
    // show (a shirt's number). The last one also draws in the shadow map
    // unless `shadowMesh` does. Copies that do not match `mesh` are passed over.
    struct DetailLevel {
        std::shared_ptr<Mesh> mesh;
        float distance = 0.f;
        float nearest = 0.f;
    };
    std::vector<DetailLevel> coarserMeshes;
    // Drawn in the shadow map instead of the coarsest level, where a caster's outline is a few
    // texels: a copy of `mesh` as coarse as that allows (passed over unless it matches `mesh`).
    std::shared_ptr<Mesh> shadowMesh;
    // Off for surfaces no caster can reach: each pixel then skips the
    // shadow-map taps, a large part of what a lit pixel costs.
    bool receiveShadows = true;
    // For level ground facing up (the pitch), lit alike all over: its pixels
    // take no shadow taps; the shadows are laid over it afterwards, only where
    // a caster's shadow may fall (a small part of the ground in every view).
    bool flatGround = false;
    // Drawn only once its object's position is at least this far from the camera (measured
    // as SpriteBillboards::drawnWithin is): the far stand-in of what draws nearer in another way.
    float drawnBeyond = 0.f;
    // Drawn only while its object's position is nearer than this (measured the same way): what
    // the near way of drawing needs behind it and the far stand-in covers.
    float drawnWithin = std::numeric_limits<float>::infinity();

    // The first material (null if none).
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Replaces every material with this one.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Material for sub-mesh i: the last one beyond the list; null without any.
    Material* MaterialFor(size_t subMesh) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sk
