#include "platform/animation/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/animation/AnimationEvent.hpp"
#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/HumanoidRig.hpp"
#include "platform/animation/IKSolver.hpp"
#include "platform/core/WiringFault.hpp"
#include "platform/core/World.hpp"

namespace sk {
namespace {

// A cycle of instant transitions (A -> B -> A on conditions that stay true)
// stops after this many hops in one update instead of spinning forever.
constexpr int kMaxTransitionsPerUpdate = 8;
// A fade counts as done this close to its end (float steps rarely sum exactly).
constexpr double kFadeTolerance = 1e-6;

// Elbow pole directions in the shoulder's frame: down, behind and a little
// outward, as a person's elbows go when the hands reach forward or up.
constexpr Vector3 kLeftElbowPole{-0.4f, -1.f, -0.6f};
constexpr Vector3 kRightElbowPole{0.4f, -1.f, -0.6f};

constexpr HumanoidJoint kIKJoints[] = {
    HumanoidJoint::LeftUpperArm,  HumanoidJoint::LeftLowerArm,  HumanoidJoint::LeftHand,
    HumanoidJoint::RightUpperArm, HumanoidJoint::RightLowerArm, HumanoidJoint::RightHand,
    HumanoidJoint::Head,
};
constexpr int kHeadNode = 6;

const std::string kNoState;

// The state-time moment in (from, to] at which a transition's exit time is
// met; past the exit time of a one-shot (or of exitTime >= 1) the transition
// may go as soon as its conditions hold. A looping state's first exit time
// passed while it faded in (`fadedIn`: nothing was looked at before `from`)
// is due at once; otherwise a long frame ending the fade would cost a whole pass.
std::optional<double> ExitPoint(const AnimatorState& s, const AnimatorStateTransition& t,
                                double from, double to, bool fadedIn) {
    const double length = s.Length();
    if (!s.Loops() || t.exitTime >= 1.f) {
        const double at = t.exitTime * length;
        if (to < at) return std::nullopt;
        return at > from ? at : to;
    }
    const double first = std::max(t.exitTime, 0.f) * length;
    if (fadedIn && first > 0.0 && first <= from) return from;
    double at = std::floor(from / length) * length + first;
    if (at <= from) at += length;
    if (at > to) return std::nullopt;
    return at;
}

bool BeingDestroyed(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().destroyRequested()) return true;
    return false;
}

std::vector<Ref<Behaviour>> Receivers(const GameObject& o) {
    std::vector<Ref<Behaviour>> out;
    for (Behaviour* b : o.GetComponents<Behaviour>()) out.emplace_back(b);
    return out;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (updating_) {
        pendingController_ = std::move(controller);
        controllerPending_ = true;
        return;
    }
    controller_ = std::move(controller);
    pose_.Unbind();
    ResetPlayback();
    behaviours_.clear();
    if (awake_) MakeBehaviours();
}

void Animator::ResetPlayback() {
    values_.clear();
    layers_.clear();
    usesIK_ = false;
    if (!controller_) return;
    for (const auto& p : controller_->parameters())
        values_.push_back(
            {p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Bool && p.defaultBool});
    for (const auto& l : controller_->layers()) {
        LayerPlayback p;
        p.state = std::clamp(l.defaultState, 0, std::max(static_cast<int>(l.states.size()) - 1, 0));
        p.weight = Clamp01(l.defaultWeight);
        layers_.push_back(p);
        usesIK_ |= l.ikPass;
    }
}

void Animator::MakeBehaviours() {
    if (!controller_) return;
    behaviours_.assign(controller_->layers().size(), {});
    for (size_t l = 0; l < controller_->layers().size(); ++l) {
        const auto& states = controller_->layers()[l].states;
        behaviours_[l].resize(states.size());
        for (size_t s = 0; s < states.size(); ++s)
            for (const auto& make : states[s].behaviours)
                if (auto b = make()) behaviours_[l][s].push_back(std::move(b));
    }
}

void Animator::Bind() {
    static_assert(std::size(kIKJoints) == kIKJointCount);
    std::vector<std::string> extra;
    if (usesIK_)
        for (HumanoidJoint j : kIKJoints) extra.push_back(HumanoidRig::Path(j));
    pose_.Bind(*controller_, transform(), extra);
    for (int k = 0; k < kIKJointCount; ++k)
        ikNodes_[k] = usesIK_ ? pose_.FindNode(HumanoidRig::Path(kIKJoints[k])) : -1;
}

// ---------------------------------------------------------------- lifecycle

void Animator::Awake() {
    awake_ = true;
    if (behaviours_.empty()) MakeBehaviours();
}

void Animator::OnEnable() {
    gameObject().world()->GetSystem<AnimationSystem>().Register(*this);
}

void Animator::OnDisable() {
    if (World* w = gameObject().world())
        if (auto* system = w->FindSystem<AnimationSystem>()) system->Unregister(*this);
}

bool Animator::StillRunning() const {
    return isActiveAndEnabled() && !BeingDestroyed(gameObject());
}

// ---------------------------------------------------------------- parameters

Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type) {
    return const_cast<ParameterValue*>(std::as_const(*this).Parameter(name, type));
}

const Animator::ParameterValue* Animator::Parameter(std::string_view name,
                                                    AnimatorParameterType type) const {
    if (!controller_) return nullptr;
    const int i = controller_->FindParameter(name);
    if (i < 0 || controller_->parameters()[i].type != type) {
        // A misspelt or mistyped parameter would otherwise be ignored without a word.
        static constexpr const char* kTypeNames[] = {"float", "int", "bool", "trigger"};
        WiringFault(Describe(*this) + ": controller \"" + controller_->name() + "\" has no " +
                    kTypeNames[static_cast<int>(type)] + " parameter \"" + std::string(name) +
                    "\"");
        return nullptr;
    }
    return &values_[i];
}

void Animator::SetTrigger(std::string_view name) {
    if (auto* v = Parameter(name, AnimatorParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = Parameter(name, AnimatorParameterType::Trigger)) v->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v = Parameter(name, AnimatorParameterType::Bool)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const auto* v = Parameter(name, AnimatorParameterType::Bool);
    return v && v->b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* v = Parameter(name, AnimatorParameterType::Float)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const auto* v = Parameter(name, AnimatorParameterType::Float);
    return v ? v->f : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* v = Parameter(name, AnimatorParameterType::Int)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const auto* v = Parameter(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    if (c.parameter < 0 || c.parameter >= static_cast<int>(values_.size())) return false;
    const AnimatorParameterType type = controller_->parameters()[c.parameter].type;
    const ParameterValue& v = values_[c.parameter];
    const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    const bool isFloat = type == AnimatorParameterType::Float;
    const bool isInt = type == AnimatorParameterType::Int;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return flag && v.b;
        case AnimatorConditionMode::IfNot:
            return flag && !v.b;
        case AnimatorConditionMode::Greater:
            return (isFloat && v.f > c.threshold) || (isInt && v.i > c.threshold);
        case AnimatorConditionMode::Less:
            return (isFloat && v.f < c.threshold) || (isInt && v.i < c.threshold);
        case AnimatorConditionMode::Equals:
            return (isFloat && v.f == c.threshold) ||
                   (isInt && v.i == static_cast<int>(c.threshold));
        case AnimatorConditionMode::NotEqual:
            return (isFloat && v.f != c.threshold) ||
                   (isInt && v.i != static_cast<int>(c.threshold));
    }
    return false;
}

bool Animator::Holds(const AnimatorStateTransition& t) const {
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const AnimatorCondition& c) { return Holds(c); });
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (c.parameter >= 0 &&
            controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
            values_[c.parameter].b = false;
}

// ---------------------------------------------------------------- layers and playback

int Animator::GetLayerIndex(std::string_view name) const {
    if (!controller_) return -1;
    for (int i = 0; i < controller_->layerCount(); ++i)
        if (controller_->layer(i).name == name) return i;
    return -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) layers_[layer].weight = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.f;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) return;
    const int index = controller_->layer(layer).FindState(state);
    if (index < 0) return;
    layers_[layer].playState = index;
    layers_[layer].playNormalizedTime = std::max(normalizedTime, 0.f);
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount() || controller_->layer(layer).states.empty())
        return kNoState;
    return controller_->layer(layer).states[layers_[layer].state].name;
}

bool Animator::IsInState(std::string_view state, int layer) const {
    if (layer < 0 || layer >= layerCount() || controller_->layer(layer).states.empty())
        return false;
    return GetCurrentStateName(layer) == state;
}

float Animator::GetNormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount() || controller_->layer(layer).states.empty()) return 0.f;
    const LayerPlayback& p = layers_[layer];
    return static_cast<float>(p.time / controller_->layer(layer).states[p.state].Length());
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

// ---------------------------------------------------------------- IK goals

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    ikGoals_[static_cast<int>(goal)].positionWeight = Clamp01(weight);
}
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    ikGoals_[static_cast<int>(goal)].position = position;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    ikGoals_[static_cast<int>(goal)].rotationWeight = Clamp01(weight);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    ikGoals_[static_cast<int>(goal)].rotation = rotation;
}
void Animator::SetLookAtWeight(float weight) {
    lookAtWeight_ = Clamp01(weight);
}
void Animator::SetLookAtPosition(const Vector3& position) {
    lookAtPosition_ = position;
}

// ---------------------------------------------------------------- the update

void Animator::Update(float deltaTime) {
    if (!controller_ || updating_ || !StillRunning()) return;
    const auto keep = controller_;  // clips and states outlive any callback
    updating_ = true;
    if (!pose_.bound()) Bind();
    const double dt = std::max(static_cast<double>(deltaTime) * speed, 0.0);
    bool running = true;
    for (int l = 0; running && l < layerCount(); ++l) running = StepLayer(l, dt);
    if (running) {
        pose_.BeginFrame();
        for (int l = 0; l < layerCount(); ++l) {
            if (controller_->layer(l).states.empty()) continue;
            const LayerPlayback& p = layers_[l];
            const float fade =
                p.next < 0 ? 0.f : (p.fadeDuration > 0.f ? p.fadeElapsed / p.fadeDuration : 1.f);
            pose_.BlendLayer(l, p.state, p.time, p.next, p.nextTime, fade, p.weight);
        }
        pose_.Write();
        if (usesIK_) RunIK();
    }
    updating_ = false;
    if (controllerPending_) {
        controllerPending_ = false;
        SetController(std::move(pendingController_));
    }
}

Animator::Choice Animator::ChooseTransition(int layer, double from, double to, bool fadedIn) const {
    const AnimatorControllerLayer& l = controller_->layer(layer);
    const int current = layers_[layer].state;
    const AnimatorState& s = l.states[current];
    const int stateCount = static_cast<int>(l.states.size());
    auto when = [&](const AnimatorStateTransition& t) -> std::optional<double> {
        if (t.destination < 0 || t.destination >= stateCount || !Holds(t)) return std::nullopt;
        if (!t.hasExitTime) return to;
        return ExitPoint(s, t, from, to, fadedIn);
    };
    for (const auto& t : l.anyStateTransitions) {
        if (t.destination == current && !t.canTransitionToSelf) continue;
        if (auto at = when(t)) return {&t, *at};
    }
    for (const auto& t : s.transitions)
        if (auto at = when(t)) return {&t, *at};
    return {};
}

bool Animator::StepLayer(int layer, double dt) {
    const AnimatorControllerLayer& l = controller_->layer(layer);
    if (l.states.empty()) return true;
    LayerPlayback& p = layers_[layer];

    if (p.playState >= 0) {
        const int target = p.playState;
        p.playState = -1;
        const int leaving = p.state, fading = p.next;
        const bool wasEntered = p.entered;
        p.state = target;
        p.time = p.playNormalizedTime * l.states[target].Length();
        p.fresh = true;
        p.fadedIn = false;
        p.next = -1;
        p.entered = false;
        if (wasEntered && (!Exit(layer, leaving) || (fading >= 0 && !Exit(layer, fading))))
            return false;
    }
    if (!p.entered) {
        p.entered = true;
        if (!Enter(layer, p.state)) return false;
    }

    double remaining = dt;
    for (int hop = 0; hop <= kMaxTransitionsPerUpdate; ++hop) {
        if (p.next >= 0) {
            if (!Advance(layer, p.state, p.time, p.fresh, remaining)) return false;
            if (!Advance(layer, p.next, p.nextTime, p.nextFresh, remaining)) return false;
            p.fadeElapsed += static_cast<float>(remaining);
            if (p.fadeElapsed + kFadeTolerance >= p.fadeDuration) {
                const int leaving = p.state;
                p.state = p.next;
                p.time = p.nextTime;
                p.fresh = p.nextFresh;
                p.fadedIn = true;
                p.next = -1;
                if (!Exit(layer, leaving)) return false;
            }
            break;
        }
        const float speed = std::max(l.states[p.state].speed, 0.f);
        const double from = p.time;
        const double to = from + remaining * speed;
        const Choice c = hop < kMaxTransitionsPerUpdate
                             ? ChooseTransition(layer, from, to, p.fadedIn)
                             : Choice{};
        p.fadedIn = false;
        const double until = c.transition ? c.at : to;
        if (!FireEvents(layer, p.state, from, until, p.fresh)) return false;
        p.time = until;
        p.fresh = false;
        if (!c.transition) break;

        // The rest of this step goes to the state the transition leads to.
        remaining = speed > 0.f ? (to - until) / speed : 0.0;
        ConsumeTriggers(*c.transition);
        const int destination = c.transition->destination;
        if (c.transition->duration <= 0.f) {
            const int leaving = p.state;
            p.state = destination;
            p.time = 0.0;
            p.fresh = true;
            if (!Exit(layer, leaving) || !Enter(layer, destination)) return false;
        } else {
            p.next = destination;
            p.nextTime = 0.0;
            p.nextFresh = true;
            p.fadeElapsed = 0.f;
            p.fadeDuration = c.transition->duration;
            if (!Enter(layer, destination)) return false;
        }
    }
    if (!UpdateCallbacks(layer, p.state)) return false;
    return p.next < 0 || UpdateCallbacks(layer, p.next);
}

bool Animator::Advance(int layer, int state, double& time, bool& fresh, double dt) {
    const float speed = std::max(controller_->layer(layer).states[state].speed, 0.f);
    const double from = time;
    time += dt * speed;
    const bool wasFresh = fresh;
    fresh = false;
    return FireEvents(layer, state, from, time, wasFresh);
}

bool Animator::FireEvents(int layer, int state, double from, double to, bool includeFrom) {
    const AnimatorState& s = controller_->layer(layer).states[state];
    if (!s.clip || s.clip->events().empty()) return true;
    std::vector<const AnimationEvent*> events;
    s.clip->CollectEvents(from, to, includeFrom, s.Loops(), events);
    if (events.empty()) return true;
    const std::vector<Ref<Behaviour>> receivers = Receivers(gameObject());
    for (const AnimationEvent* e : events)
        for (const Ref<Behaviour>& r : receivers) {
            if (!StillRunning()) return false;
            if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) b->OnAnimationEvent(*e);
        }
    return StillRunning();
}

const std::vector<std::shared_ptr<StateMachineBehaviour>>* Animator::StateBehaviours(
    int layer, int state) const {
    if (layer >= static_cast<int>(behaviours_.size())) return nullptr;
    if (state >= static_cast<int>(behaviours_[layer].size())) return nullptr;
    return &behaviours_[layer][state];
}

bool Animator::Enter(int layer, int state) {
    if (const auto* list = StateBehaviours(layer, state))
        for (size_t i = 0; i < list->size(); ++i) {
            const std::shared_ptr<StateMachineBehaviour> b = (*list)[i];
            b->OnStateEnter(*this, layer);
            if (!StillRunning()) return false;
        }
    return true;
}

bool Animator::Exit(int layer, int state) {
    if (const auto* list = StateBehaviours(layer, state))
        for (size_t i = 0; i < list->size(); ++i) {
            const std::shared_ptr<StateMachineBehaviour> b = (*list)[i];
            b->OnStateExit(*this, layer);
            if (!StillRunning()) return false;
        }
    return true;
}

bool Animator::UpdateCallbacks(int layer, int state) {
    if (const auto* list = StateBehaviours(layer, state))
        for (size_t i = 0; i < list->size(); ++i) {
            const std::shared_ptr<StateMachineBehaviour> b = (*list)[i];
            b->OnStateUpdate(*this, layer);
            if (!StillRunning()) return false;
        }
    return true;
}

void Animator::RunIK() {
    ikGoals_ = {};
    lookAtWeight_ = 0.f;
    const std::vector<Ref<Behaviour>> receivers = Receivers(gameObject());
    for (int l = 0; l < layerCount(); ++l) {
        if (!controller_->layer(l).ikPass) continue;
        for (const Ref<Behaviour>& r : receivers) {
            if (!StillRunning()) return;
            if (Behaviour* b = r.get(); b && b->isActiveAndEnabled()) b->OnAnimatorIK(l);
        }
    }
    if (!StillRunning()) return;

    for (int side = 0; side < 2; ++side) {
        const IKGoal& g = ikGoals_[side];
        Transform* upper = pose_.NodeTransform(ikNodes_[side * 3]);
        Transform* lower = pose_.NodeTransform(ikNodes_[side * 3 + 1]);
        Transform* hand = pose_.NodeTransform(ikNodes_[side * 3 + 2]);
        if (!upper || !lower || !hand) continue;
        if (g.positionWeight > 0.f) {
            const Quaternion frame =
                upper->parent() ? upper->parent()->rotation() : Quaternion(1.f, 0.f, 0.f, 0.f);
            const Vector3 pole = frame * (side == 0 ? kLeftElbowPole : kRightElbowPole);
            IKSolver::SolveTwoBone(*upper, *lower, *hand, g.position, pole, g.positionWeight);
        }
        if (g.rotationWeight > 0.f)
            hand->SetRotation(glm::slerp(hand->rotation(), g.rotation, g.rotationWeight));
    }
    if (lookAtWeight_ > 0.f)
        if (Transform* head = pose_.NodeTransform(ikNodes_[kHeadNode]))
            IKSolver::SolveLookAt(*head, lookAtPosition_, lookAtWeight_, kLookAtMaxAngle);
}

}  // namespace sk
