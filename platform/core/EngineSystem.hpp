#pragma once

namespace sk {

// A service driven by the frame loop (input, physics, animation, audio).
// The world owns its systems and calls each hook in creation order at the
// point of the frame written above World::Step.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameStart() {}
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnAnimate(float /*dt*/) {}
    virtual void OnFrameEnd() {}
    // After a scene load has removed the old scene's objects.
    virtual void OnSceneLoaded(int /*scene*/) {}
};

}  // namespace sk
