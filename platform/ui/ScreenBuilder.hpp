#pragma once

#include <vector>

#include "platform/ui/ScreenDoc.hpp"
#include "platform/ui/UiTheme.hpp"

namespace sk {

class GameObject;

// Creates the elements as children of `parent`, in order (later siblings draw
// on top): a RectTransform each, with an Image, Text, Button (and its Image)
// or Slider as the type says. Sprites are made through the theme's table.
void BuildElements(const std::vector<ElementDoc>& elements, GameObject& parent,
                   const UiTheme& theme);

}  // namespace sk
