#pragma once

#include <memory>
#include <vector>

#include "platform/render/Mesh.hpp"

namespace sk {

// Accumulates triangles for one mesh. Shapes are added through the current
// transform and colour, so a stand or a goal frame made of many pieces
// becomes one mesh (one draw call).
class MeshBuilder {
  public:
    // Applies to every shape added afterwards (positions and normals).
    void SetTransform(const Matrix4& m);
    void SetColor(const Color& c);
    // Vertices added afterwards belong to this bone (see Mesh::SetBones);
    // a builder that never sets one builds an unskinned mesh.
    void SetBone(uint8_t bone);

    // Returns the new vertex's index.
    uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv);
    // Front side where cross(b - a, c - a) points before the transform (kept under mirroring).
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners in order around the face, front side where cross(b - a, c - a) points;
    // texture u runs from a to d, v from a to b.
    void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);

    void AddBox(const Vector3& center, const Vector3& size);
    void AddSphere(const Vector3& center, float radius, int segments = 24, int rings = 16);
    void AddCapsule(const Vector3& center, float radius, float height, int segments = 16);
    void AddCylinder(const Vector3& center, float radius, float height, int segments = 24,
                     bool caps = true);
    // In the xz plane facing +y, uv 0..1 over the whole plane.
    void AddPlane(const Vector3& center, float width, float depth, int divisions = 1);
    // Copies another mesh through the current transform and colour.
    void Append(const Mesh& mesh);

    // Triangles added from here on form the next sub-mesh (drawn with the next material).
    void BeginSubMesh();

    size_t vertexCount() const { return vertices_.size(); }
    std::shared_ptr<Mesh> Build() const;

  private:
    // One row of a solid of revolution about y: a ring of `radius` at height `y`,
    // texture row `v`, and the surface normal in (radial, y) terms.
    struct LatheRow {
        float radius, y, v;
        Vector2 normal;
    };
    void AddLathe(const Vector3& center, const std::vector<LatheRow>& rows, int segments);
    // A triangle turned so its front faces the way its vertices' normals point.
    void AddFacing(uint32_t a, uint32_t b, uint32_t c);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<uint8_t> bones_;  // per vertex, once SetBone was called
    bool skinned_ = false;
    uint8_t bone_ = 0;
    std::vector<uint32_t> subMeshStarts_;  // first index of each sub-mesh after the first
    Matrix4 transform_{1.f};
    glm::mat3 normalMatrix_{1.f};
    bool mirrored_ = false;  // the transform flips handedness: triangles are turned back
    std::array<uint8_t, 4> color_{255, 255, 255, 255};
};

}  // namespace sk
