#include "platform/animation/AnimatorParams.hpp"

namespace sk {
namespace {

// In the order of AnimatorParameterType.
constexpr const char* kTypeNames[] = {"float", "int", "bool", "trigger"};

const char* TypeName(AnimatorParameterType type) {
    return kTypeNames[static_cast<int>(type)];
}

}  // namespace

std::string AnimatorParams::Trigger(std::string name) {
    params_.emplace_back(name, AnimatorParameterType::Trigger);
    return name;
}

std::string AnimatorParams::Bool(std::string name) {
    params_.emplace_back(name, AnimatorParameterType::Bool);
    return name;
}

void AnimatorParams::AddTo(AnimatorController& c) const {
    for (const auto& [name, type] : params_) {
        if (type == AnimatorParameterType::Trigger)
            c.AddTrigger(name);
        else
            c.AddBool(name);
    }
}

std::string AnimatorParams::Check(const AnimatorController& c) const {
    for (const auto& [name, type] : params_) {
        const int index = c.FindParameter(name);
        if (index < 0)
            return "animator controller \"" + c.name() + "\" lacks the " + TypeName(type) + " \"" +
                   name + "\"";
        if (c.parameters()[index].type != type)
            return "animator controller \"" + c.name() + "\": \"" + name + "\" is a " +
                   TypeName(c.parameters()[index].type) + ", not a " + TypeName(type);
    }
    return "";
}

}  // namespace sk
