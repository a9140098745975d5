#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Screen.hpp"
#include "platform/ui/Canvas.hpp"

namespace sk {
namespace {

// An element's placement in canvas units: where its pivot is, how much its
// own units are scaled, and its rect in its own units relative to the pivot.
struct Placement {
    Vector2 pivotInCanvas;
    Vector2 scale;
    Rect local;
};

Vector2 ReferenceArea(const RectTransform& rt) {
    const Canvas* c = rt.GetComponentInParent<Canvas>();
    return c ? c->rootCanvas().referenceResolution : Vector2{1280.f, 720.f};
}

// A full-screen element: stretched over its parent with no insets, unscaled and unturned, right
// below the canvas or below another full-screen element. Dims, backdrops and covers are; they reach
// over the bars the reference area leaves on a screen of another shape, where everything else
// keeps its place.
bool FullScreen(const RectTransform& rt) {
    const RectTransform* parent = rt.parentRect();
    if (!parent || rt.GetComponent<Canvas>()) return false;
    const Transform& t = rt.transform();
    if (rt.anchorMin != Vector2{0.f, 0.f} || rt.anchorMax != Vector2{1.f, 1.f} ||
        rt.sizeDelta != Vector2{0.f, 0.f} || rt.anchoredPosition != Vector2{0.f, 0.f} ||
        t.localScale() != Vector3{1.f, 1.f, 1.f} || t.localRotation() != Quaternion(1, 0, 0, 0))
        return false;
    const bool underTheCanvas = parent->GetComponent<Canvas>() && !parent->parentRect();
    return underTheCanvas || FullScreen(*parent);
}

// `bleed`: a full-screen element covers the screen (false: the reference area, as its children
// that are not full-screen lay out against it).
Placement Place(const RectTransform& rt, bool bleed = true) {
    if (bleed && FullScreen(rt)) {
        const CanvasScaler s = rt.GetComponentInParent<Canvas>()->scaler();
        const Vector2 lo = s.ScreenToCanvas({0.f, 0.f});
        const Vector2 size = s.ScreenToCanvas(Vector2(Screen::width, Screen::height)) - lo;
        return {lo + size * rt.pivot,
                {1.f, 1.f},
                {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y}};
    }
    const RectTransform* parent = rt.parentRect();
    Rect parentLocal;
    Vector2 parentPivot{0.f};
    Vector2 parentScale{1.f};
    if (parent) {
        const Placement p = Place(*parent, false);
        parentLocal = p.local;
        parentPivot = p.pivotInCanvas;
        parentScale = p.scale;
    } else {
        const Vector2 area = ReferenceArea(rt);
        // A canvas at the top of its tree is the whole area, whatever its fields say.
        if (rt.GetComponent<Canvas>())
            return {area * rt.pivot,
                    {1.f, 1.f},
                    {-rt.pivot.x * area.x, -rt.pivot.y * area.y, area.x, area.y}};
        parentLocal = {0.f, 0.f, area.x, area.y};
    }
    const Vector2 span = rt.anchorMax - rt.anchorMin;
    const Vector2 size = parentLocal.size() * span + rt.sizeDelta;
    const Vector2 anchorPoint =
        parentLocal.min() + parentLocal.size() * (rt.anchorMin + span * rt.pivot);
    const Vector2 pivotInParent = anchorPoint + rt.anchoredPosition;
    const Vector3& s = rt.transform().localScale();
    return {parentPivot + parentScale * pivotInParent,
            parentScale * Vector2{s.x, s.y},
            {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y}};
}

}  // namespace

void RectTransform::SetStretch(Vector2 offsetMin, Vector2 offsetMax) {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeDelta = offsetMax - offsetMin;
    anchoredPosition = offsetMin + sizeDelta * pivot;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    return Place(*this).local;
}

Rect RectTransform::canvasRect() const {
    const Placement p = Place(*this);
    const Vector2 a = p.pivotInCanvas + p.scale * p.local.min();
    const Vector2 b = p.pivotInCanvas + p.scale * p.local.max();
    const Vector2 lo = glm::min(a, b);
    const Vector2 hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::canvasPivot() const {
    return Place(*this).pivotInCanvas;
}

Vector2 RectTransform::canvasScale() const {
    return Place(*this).scale;
}

float RectTransform::canvasRotation() const {
    float degrees = 0.f;
    for (const RectTransform* rt = this; rt; rt = rt->parentRect()) {
        // Only the turn about the screen normal matters: the angle of the rotated x axis.
        const Vector3 x = rt->transform().localRotation() * kRight;
        degrees += glm::degrees(std::atan2(x.y, x.x));
    }
    return degrees;
}

RectTransform& AddUiChild(GameObject& parent, std::string name) {
    return parent.AddChild(std::move(name)).AddComponent<RectTransform>();
}

}  // namespace sk
