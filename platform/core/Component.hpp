#pragma once

#include "platform/core/Object.hpp"

namespace sk {

class GameObject;
class Transform;
class World;

// Something attached to a game object. Engine components (colliders,
// renderers, audio sources, UI elements) override the lifecycle hooks to
// register with their service; game behaviours derive from Behaviour.
//
// Lifecycle (driven by World): Awake once, when the object is first active in
// the hierarchy (for objects made by a scene builder or a prefab, after the
// whole tree is built, so authored fields are already set); OnEnable/OnDisable
// whenever the component's enabled flag and its object's active state together
// turn on or off; OnDestroy once, at the end of the frame Destroy was asked in.
class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, awake and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyRequested_ = false;
};

}  // namespace sk

// The member templates above are defined with GameObject; bring them along so
// any file that includes this one can use them.
#include "platform/core/GameObject.hpp"
