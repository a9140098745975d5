#pragma once

#include "platform/core/Object.hpp"
#include "platform/render/FlagSprite.hpp"
#include "platform/ui/Image.hpp"
#include "state/TeamsScriptable.hpp"

// Shows a team's flag in an image that a screen may leave hidden until a team
// is known.
inline void ShowFlag(const sk::Ref<sk::Image>& image, const TeamsScriptable& team) {
    if (!image) return;
    image->sprite = sk::FlagSprite(team.flagImage);
    image->SetEnabled(true);
}
