#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationEvent.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/ClipBuilder.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"

namespace {

using sk::AnimatorController;
using sk::ClipBuilder;

struct EventLog : sk::Behaviour {
    std::vector<std::string> calls;
    void OnAnimationEvent(const sk::AnimationEvent& e) override { calls.push_back(e.function); }
};

class AnimatorStateMachineTest : public ::testing::Test {
  protected:
    sk::World world;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    sk::GameObject* figure = nullptr;

    AnimatorStateMachineTest() { sk::Time::maximumDeltaTime = 10.f; }  // long steps on purpose

    sk::Animator& Spawn() {
        figure = &world.Create("Figure");
        figure->AddComponent<EventLog>();
        return figure->AddComponent<sk::Animator>(controller);
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    static std::shared_ptr<const sk::AnimationClip> Clip(const char* name, float length,
                                                         bool loop = false) {
        return ClipBuilder(name, length).Loop(loop).Build();
    }
};

TEST_F(AnimatorStateMachineTest, TriggerReachesItsStateOnceAndWaitsUntilSomethingUsesIt) {
    controller->AddTrigger("Shoot");
    controller->AddLayer("Base");
    controller->AddState(0, "Idle", Clip("idle", 1.f, true));
    controller->AddState(0, "Kick", Clip("kick", 0.5f));
    controller->AddTransition(0, "Idle", "Kick").If("Shoot");
    controller->AddTransition(0, "Kick", "Idle").ExitTime(1.f);
    sk::Animator& anim = Spawn();

    Frames(3);
    EXPECT_TRUE(anim.IsInState("Idle"));
    anim.SetTrigger("Shoot");
    Frames(1);
    EXPECT_TRUE(anim.IsInState("Kick"));
    // Consumed: once the kick has played out the figure stays idle.
    Frames(10);
    EXPECT_TRUE(anim.IsInState("Idle"));

    // Set while no transition out of the current state uses it, it waits.
    anim.SetTrigger("Shoot");
    Frames(1);
    ASSERT_TRUE(anim.IsInState("Kick"));
    anim.SetTrigger("Shoot");
    Frames(7);  // the kick ends and the waiting trigger starts it again
    EXPECT_TRUE(anim.IsInState("Kick"));
    Frames(10);
    EXPECT_TRUE(anim.IsInState("Idle"));

    anim.SetTrigger("Shoot");
    anim.ResetTrigger("Shoot");
    Frames(3);
    EXPECT_TRUE(anim.IsInState("Idle"));
}

TEST_F(AnimatorStateMachineTest, AnyStateTriggerInterruptsWhateverPlays) {
    controller->AddTrigger("1");
    controller->AddLayer("Base");
    controller->AddState(0, "Ready", Clip("ready", 1.f, true));
    controller->AddState(0, "Dive", Clip("dive", 1.f));
    controller->AddAnyStateTransition(0, "Dive").If("1").CanTransitionToSelf(false);
    sk::Animator& anim = Spawn();
    Frames(2);
    anim.SetTrigger("1");
    Frames(1);
    EXPECT_TRUE(anim.IsInState("Dive"));
    const float t = anim.GetNormalizedTime();
    anim.SetTrigger("1");  // not to itself: the dive is not restarted, the trigger waits
    Frames(1);
    EXPECT_GT(anim.GetNormalizedTime(), t);
}

TEST_F(AnimatorStateMachineTest, BoolGatedTransitionWaitsForItsBool) {
    controller->AddBool("walking");
    controller->AddLayer("Base");
    controller->AddState(0, "Idle", Clip("idle", 1.f, true));
    controller->AddState(0, "Walk", Clip("walk", 1.f, true));
    controller->AddTransition(0, "Idle", "Walk").If("walking");
    controller->AddTransition(0, "Walk", "Idle").IfNot("walking");
    sk::Animator& anim = Spawn();

    Frames(20);
    EXPECT_TRUE(anim.IsInState("Idle"));
    anim.SetBool("walking", true);
    EXPECT_TRUE(anim.GetBool("walking"));
    Frames(1);
    EXPECT_TRUE(anim.IsInState("Walk"));
    Frames(20);  // a bool is not consumed: it keeps the state
    EXPECT_TRUE(anim.IsInState("Walk"));
    anim.SetBool("walking", false);
    Frames(1);
    EXPECT_TRUE(anim.IsInState("Idle"));
}

struct ComparisonCase {
    const char* name;
    sk::AnimatorConditionMode mode;
    float threshold;
    float floatValue;
    int intValue;
    bool passes;
};

class ComparisonTest : public AnimatorStateMachineTest,
                       public ::testing::WithParamInterface<ComparisonCase> {};

TEST_P(ComparisonTest, FloatAndIntComparisonsGateTheirTransition) {
    const ComparisonCase& c = GetParam();
    controller->AddFloat("speed");
    controller->AddInt("side");
    controller->AddLayer("Base");
    controller->AddState(0, "A");
    controller->AddState(0, "ByFloat");
    controller->AddState(0, "ByInt");
    const bool intCase = c.mode == sk::AnimatorConditionMode::Equals ||
                         c.mode == sk::AnimatorConditionMode::NotEqual;
    auto t = controller->AddTransition(0, "A", intCase ? "ByInt" : "ByFloat");
    t.transition().conditions.push_back(
        {c.mode, controller->FindParameter(intCase ? "side" : "speed"), c.threshold});
    sk::Animator& anim = Spawn();
    anim.SetFloat("speed", c.floatValue);
    anim.SetInteger("side", c.intValue);
    Frames(1);
    EXPECT_EQ(!anim.IsInState("A"), c.passes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ComparisonTest,
    ::testing::Values(
        ComparisonCase{"greater", sk::AnimatorConditionMode::Greater, 0.5f, 0.6f, 0, true},
        ComparisonCase{"not greater", sk::AnimatorConditionMode::Greater, 0.5f, 0.5f, 0, false},
        ComparisonCase{"less", sk::AnimatorConditionMode::Less, 0.5f, 0.4f, 0, true},
        ComparisonCase{"not less", sk::AnimatorConditionMode::Less, 0.5f, 0.9f, 0, false},
        ComparisonCase{"equals", sk::AnimatorConditionMode::Equals, 2.f, 0.f, 2, true},
        ComparisonCase{"not equals", sk::AnimatorConditionMode::Equals, 2.f, 0.f, 1, false},
        ComparisonCase{"differs", sk::AnimatorConditionMode::NotEqual, 2.f, 0.f, 0, true},
        ComparisonCase{"same", sk::AnimatorConditionMode::NotEqual, 2.f, 0.f, 2, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(AnimatorStateMachineTest, ExitTimeTransitionHappensWhenTheStateReachesIt) {
    controller->AddLayer("Base");
    controller->AddState(0, "Intro", Clip("intro", 2.f));
    controller->AddState(0, "Next", Clip("next", 1.f));
    controller->AddTransition(0, "Intro", "Next").ExitTime(0.75f);
    sk::Animator& anim = Spawn();

    Frames(14);  // 1.4 s of 2 s: normalized 0.7
    EXPECT_TRUE(anim.IsInState("Intro"));
    EXPECT_NEAR(anim.GetNormalizedTime(), 0.7f, 1e-4);
    Frames(1);  // crosses 1.5 s inside this step
    ASSERT_TRUE(anim.IsInState("Next"));
    // The part of the step after the exit moment already counts for Next.
    EXPECT_NEAR(anim.GetNormalizedTime(), 0.0f, 1e-4);
    Frames(1);
    EXPECT_NEAR(anim.GetNormalizedTime(), 0.1f, 1e-4);
}

TEST_F(AnimatorStateMachineTest, LoopingExitTimeWithAConditionWaitsForTheNextPass) {
    controller->AddBool("done");
    controller->AddLayer("Base");
    controller->AddState(0, "Loop", Clip("loop", 1.f, true));
    controller->AddState(0, "After", Clip("after", 1.f));
    controller->AddTransition(0, "Loop", "After").If("done").ExitTime(0.5f);
    sk::Animator& anim = Spawn();

    Frames(6);  // normalized 0.6: this pass's 0.5 has gone by
    anim.SetBool("done", true);
    Frames(8);  // 1.4
    EXPECT_TRUE(anim.IsInState("Loop"));
    Frames(2);  // 1.6: the second pass reached 0.5 at 1.5
    EXPECT_TRUE(anim.IsInState("After"));
    EXPECT_NEAR(anim.GetNormalizedTime(), 0.1f, 1e-4);
}

// A looping state left by an early exit time, entered through a cross-fade (a reaction,
// then a short linger before the figure goes): a long frame that ends the fade after the
// exit moment must not hold the state for another whole pass.
TEST_F(AnimatorStateMachineTest, ExitTimePassedWhileFadingInIsTakenWhenTheFadeEnds) {
    controller->AddLayer("Base");
    controller->AddState(0, "Reaction", Clip("reaction", 0.5f));
    controller->AddState(0, "Linger", Clip("linger", 2.4f, true));
    controller->AddState(0, "Gone", Clip("gone", 1.f, true));
    controller->AddTransition(0, "Reaction", "Linger").ExitTime(1.f).Duration(0.2f);
    controller->AddTransition(0, "Linger", "Gone").ExitTime(0.3f / 2.4f);
    for (const float dt : {0.02f, 0.1f, 0.3f}) {
        sk::Animator& anim = Spawn();
        float elapsed = 0.f;
        while (!anim.IsInState("Gone") && elapsed < 5.f) {
            Frames(1, dt);
            elapsed += dt;
        }
        // 0.5 s of reaction, the 0.2 s fade, 0.3 s of linger, and at most a frame late.
        EXPECT_LE(elapsed, 1.f + dt + 1e-3f) << "steps of " << dt << " s";
        world.Destroy(*figure);
        Frames(1, dt);
    }
}

struct EventCase {
    float dt;
    bool loop;
};

class ClipEventTest : public AnimatorStateMachineTest,
                      public ::testing::WithParamInterface<EventCase> {};

TEST_P(ClipEventTest, EachEventFiresOncePerPassInOrderWhateverTheStep) {
    const EventCase c = GetParam();
    controller->AddLayer("Base");
    controller->AddState(0, "Clip",
                         ClipBuilder("clip", 1.f)
                             .Loop(c.loop)
                             .Event(0.75f, "Late")
                             .Event(0.f, "Start")
                             .Event(0.25f, "Early")
                             .Build());
    Spawn();
    const int steps = static_cast<int>(2.9f / c.dt + 0.5f);
    Frames(steps, c.dt);  // 2.9 s: three passes, the last one past its 0.75 s event

    std::vector<std::string> expected{"Start", "Early", "Late"};
    if (c.loop)
        for (int pass = 1; pass < 3; ++pass)
            expected.insert(expected.end(), {"Start", "Early", "Late"});
    EXPECT_EQ(figure->GetComponent<EventLog>()->calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, ClipEventTest,
                         ::testing::Values(EventCase{0.05f, true}, EventCase{0.1f, true},
                                           EventCase{0.29f, true}, EventCase{1.45f, true},
                                           EventCase{0.1f, false}, EventCase{1.45f, false}));

// Logs into a list shared by every instance so the test sees which instance ran.
struct StateLog : sk::StateMachineBehaviour {
    std::vector<std::string>* log;
    int entered = 0;
    explicit StateLog(std::vector<std::string>* l) : log(l) {}
    void OnStateEnter(sk::Animator& a, int layer) override {
        ++entered;
        log->push_back("enter " + a.gameObject().name + " " + std::to_string(layer));
    }
    void OnStateExit(sk::Animator& a, int layer) override {
        log->push_back("exit " + a.gameObject().name + " " + std::to_string(layer));
    }
};

TEST_F(AnimatorStateMachineTest, StateCallbacksRunWhenTheStateIsEnteredAndWhenItIsLeft) {
    std::vector<std::string> log;
    controller->AddTrigger("Go");
    controller->AddLayer("Base");
    controller->AddLayer("Upper", 0.f);
    controller->AddState(0, "Idle", Clip("idle", 1.f, true));
    controller->AddState(0, "Reaction", Clip("reaction", 0.5f)).AddBehaviour<StateLog>(&log);
    controller->AddState(1, "Empty");
    controller->AddTransition(0, "Idle", "Reaction").If("Go").Duration(0.2f);
    controller->AddTransition(0, "Reaction", "Idle").ExitTime(1.f).Duration(0.2f);
    sk::Animator& anim = Spawn();

    Frames(2);
    anim.SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Figure 0"}));  // the fade in has begun
    EXPECT_TRUE(anim.IsInTransition());
    Frames(6);  // 0.6 s in: the fade out has begun but not ended
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(anim.IsInTransition());
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Figure 0", "exit Figure 0"}));
    EXPECT_TRUE(anim.IsInState("Idle"));
    EXPECT_FALSE(anim.IsInTransition());
}

TEST_F(AnimatorStateMachineTest, EachAnimatorGetsItsOwnStateBehaviourUnlessOneIsShared) {
    std::vector<std::string> log;
    auto shared = std::make_shared<StateLog>(&log);
    controller->AddLayer("Base");
    controller->AddState(0, "Own").AddBehaviour<StateLog>(&log);
    controller->AddState(0, "Shared").AddSharedBehaviour(shared);
    sk::GameObject& a = world.Create("A");
    sk::GameObject& b = world.Create("B");
    auto& animA = a.AddComponent<sk::Animator>(controller);
    auto& animB = b.AddComponent<sk::Animator>(controller);
    ASSERT_NE(animA.GetBehaviour<StateLog>(), nullptr);
    EXPECT_NE(animA.GetBehaviour<StateLog>(), animB.GetBehaviour<StateLog>());
    EXPECT_NE(animA.GetBehaviour<StateLog>(), shared.get());

    animA.Play("Shared");
    animB.Play("Shared");
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A 0", "enter B 0"}));
    EXPECT_EQ(shared->entered, 2);
    EXPECT_EQ(animA.GetBehaviour<StateLog>()->entered, 0);
}

// What a callback does to the animator's own object.
enum class Harm { DestroyObject, Deactivate, DestroyAnimator };
enum class Where { Event, StateExit, IK };

struct Wrecker {
    static void Wreck(sk::GameObject& o, Harm h) {
        switch (h) {
            case Harm::DestroyObject:
                sk::Destroy(o);
                break;
            case Harm::Deactivate:
                o.SetActive(false);
                break;
            case Harm::DestroyAnimator:
                sk::Destroy(*o.GetComponent<sk::Animator>());
                break;
        }
    }
};

struct WreckingBehaviour : sk::Behaviour {
    Harm harm;
    Where where;
    int calls = 0;
    WreckingBehaviour(Harm h, Where w) : harm(h), where(w) {}
    void OnAnimationEvent(const sk::AnimationEvent&) override {
        ++calls;
        if (where == Where::Event) Wrecker::Wreck(gameObject(), harm);
    }
    void OnAnimatorIK(int) override {
        if (where == Where::IK) Wrecker::Wreck(gameObject(), harm);
    }
};

struct WreckOnExit : sk::StateMachineBehaviour {
    Harm harm;
    explicit WreckOnExit(Harm h) : harm(h) {}
    void OnStateExit(sk::Animator& a, int) override { Wrecker::Wreck(a.gameObject(), harm); }
};

class DestroyFromCallbackTest : public AnimatorStateMachineTest,
                                public ::testing::WithParamInterface<std::tuple<Harm, Where>> {};

TEST_P(DestroyFromCallbackTest, TheUpdateStopsAndNothingElseReachesTheObject) {
    const auto [harm, where] = GetParam();
    controller->AddLayer("Base", 1.f, true);
    // Two events in one step: the second must not reach a wrecked object.
    controller->AddState(0, "Start",
                         ClipBuilder("start", 0.2f).Event(0.05f, "A").Event(0.1f, "B").Build());
    controller->AddState(0, "End", ClipBuilder("end", 1.f).Event(0.f, "C").Build());
    controller->AddTransition(0, "Start", "End").ExitTime(1.f);
    const auto untouched = std::make_shared<AnimatorController>(*controller);
    if (where == Where::StateExit) controller->layer(0).states[0].AddBehaviour<WreckOnExit>(harm);

    sk::GameObject& o = world.Create("Victim");
    auto& wrecker = o.AddComponent<WreckingBehaviour>(harm, where);
    o.AddComponent<sk::Animator>(controller);
    // A second figure on the same controller, updated after the victim, plays on.
    sk::GameObject& other = world.Create("Other");
    struct OtherLog : sk::Behaviour {
        int calls = 0;
        void OnAnimationEvent(const sk::AnimationEvent&) override { ++calls; }
    };
    auto& otherLog = other.AddComponent<OtherLog>();
    other.AddComponent<sk::Animator>(untouched);

    sk::Ref<WreckingBehaviour> ref(&wrecker);
    world.Step(0.3f);  // both events, the exit and the IK pass all fall in this step
    world.Step(0.3f);
    world.Step(0.3f);
    const int expectedCalls = where == Where::Event ? 1 : (where == Where::StateExit ? 2 : 3);
    if (ref) {
        EXPECT_EQ(ref->calls, expectedCalls);
    }
    EXPECT_EQ(otherLog.calls, 3);
    EXPECT_EQ(static_cast<bool>(ref), harm == Harm::Deactivate || harm == Harm::DestroyAnimator);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, DestroyFromCallbackTest,
                         ::testing::Combine(::testing::Values(Harm::DestroyObject, Harm::Deactivate,
                                                              Harm::DestroyAnimator),
                                            ::testing::Values(Where::Event, Where::StateExit,
                                                              Where::IK)));

}  // namespace
