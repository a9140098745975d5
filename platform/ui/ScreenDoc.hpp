#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace sk {

// A screen file as read and checked: styles applied, repeats expanded,
// colours and sprite names resolved against the theme. Building it cannot
// fail. Defaults are those of the components.
struct ElementDoc {
    enum class Type { Group, Image, Label, Button, Slider };

    std::string name;
    Type type = Type::Group;
    bool active = true;

    // Layout, in reference units (see RectTransform).
    bool stretch = false;
    Vector4 insets{0.f};  // stretch only: left, bottom, right, top, inward
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 pos{0.f};
    Vector2 size{100.f, 100.f};

    // Image, Label, Button.
    Color color = Color::White();
    std::optional<bool> raycast;  // unset: the component's default
    bool graphicEnabled = true;

    // Image, Button.
    std::string sprite;  // a name of the theme's sprite table; empty: a plain rectangle
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f;
    bool preserveAspect = false;

    // Label.
    std::string text;
    int fontSize = 24;
    TextAnchor align = TextAnchor::UpperLeft;
    bool bold = false;
    bool wrap = true;
    Text::Effect effect = Text::Effect::None;
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    Vector2 effectDistance{1.f, -1.f};

    // Button, Slider.
    bool interactable = true;

    // Button: Esc presses it (see EscapeControl).
    bool escape = false;

    // Slider.
    Slider::Direction direction = Slider::Direction::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    float value = 0.f;
    bool wholeNumbers = false;
    std::string fill;    // path below the slider of its fill rect; empty: none
    std::string handle;  // path below the slider of its handle rect; empty: none

    std::vector<ElementDoc> children;
};

struct ScreenDoc {
    std::string file;  // as named in messages
    std::vector<ElementDoc> elements;
};

// The element at `path` ("A/B/C") below the given elements, or null.
const ElementDoc* FindElement(const std::vector<ElementDoc>& elements, std::string_view path);

}  // namespace sk
