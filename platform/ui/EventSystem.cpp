#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EscapeControl.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

namespace sk {
namespace {

bool HasHandler(const GameObject& obj) {
    for (const auto& c : obj.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// Calls fn on each enabled handler of obj. The handlers are gathered first:
// a handler may add components, or disable its neighbours, while it runs.
template <class Fn>
void Send(GameObject* obj, Fn fn) {
    if (!obj) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : obj->components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    for (const auto& r : handlers)
        if (Component* c = r.get(); c && c->isActiveAndEnabled())
            fn(*dynamic_cast<PointerHandler*>(c));
}

}  // namespace

EventSystem::EventSystem(World& world) : input_(world.GetSystem<InputSystem>()) {}

void EventSystem::Register(Canvas& canvas) {
    canvases_.push_back(&canvas);
}

void EventSystem::Unregister(Canvas& canvas) {
    std::erase(canvases_, &canvas);
}

std::vector<Canvas*> EventSystem::canvases() const {
    std::vector<Canvas*> sorted = canvases_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return sorted;
}

Graphic* EventSystem::Raycast(Vector2 screenPosition) const {
    const std::vector<Canvas*> order = canvases();
    for (auto c = order.rbegin(); c != order.rend(); ++c) {
        const Vector2 p = (*c)->scaler().ScreenToCanvas(screenPosition);
        const std::vector<Graphic*> graphics = (*c)->CollectGraphics();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->rectTransform()->canvasRect().Contains(p)) return *g;
    }
    return nullptr;
}

GameObject* EventSystem::HandlerAt(Vector2 screenPosition) const {
    const Graphic* hit = Raycast(screenPosition);
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent())
        if (HasHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId == -1) {
        if (!input_.mousePresent() && input_.touchCount() == 0) return false;
        return Raycast(input_.mousePosition()) != nullptr;
    }
    for (int i = 0; i < input_.touchCount(); ++i) {
        const Touch t = input_.GetTouch(i);
        if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
    }
    return false;
}

void EventSystem::OnFrameStart() {
    UpdateHover();
    for (int i = 0; i < input_.touchCount(); ++i) RouteTouch(input_.GetTouch(i));
    RouteEscape();
}

void EventSystem::RouteEscape() {
    if (!input_.GetKeyDown(KeyCode::Escape)) return;
    const std::vector<Canvas*> order = canvases();
    for (auto c = order.rbegin(); c != order.rend(); ++c) {
        const std::vector<Graphic*> graphics = (*c)->CollectGraphics();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            GameObject& control = (*g)->gameObject();
            const auto* mark = control.GetComponent<EscapeControl>();
            if (!mark || !mark->isActiveAndEnabled()) continue;
            PointerEventData e;
            e.position =
                (*c)->scaler().CanvasToScreen((*g)->rectTransform()->canvasRect().center());
            e.pointerId = -1;
            e.pointerPress = &control;
            if (HandlerAt(e.position) != &control) continue;  // covered: the mouse could not either
            input_.ConsumeKeyDown(KeyCode::Escape);
            Send(&control, [&](PointerHandler& h) { h.OnPointerClick(e); });
            return;
        }
    }
}

void EventSystem::UpdateHover() {
    if (!input_.mousePresent()) return;
    GameObject* now = HandlerAt(input_.mousePosition());
    GameObject* before = hovered_.get();
    if (now == before) return;
    PointerEventData e;
    e.position = input_.mousePosition();
    e.pointerId = -1;
    Send(before, [&](PointerHandler& h) { h.OnPointerExit(e); });
    hovered_ = now;
    Send(now, [&](PointerHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::RouteTouch(const Touch& touch) {
    PointerEventData e;
    e.position = touch.position;
    e.delta = touch.deltaPosition;
    e.pointerId = touch.fingerId;
    switch (touch.phase) {
        case TouchPhase::Began: {
            GameObject* target = HandlerAt(touch.position);
            pointers_[touch.fingerId] = {Ref<GameObject>(target)};
            e.pointerPress = target;
            Send(target, [&](PointerHandler& h) { h.OnPointerDown(e); });
            return;
        }
        case TouchPhase::Moved: {
            auto it = pointers_.find(touch.fingerId);
            if (it == pointers_.end()) return;
            e.pointerPress = it->second.press;
            Send(it->second.press.get(), [&](PointerHandler& h) { h.OnDrag(e); });
            return;
        }
        case TouchPhase::Stationary:
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            auto it = pointers_.find(touch.fingerId);
            if (it == pointers_.end()) return;
            const Ref<GameObject> press = it->second.press;
            pointers_.erase(it);
            // What is under the finger is decided before the up handlers run.
            const bool overPressed = touch.phase == TouchPhase::Ended && press &&
                                     HandlerAt(touch.position) == press.get();
            e.pointerPress = press;
            Send(press.get(), [&](PointerHandler& h) { h.OnPointerUp(e); });
            if (overPressed) Send(press.get(), [&](PointerHandler& h) { h.OnPointerClick(e); });
            return;
        }
    }
}

}  // namespace sk
