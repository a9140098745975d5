#pragma once

#include <map>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/PointerHandler.hpp"

namespace sk {

class Canvas;
class Graphic;
class InputSystem;
struct Touch;
class World;

// Routes the frame's touches and the hovering mouse to UI objects, right
// after the InputSystem has settled the frame (it is created first, by this
// system's constructor, so its OnFrameStart runs earlier). Also the registry
// of enabled canvases that the renderer draws.
//
// Hit order: canvases by sortingOrder, highest first; within a canvas, later
// in drawing order first (children over parents, later siblings over
// earlier). Only enabled graphics with raycastTarget on active objects, with
// the point inside their rect, are hit. Events go to the nearest object at
// or above the hit that has an enabled PointerHandler (see PointerHandler).
// Esc clicks the EscapeControl the pointer could click, if any, and is then
// taken from the frame's keys.
class EventSystem : public EngineSystem {
  public:
    explicit EventSystem(World& world);

    void OnFrameStart() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Enabled canvases in drawing order.
    std::vector<Canvas*> canvases() const;

    // Topmost raycast target under a screen point, or null.
    Graphic* Raycast(Vector2 screenPosition) const;
    // The object that would receive events for a hit at this point, or null.
    GameObject* HandlerAt(Vector2 screenPosition) const;
    // Whether a UI raycast target is under the pointer: the touch with this
    // fingerId, or for -1 the primary pointer. 3D input uses it to ignore
    // touches that land on the UI.
    bool IsPointerOverGameObject(int pointerId = -1) const;

  private:
    struct PointerState {
        Ref<GameObject> press;
    };
    void UpdateHover();
    void RouteTouch(const Touch& touch);
    void RouteEscape();

    InputSystem& input_;
    std::vector<Canvas*> canvases_;  // in registration order
    std::map<int, PointerState> pointers_;
    Ref<GameObject> hovered_;
};

}  // namespace sk
