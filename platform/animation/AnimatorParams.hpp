#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.hpp"
#include "platform/core/Registered.hpp"

namespace sk {

// The parameters an animator controller must have because behaviours set or
// read them, declared once beside those behaviours:
//
//   namespace shooter_anim {
//   inline sk::AnimatorParams params{"Shooter"};
//   inline const std::string kWalk = params.Trigger("Walk");
//   }
//
// The behaviour calls SetTrigger(shooter_anim::kWalk); the builder of the
// controller adds them with AddTo. Every declaration registers itself, so a
// test can check each (All()) against the controllers a built scene really uses.
class AnimatorParams : public Registered<AnimatorParams> {
  public:
    // `controller`: the controller's name (AnimatorController::name()).
    explicit AnimatorParams(std::string controller) : controller_(std::move(controller)) {}

    // Record a parameter and return its name.
    std::string Trigger(std::string name);
    std::string Bool(std::string name);
    // The triggers prefix0 .. prefix<N - 1>.
    template <size_t N>
    std::array<std::string, N> NumberedTriggers(const std::string& prefix) {
        std::array<std::string, N> names;
        for (size_t i = 0; i < N; ++i) names[i] = Trigger(prefix + std::to_string(i));
        return names;
    }

    const std::string& controller() const { return controller_; }
    const std::vector<std::pair<std::string, AnimatorParameterType>>& params() const {
        return params_;
    }

    // Adds every declared parameter to `c` (bools default to false).
    void AddTo(AnimatorController& c) const;
    // Why `c` does not carry every declared parameter with its type, or empty.
    std::string Check(const AnimatorController& c) const;

  private:
    std::string controller_;
    std::vector<std::pair<std::string, AnimatorParameterType>> params_;
};

}  // namespace sk
