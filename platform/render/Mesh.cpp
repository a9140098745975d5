#include "platform/render/Mesh.hpp"

#include <algorithm>

#include "platform/render/MeshBuilder.hpp"

namespace sk {

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices,
           std::vector<SubMesh> subMeshes)
    : id_(NextResourceId()) {
    SetGeometry(std::move(vertices), std::move(indices), std::move(subMeshes));
}

std::shared_ptr<Mesh> Mesh::MadeOnUse(std::function<std::shared_ptr<Mesh>()> make) {
    auto mesh = std::make_shared<Mesh>();
    mesh->make_ = std::move(make);
    mesh->measured_ = mesh->hasGeometry_ = false;
    return mesh;
}

void Mesh::Make() const {
    std::shared_ptr<Mesh> made = make_();
    if (made)
        made->MakeOrdinary();
    else
        made = std::make_shared<Mesh>();
    Mesh& from = *made;
    vertices_ = std::move(from.vertices_);
    indices_ = std::move(from.indices_);
    bones_ = std::move(from.bones_);
    subMeshes_ = std::move(from.subMeshes_);
    boneReach_ = std::move(from.boneReach_);
    bounds_ = from.bounds_;
    indexCount_ = indices_.size();
    measured_ = hasGeometry_ = true;
}

const Mesh& Mesh::Geometry() const {
    if (!hasGeometry_) Make();
    return *this;
}

const Mesh& Mesh::Measured() const {
    if (!measured_) {
        // Only the measures were asked for: the arrays go again at once (most such meshes
        // are a level of detail that draws later or never).
        Make();
        ReleaseGeometry();
    }
    return *this;
}

void Mesh::ReleaseGeometry() const {
    if (!make_ || !hasGeometry_) return;
    std::vector<Vertex>().swap(vertices_);
    std::vector<uint32_t>().swap(indices_);
    std::vector<uint8_t>().swap(bones_);
    hasGeometry_ = false;
}

void Mesh::MakeOrdinary() {
    Geometry();
    make_ = nullptr;
}

std::vector<Vertex>& Mesh::MutableVertices() {
    MakeOrdinary();
    return vertices_;
}

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices,
                       std::vector<SubMesh> subMeshes) {
    make_ = nullptr;
    measured_ = hasGeometry_ = true;
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    indices_.resize(indices_.size() / 3 * 3);
    const auto total = static_cast<uint32_t>(indices_.size());
    subMeshes_.clear();
    for (SubMesh s : subMeshes)
        if (s.firstIndex < total) {
            s.indexCount = std::min(s.indexCount, total - s.firstIndex);
            subMeshes_.push_back(s);
        }
    if (subMeshes_.empty()) subMeshes_.push_back({0, total});
    indexCount_ = indices_.size();
    MarkChanged();
}

void Mesh::MarkChanged() {
    MakeOrdinary();
    ++version_;
    ComputeBounds();
}

void Mesh::SetBones(std::vector<uint8_t> boneOfVertex) {
    MakeOrdinary();
    bones_ =
        boneOfVertex.size() == vertices_.size() ? std::move(boneOfVertex) : std::vector<uint8_t>{};
    MarkChanged();
}

void Mesh::ComputeBounds() {
    boneReach_.clear();
    if (bones_.size() != vertices_.size()) bones_.clear();
    for (size_t i = 0; i < bones_.size(); ++i) {
        const size_t b = bones_[i];
        if (b >= boneReach_.size()) boneReach_.resize(b + 1, 0.f);
        boneReach_[b] = std::max(boneReach_[b], glm::length(vertices_[i].position));
    }
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    bounds_.min = bounds_.max = vertices_.front().position;
    for (const Vertex& v : vertices_) {
        bounds_.min = glm::min(bounds_.min, v.position);
        bounds_.max = glm::max(bounds_.max, v.position);
    }
}

void Mesh::RecalculateNormals() {
    MakeOrdinary();
    for (Vertex& v : vertices_) v.normal = Vector3(0.f);
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        Vertex& a = vertices_[indices_[i]];
        Vertex& b = vertices_[indices_[i + 1]];
        Vertex& c = vertices_[indices_[i + 2]];
        const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (Vertex& v : vertices_) {
        const float len = glm::length(v.normal);
        v.normal = len > 1e-12f ? v.normal / len : kUp;
    }
    MarkChanged();
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    MeshBuilder b;
    b.AddBox(Vector3(0.f), size);
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    MeshBuilder b;
    b.AddSphere(Vector3(0.f), radius, segments, rings);
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    MeshBuilder b;
    b.AddCapsule(Vector3(0.f), radius, height, segments);
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    MeshBuilder b;
    b.AddCylinder(Vector3(0.f), radius, height, segments);
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int divisions) {
    MeshBuilder b;
    b.AddPlane(Vector3(0.f), width, depth, divisions);
    return b.Build();
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    MeshBuilder b;
    const float w = width * 0.5f, h = height * 0.5f;
    b.AddQuad({-w, -h, 0.f}, {-w, h, 0.f}, {w, h, 0.f}, {w, -h, 0.f});
    return b.Build();
}

}  // namespace sk
