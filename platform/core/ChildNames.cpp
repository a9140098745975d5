#include "platform/core/ChildNames.hpp"

#include "platform/core/GameObject.hpp"

namespace sk {

std::string ChildNames::Check(const GameObject& owner) const {
    for (const std::string& path : paths())
        if (!owner.Find(path)) return "\"" + owner.name + "\" has no child \"" + path + "\"";
    return "";
}

}  // namespace sk
