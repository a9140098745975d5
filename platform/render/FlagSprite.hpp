#pragma once

#include "platform/core/Component.hpp"
#include "platform/render/FlagPattern.hpp"
#include "platform/ui/Sprite.hpp"

namespace sk {

// A UI sprite of the flag, drawn into a texture of the current world's
// texture library (no GL needed until it is drawn).
Sprite FlagSprite(const FlagPattern& flag);

// Gives its object's Image the flag's sprite when the object is first shown, not when its
// screen is built: a closed panel of 36 flags costs nothing until it opens.
class FlagImage : public Component {
  public:
    const FlagPattern* flag = nullptr;  // outlives the object (a team record's)

    void Awake() override;
};

}  // namespace sk
