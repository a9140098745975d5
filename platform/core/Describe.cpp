#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/WiringFault.hpp"

namespace sk {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

std::string Describe(const Component& component) {
    std::string path = component.gameObject().name;
    for (const Transform* t = component.gameObject().transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path + " (" + TypeName(typeid(component)) + ")";
}

}  // namespace sk
