#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/GameObject.hpp"

namespace sk {

// A template: a named builder that creates an object tree under a given root.
// Instantiate runs the builder into the live scene; Template() builds one
// dormant copy (no lifecycle, not in any scene) whose authored values can be
// read without instantiating, as a squad's shooter list is.
class Prefab {
  public:
    using Builder = std::function<void(GameObject& root)>;
    Prefab() = default;
    Prefab(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    void Build(GameObject& root) const { build_(root); }

    GameObject& Template() const;
    template <class T>
    T* Get() const {
        return Template().GetComponent<T>();
    }

  private:
    std::string name_;
    Builder build_;
    mutable std::shared_ptr<ObjectStore> templateStore_;
    mutable GameObject* template_ = nullptr;
};

}  // namespace sk
