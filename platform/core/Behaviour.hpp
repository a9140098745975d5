#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace sk {

class Collider;
struct Collision;
struct AnimationEvent;

using RoutineId = uint64_t;

// A game behaviour: a component with per-frame hooks, timed routines and
// delayed calls. Update, FixedUpdate and LateUpdate run only while the
// behaviour is enabled and its object active; Start runs once before the
// first of them.
class Behaviour : public Component {
  public:
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Physics events, dispatched after the step that produced them.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    // Inverse kinematics pass of an animator on this object, once per layer.
    virtual void OnAnimatorIK(int /*layer*/) {}
    // A named event of an animation clip playing on this object's animator.
    virtual void OnAnimationEvent(const AnimationEvent&) {}

    // Runs the routine at once up to its first wait, then once a frame (after
    // Update) on scaled time. Stops when this object is destroyed or
    // deactivated, or on StopRoutine/StopAllRoutines.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls fn after `seconds` of scaled game time, unless this behaviour is
    // destroyed first or CancelInvoke is called.
    void Invoke(std::function<void()> fn, float seconds);
    void CancelInvoke();
    bool IsInvoking() const;

  private:
    friend class World;
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace sk
