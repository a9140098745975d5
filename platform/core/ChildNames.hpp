#pragma once

#include <string>

#include "platform/core/NameList.hpp"
#include "platform/core/Registered.hpp"

namespace sk {

class GameObject;

// The children that code looks up below one object of a built scene, declared
// once beside that code:
//
//   namespace director_marks {
//   inline sk::ChildNames names{"MatchScript"};
//   inline const std::string kGkWait = names.Declare("GKWait");
//   }
//
// The scene builder creates the child under that name and the behaviour finds
// it by it; a test builds the scene and checks every declaration (All()).
class ChildNames : public NameList, public Registered<ChildNames> {
  public:
    // `owner`: the name of the object at the top of the scene the paths are below.
    explicit ChildNames(std::string owner) : owner_(std::move(owner)) {}

    const std::string& owner() const { return owner_; }
    // Why `owner` lacks a declared path, or empty.
    std::string Check(const GameObject& owner) const;

  private:
    std::string owner_;
};

}  // namespace sk
