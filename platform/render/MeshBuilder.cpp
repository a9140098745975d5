#include "platform/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/ColorUtil.hpp"

namespace sk {
void MeshBuilder::SetTransform(const Matrix4& m) {
    transform_ = m;
    normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(m)));
    mirrored_ = glm::determinant(glm::mat3(m)) < 0.f;
}

void MeshBuilder::SetColor(const Color& c) {
    color_ = ColorToBytes(c);
}

void MeshBuilder::SetBone(uint8_t bone) {
    if (!skinned_) bones_.assign(vertices_.size(), 0);
    skinned_ = true;
    bone_ = bone;
}

uint32_t MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    Vertex v;
    v.position = Vector3(transform_ * Vector4(position, 1.f));
    const Vector3 n = normalMatrix_ * normal;
    const float len = glm::length(n);
    v.normal = len > 1e-12f ? n / len : kUp;
    v.uv = uv;
    v.color = color_;
    vertices_.push_back(v);
    if (skinned_) bones_.push_back(bone_);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (mirrored_) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddFacing(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3& pa = vertices_[a].position;
    const Vector3 face = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
    const Vector3 wanted = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    if (glm::dot(face, wanted) < 0.f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    const Vector3 n = glm::cross(b - a, c - a);
    const Vector3 normal = glm::length(n) > 1e-12f ? glm::normalize(n) : kUp;
    const uint32_t ia = AddVertex(a, normal, {0.f, 0.f});
    const uint32_t ib = AddVertex(b, normal, {0.f, 1.f});
    const uint32_t ic = AddVertex(c, normal, {1.f, 1.f});
    const uint32_t id = AddVertex(d, normal, {1.f, 0.f});
    AddTriangle(ia, ib, ic);
    AddTriangle(ia, ic, id);
}

void MeshBuilder::AddBox(const Vector3& center, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    // Per face: outward normal and the face's up axis; right = cross(n, up).
    const Vector3 faces[6][2] = {{kRight, kUp},    {-kRight, kUp},  {kForward, kUp},
                                 {-kForward, kUp}, {kUp, kForward}, {-kUp, -kForward}};
    for (const auto& f : faces) {
        const Vector3 n = f[0], up = f[1], right = glm::cross(n, up);
        const Vector3 c = center + n * h;
        const Vector3 u = right * h, v = up * h;
        AddQuad(c - u - v, c - u + v, c + u + v, c + u - v);
    }
}

void MeshBuilder::AddLathe(const Vector3& center, const std::vector<LatheRow>& rows, int segments) {
    segments = std::max(segments, 3);
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    for (const LatheRow& row : rows)
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / segments;
            const float phi = u * glm::two_pi<float>();
            const Vector3 radial(std::cos(phi), 0.f, std::sin(phi));
            AddVertex(center + radial * row.radius + Vector3(0.f, row.y, 0.f),
                      radial * row.normal.x + Vector3(0.f, row.normal.y, 0.f), {u, row.v});
        }
    const uint32_t stride = segments + 1;
    for (uint32_t j = 0; j + 1 < rows.size(); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
            const uint32_t a = first + j * stride + i, b = a + 1, c = a + stride + 1,
                           d = a + stride;
            if (rows[j].radius > 0.f) AddFacing(a, b, c);
            if (rows[j + 1].radius > 0.f) AddFacing(a, c, d);
        }
}

void MeshBuilder::AddSphere(const Vector3& center, float radius, int segments, int rings) {
    rings = std::max(rings, 2);
    std::vector<LatheRow> rows;
    for (int j = 0; j <= rings; ++j) {
        const float theta = glm::pi<float>() * j / rings;  // 0 at the bottom pole
        const float s = std::sin(theta), c = -std::cos(theta);
        rows.push_back({radius * s, radius * c, static_cast<float>(j) / rings, {s, c}});
    }
    AddLathe(center, rows, segments);
}

void MeshBuilder::AddCapsule(const Vector3& center, float radius, float height, int segments) {
    const float half = std::max(height * 0.5f - radius, 0.f);  // half of the straight part
    const int capRings = std::max(segments / 4, 2);
    std::vector<LatheRow> rows;
    auto add = [&](float theta, float yOffset) {
        const float s = std::sin(theta), c = -std::cos(theta);
        const float y = radius * c + yOffset;
        rows.push_back({radius * s, y, (y + half + radius) / (2.f * (half + radius)), {s, c}});
    };
    for (int j = 0; j <= capRings; ++j) add(glm::half_pi<float>() * j / capRings, -half);
    for (int j = 0; j <= capRings; ++j)
        add(glm::half_pi<float>() * (1.f + static_cast<float>(j) / capRings), half);
    AddLathe(center, rows, segments);
}

void MeshBuilder::AddCylinder(const Vector3& center, float radius, float height, int segments,
                              bool caps) {
    const float h = height * 0.5f;
    AddLathe(center, {{radius, -h, 0.f, {1.f, 0.f}}, {radius, h, 1.f, {1.f, 0.f}}}, segments);
    if (!caps) return;
    segments = std::max(segments, 3);
    for (float side : {-1.f, 1.f}) {
        const Vector3 n(0.f, side, 0.f);
        const uint32_t mid = AddVertex(center + n * h, n, {0.5f, 0.5f});
        for (int i = 0; i <= segments; ++i) {
            const float phi = glm::two_pi<float>() * i / segments;
            const float x = std::cos(phi), z = std::sin(phi);
            AddVertex(center + Vector3(x * radius, side * h, z * radius), n,
                      {0.5f + 0.5f * x, 0.5f + 0.5f * z});
        }
        for (int i = 0; i < segments; ++i) AddFacing(mid, mid + 1 + i, mid + 2 + i);
    }
}

void MeshBuilder::AddPlane(const Vector3& center, float width, float depth, int divisions) {
    divisions = std::max(divisions, 1);
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    for (int j = 0; j <= divisions; ++j)
        for (int i = 0; i <= divisions; ++i) {
            const float u = static_cast<float>(i) / divisions,
                        v = static_cast<float>(j) / divisions;
            AddVertex(center + Vector3((u - 0.5f) * width, 0.f, (v - 0.5f) * depth), kUp, {u, v});
        }
    const uint32_t stride = divisions + 1;
    for (uint32_t j = 0; j < static_cast<uint32_t>(divisions); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(divisions); ++i) {
            const uint32_t a = first + j * stride + i, b = a + stride, c = b + 1, d = a + 1;
            AddTriangle(a, b, c);
            AddTriangle(a, c, d);
        }
}

void MeshBuilder::Append(const Mesh& mesh) {
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    const auto tint = color_;
    for (const Vertex& src : mesh.vertices()) {
        AddVertex(src.position, src.normal, src.uv);
        for (int k = 0; k < 4; ++k)
            vertices_.back().color[k] = static_cast<uint8_t>(src.color[k] * tint[k] / 255);
    }
    for (uint32_t i : mesh.indices()) indices_.push_back(first + i);
}

void MeshBuilder::BeginSubMesh() {
    const auto start = static_cast<uint32_t>(indices_.size());
    if (start > 0 && (subMeshStarts_.empty() || subMeshStarts_.back() < start))
        subMeshStarts_.push_back(start);
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
    std::vector<SubMesh> subs;
    uint32_t first = 0;
    for (uint32_t start : subMeshStarts_) {
        subs.push_back({first, start - first});
        first = start;
    }
    subs.push_back({first, static_cast<uint32_t>(indices_.size()) - first});
    auto mesh = std::make_shared<Mesh>(vertices_, indices_, std::move(subs));
    if (skinned_) mesh->SetBones(bones_);
    return mesh;
}

}  // namespace sk
