#include "platform/core/GameObject.hpp"

#include "platform/core/World.hpp"

namespace sk {

GameObject::GameObject(ObjectStore& store, World* world, std::string objectName)
    : name(std::move(objectName)), store_(&store), world_(world) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (world_ && !awaitingBuild_) world_->RefreshTree(*this);
}

GameObject& GameObject::AddChild(std::string childName) {
    return store_->Create(std::move(childName), &transform_);
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    components_.push_back(std::move(c));
    if (world_) world_->OnComponentAttached(ref);
}

void GameObject::OnParentChanged() {
    if (world_ && !awaitingBuild_) world_->RefreshTree(*this);
}

ObjectStore::~ObjectStore() {
    Clear();
}

GameObject& ObjectStore::Create(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, world_, std::move(name))));
    GameObject& obj = *objects_.back();
    obj.storeIndex_ = objects_.size() - 1;
    if (world_) world_->OnObjectCreated(obj);
    if (parent) obj.transform_.SetParent(parent, false);
    return obj;
}

void ObjectStore::Erase(GameObject& obj) {
    objects_[obj.storeIndex_].reset();
    holes_ = true;
}

void ObjectStore::Compact() {
    if (!holes_) return;
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        objects_[r]->storeIndex_ = w;
        if (w != r) objects_[w] = std::move(objects_[r]);
        ++w;
    }
    objects_.resize(w);
    holes_ = false;
}

void ObjectStore::Clear() {
    // Children before parents is not needed: no destructor walks the tree.
    objects_.clear();
    holes_ = false;
}

}  // namespace sk
