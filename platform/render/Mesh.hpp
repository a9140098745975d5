#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bounds.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/ResourceId.hpp"

namespace sk {

struct Vertex {
    Vector3 position{0.f};
    Vector3 normal{0.f, 1.f, 0.f};
    Vector2 uv{0.f};
    std::array<uint8_t, 4> color{255, 255, 255, 255};  // multiplied with the material colour
};

// A range of a mesh's index list drawn with one of its renderer's materials.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Triangles in memory, built in code (MeshBuilder). The renderer uploads one
// vertex and index buffer per mesh at first draw and again when the version
// changes (a cloth net rewrites its vertices every frame).
// Front faces are those whose cross(b - a, c - a) points outward.
class Mesh {
  public:
    Mesh() : id_(NextResourceId()) {}
    // Without sub-meshes the whole index list is one.
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices,
         std::vector<SubMesh> subMeshes = {});

    // A mesh whose geometry `make` makes (the same every call) only when something reads
    // it, and again after ReleaseGeometry: for the many meshes a scene holds but rarely
    // draws, a figure's levels of detail and the dormant copies of templates. Reading its
    // sub-meshes, bounds or bones' reach makes it once and keeps just those; the vertices,
    // indices and bones live from a read of them (the renderer's upload) to the next
    // ReleaseGeometry (the renderer's, once uploaded). Editing it (SetGeometry,
    // MutableVertices) makes it an ordinary mesh.
    static std::shared_ptr<Mesh> MadeOnUse(std::function<std::shared_ptr<Mesh>()> make);

    std::string name;

    const std::vector<Vertex>& vertices() const { return Geometry().vertices_; }
    const std::vector<uint32_t>& indices() const { return Geometry().indices_; }
    size_t triangleCount() const { return Measured().indexCount_ / 3; }
    const Bounds& bounds() const { return Measured().bounds_; }
    // At least one; sub-mesh i draws with material i of its renderer.
    const std::vector<SubMesh>& subMeshes() const { return Measured().subMeshes_; }
    // Replaces the geometry and bumps the version.
    void SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices,
                     std::vector<SubMesh> subMeshes = {});
    // Edit vertices in place (keeping the count), then call MarkChanged.
    std::vector<Vertex>& MutableVertices();
    // A mesh made on use frees its vertices, indices and bones until they are read again
    // (its GPU copy is then the only one); any other mesh keeps them. Its version stays.
    void ReleaseGeometry() const;
    bool madeOnUse() const { return static_cast<bool>(make_); }
    void MarkChanged();
    // Smooth normals from the triangles (area-weighted), for edited meshes.
    void RecalculateNormals();

    // A skinned mesh: vertex i lies in the space of bone boneOfVertex[i] (one
    // bone per vertex, rigid parts), and its renderer's bones place it.
    // Empty (the default) for a mesh placed by its object alone; a list of
    // the wrong length is ignored.
    void SetBones(std::vector<uint8_t> boneOfVertex);
    const std::vector<uint8_t>& bones() const { return Geometry().bones_; }
    // One past the highest bone index used (0 when not skinned).
    size_t boneCount() const { return Measured().boneReach_.size(); }
    // How far bone b's vertices reach from its origin, in its space (m).
    float BoneReach(size_t b) const { return Measured().boneReach_[b]; }

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // Shapes centred on the origin, size in metres, colour white.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along y; `height` includes the two caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f,
                                         int segments = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f,
                                          int segments = 24);
    // In the xz plane facing +y.
    static std::shared_ptr<Mesh> Plane(float width = 10.f, float depth = 10.f, int divisions = 1);
    // In the xy plane facing -z (toward a camera that looks along +z).
    static std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);

  private:
    void ComputeBounds();
    // This mesh with its arrays (made now if they are not there).
    const Mesh& Geometry() const;
    // This mesh with its measures (made once if never made).
    const Mesh& Measured() const;
    // Runs make_ into this mesh, keeping the arrays.
    void Make() const;
    // Made now if it was made on use, and edited from here on like any other mesh.
    void MakeOrdinary();

    // Mutable: a mesh made on use makes and frees them behind a const view.
    mutable std::vector<Vertex> vertices_;
    mutable std::vector<uint32_t> indices_;
    mutable std::vector<SubMesh> subMeshes_;
    mutable std::vector<uint8_t> bones_;
    mutable std::vector<float> boneReach_;
    mutable Bounds bounds_;
    mutable size_t indexCount_ = 0;
    std::function<std::shared_ptr<Mesh>()> make_;
    mutable bool measured_ = true;     // false until a mesh made on use is first made
    mutable bool hasGeometry_ = true;  // its arrays are there
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace sk
