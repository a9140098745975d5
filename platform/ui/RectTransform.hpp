#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Rect.hpp"

namespace sk {

class GameObject;

// Layout of a UI element relative to its parent's rectangle, in reference
// units:
//   the anchors are fractions of the parent rect; with anchorMin == anchorMax
//   the element has size sizeDelta, otherwise sizeDelta is added to the
//   stretched anchor span; anchoredPosition places the pivot relative to the
//   anchor point (the anchors interpolated at the pivot).
// An element whose parent object has no RectTransform lays out against the
// whole canvas area (0, 0)..referenceResolution; a Canvas object at the top
// of its tree always covers that area. A full-screen element (stretched with
// no insets, unscaled, right below the canvas or below another such element)
// covers the whole screen instead, bars of another screen shape included;
// what lies in it lays out against the area as before. The Transform's local scale (x, y)
// scales the element and its children about the pivot; its z rotation turns
// the drawing about the pivot (pointer hits ignore rotation).
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.f};
    Vector2 sizeDelta{100.f, 100.f};

    // Stretches over the parent rect with the given inset edges
    // (offsetMin: left/bottom, offsetMax: right/top, both measured along +x/+y: a 10-unit
    // inset is offsetMin (10, 10), offsetMax (-10, -10)).
    void SetStretch(Vector2 offsetMin = {0.f, 0.f}, Vector2 offsetMax = {0.f, 0.f});

    // The element's rectangle in its own units, relative to the pivot.
    Rect rect() const;
    // The element's rectangle in canvas units (scales applied).
    Rect canvasRect() const;
    // Canvas point of the pivot.
    Vector2 canvasPivot() const;
    // Product of local scales of this element and its UI ancestors.
    Vector2 canvasScale() const;
    // Sum of z rotations (degrees, counter-clockwise) of this element and its UI ancestors.
    float canvasRotation() const;
    // The parent's RectTransform, or null at the top of a UI tree.
    RectTransform* parentRect() const;
};

// Creates a child object of `parent` that carries a RectTransform.
RectTransform& AddUiChild(GameObject& parent, std::string name);

}  // namespace sk
