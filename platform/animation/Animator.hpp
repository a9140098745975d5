#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/AnimatorPose.hpp"
#include "platform/core/Component.hpp"

namespace sk {

enum class AvatarIKGoal { LeftHand, RightHand };

// One object's playback of an AnimatorController: its own parameter values,
// layer weights, current states and cross-fades, and the pose written to the
// transforms found by child path below its object. The AnimationSystem
// updates every enabled animator once a frame on scaled time.
//
// One update, layer by layer in order: pending Play requests, transitions
// (any-state ones first, then the current state's, the first that holds wins),
// time advance, clip events crossed (each pass of a loop, none skipped by a
// long step), state exit/enter/update callbacks; then the layers' poses are
// blended and written; then the IK pass: OnAnimatorIK(layer) on every enabled
// Behaviour of the object for each layer with ikPass, and the IK goals set
// there are solved. A cross-fade runs to its end before the layer takes
// another transition (a trigger set meanwhile waits).
//
// Callbacks may destroy or deactivate the object; the update stops there.
class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Resets parameters, weights and states to the controller's defaults.
    // Called from inside this animator's own update it takes effect at the end of it.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Reads the hierarchy and its rest pose again at the next update (the
    // first update binds by itself).
    void Rebind() { pose_.Unbind(); }

    // ---- parameters (an unknown name or a parameter of another type is ignored)
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // ---- layers
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1
    float GetLayerWeight(int layer) const;

    // ---- playback
    float speed = 1.f;  // multiplies every state's speed; >= 0
    // Jumps to the state at the next update (exit and enter callbacks run then).
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.f);
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view state, int layer = 0) const;
    // Passes played of the current state: 0.5 half way through the first,
    // 2.25 a quarter into the third pass of a loop; past 1 a one-shot holds its end.
    float GetNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // The instance of T attached to a state of this animator, if any.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& layer : behaviours_)
            for (const auto& state : layer)
                for (const auto& b : state)
                    if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // ---- IK, set from OnAnimatorIK; every goal's weight is 0 again at the next pass.
    // Positions in world space.
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetLookAtWeight(float weight);
    void SetLookAtPosition(const Vector3& position);
    static constexpr float kLookAtMaxAngle = 70.f;  // degrees the head turns off the animated pose

    // Advances playback by deltaTime seconds (AnimationSystem calls it each frame).
    void Update(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct ParameterValue {
        float f = 0.f;
        int i = 0;
        bool b = false;  // bool value, or trigger set
    };
    struct LayerPlayback {
        int state = 0;
        double time = 0.0;  // state seconds played
        bool fresh = true;  // just entered: events at `time` itself still fire
        int next = -1;      // cross-fading toward this state
        double nextTime = 0.0;
        bool nextFresh = true;
        // The state has just faded in: its time so far went by with no transition looked at.
        bool fadedIn = false;
        float fadeElapsed = 0.f;
        float fadeDuration = 0.f;
        bool entered = false;  // OnStateEnter of `state` ran
        int playState = -1;    // pending Play
        float playNormalizedTime = 0.f;
        float weight = 1.f;
    };
    struct IKGoal {
        float positionWeight = 0.f;
        float rotationWeight = 0.f;
        Vector3 position{0.f};
        Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    };
    // Where a transition lands and at which moment of the source state.
    struct Choice {
        const AnimatorStateTransition* transition = nullptr;
        double at = 0.0;
    };

    ParameterValue* Parameter(std::string_view name, AnimatorParameterType type);
    const ParameterValue* Parameter(std::string_view name, AnimatorParameterType type) const;
    bool Holds(const AnimatorCondition& c) const;
    bool Holds(const AnimatorStateTransition& t) const;
    Choice ChooseTransition(int layer, double from, double to, bool fadedIn) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    void ResetPlayback();
    void MakeBehaviours();
    void Bind();

    // Each returns false when the update must stop (the object went away).
    bool StepLayer(int layer, double dt);
    bool Advance(int layer, int state, double& time, bool& fresh, double dt);
    bool FireEvents(int layer, int state, double from, double to, bool includeFrom);
    bool Enter(int layer, int state);
    bool Exit(int layer, int state);
    const std::vector<std::shared_ptr<StateMachineBehaviour>>* StateBehaviours(int layer,
                                                                               int state) const;
    bool UpdateCallbacks(int layer, int state);
    bool StillRunning() const;
    void RunIK();

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorController> pendingController_;
    bool controllerPending_ = false;
    bool updating_ = false;
    std::vector<ParameterValue> values_;
    std::vector<LayerPlayback> layers_;
    std::vector<std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>>> behaviours_;
    AnimatorPose pose_;
    std::array<IKGoal, 2> ikGoals_;
    float lookAtWeight_ = 0.f;
    Vector3 lookAtPosition_{0.f};
    bool usesIK_ = false;
    static constexpr int kIKJointCount = 7;     // both arm chains and the head
    std::array<int, kIKJointCount> ikNodes_{};  // pose nodes: left arm, right arm, head
    bool awake_ = false;
};

}  // namespace sk
