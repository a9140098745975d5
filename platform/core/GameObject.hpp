#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Transform.hpp"

namespace sk {

class World;
class ObjectStore;

// A node of a scene: name, tag, layer, active flag, transform and components.
// Objects are owned by their store (the world's scene, or a prefab's dormant
// template); user code holds them through Ref<GameObject> or, within one
// frame, a reference.
class GameObject final : public Object {
  public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The world whose frame loop drives this object; null for prefab templates.
    World* world() const { return world_; }
    bool isTemplate() const { return world_ == nullptr; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Creates a child object in the same store (scene or template).
    GameObject& AddChild(std::string childName);
    // Child lookup by name or "A/B" path below this object (not a search of the scene).
    GameObject* Find(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& c = *owned;
        Attach(std::move(owned));
        return c;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    // This object and its descendants, depth first; inactive ones only on request.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyRequested() const { return destroyRequested_; }
    bool persistent() const { return persistent_; }

    ~GameObject() override;

  private:
    friend class World;
    friend class ObjectStore;
    friend class Transform;
    friend class Component;
    GameObject(ObjectStore& store, World* world, std::string objectName);

    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_.children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    ObjectStore* store_;
    World* world_;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool persistent_ = false;
    bool awaitingBuild_ = false;  // made inside a build; activated when the build ends
    bool dying_ = false;          // inside DestroyNow: no more lifecycle calls
    size_t storeIndex_ = 0;
};

// Owns game objects: the world's live objects, or one prefab's template tree.
class ObjectStore {
  public:
    explicit ObjectStore(World* world) : world_(world) {}
    ~ObjectStore();
    GameObject& Create(std::string name, Transform* parent = nullptr);
    // Deletes the object (not its children) at once; callers handle lifecycle.
    void Erase(GameObject& obj);
    // Drops the slots emptied by Erase, keeping creation order.
    void Compact();
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    void Clear();

  private:
    World* world_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool holes_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren() const {
    return owner_->GetComponentInChildren<T>();
}

}  // namespace sk
