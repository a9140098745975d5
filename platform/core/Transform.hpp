#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"

namespace sk {

class GameObject;

// Position, rotation and scale relative to the parent, and the parent/child
// links of the object tree. World values are computed from the chain on demand.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    void SetLocalEulerAngles(const Vector3& deg) { localRotation_ = Euler(deg); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    void SetEulerAngles(const Vector3& deg) { SetRotation(Euler(deg)); }

    Vector3 forward() const { return rotation() * kForward; }
    Vector3 right() const { return rotation() * kRight; }
    Vector3 up() const { return rotation() * kUp; }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;

    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates about the object's own axes by Euler degrees.
    void Rotate(const Vector3& deg) { localRotation_ = localRotation_ * Euler(deg); }
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = kUp);

    Transform* parent() const { return parent_; }
    Transform& root();
    // Re-parents; with worldPositionStays the world pose is kept, else the
    // local values are kept. A null parent makes this a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform& GetChild(size_t i) const { return *children_[i]; }
    const std::vector<Transform*>& children() const { return children_; }
    bool IsChildOf(const Transform& other) const;
    // Child lookup by name or by a "A/B/C" path of names below this object.
    Transform* Find(std::string_view path) const;

  private:
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
};

}  // namespace sk
