#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"

namespace {

using sk::World;

struct Timed : sk::Behaviour {
    std::vector<double> marks;
    sk::Routine Wait(float s) {
        co_await sk::Seconds(s);
        marks.push_back(sk::Time::time);
    }
    sk::Routine Chain() {
        co_await Wait(0.5f);
        co_await Wait(0.5f);
        marks.push_back(-1.0);
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    World world;
    static constexpr float kFrame = 0.02f;
    int RunFor(double seconds) {
        int frames = 0;
        const double end = sk::Time::unscaledTime + seconds;
        while (sk::Time::unscaledTime + 1e-9 < end) {
            world.Step(kFrame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(RoutineTest, SecondsCountScaledTime) {
    struct Case {
        float scale;
        double realSeconds;
    };
    for (const Case c : {Case{1.f, 3.0}, Case{3.f, 1.0}}) {
        World w;
        sk::Time::timeScale = c.scale;
        Timed& t = w.Create("t").AddComponent<Timed>();
        t.StartRoutine(t.Wait(3.f));
        double real = 0;
        while (t.marks.empty() && real < 10) {
            w.Step(kFrame);
            real += kFrame;
        }
        ASSERT_EQ(t.marks.size(), 1u) << "scale " << c.scale;
        EXPECT_NEAR(real, c.realSeconds, kFrame + 1e-6) << "scale " << c.scale;
    }
}

TEST_F(RoutineTest, WaitOfPointEightSecondsTakesFortyFixedFrames) {
    Timed& t = world.Create("t").AddComponent<Timed>();
    t.StartRoutine(t.Wait(0.8f));
    int frames = 0;
    while (t.marks.empty() && frames < 100) {
        world.Step(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 40);
}

TEST_F(RoutineTest, NestedRoutinesRunInSequence) {
    Timed& t = world.Create("t").AddComponent<Timed>();
    t.StartRoutine(t.Chain());
    RunFor(1.1);
    ASSERT_EQ(t.marks.size(), 3u);
    EXPECT_NEAR(t.marks[0], 0.5, 0.021);
    EXPECT_NEAR(t.marks[1], 1.0, 0.041);
    EXPECT_EQ(t.marks[2], -1.0);
}

TEST_F(RoutineTest, RoutinesStopWithTheirObject) {
    Timed& a = world.Create("a").AddComponent<Timed>();
    Timed& b = world.Create("b").AddComponent<Timed>();
    a.StartRoutine(a.Chain());
    b.StartRoutine(b.Chain());
    RunFor(0.2);
    b.gameObject().SetActive(false);
    sk::Destroy(a.gameObject());
    RunFor(0.2);
    b.gameObject().SetActive(true);  // reactivation does not resume a stopped routine
    RunFor(1.5);
    EXPECT_TRUE(b.marks.empty());
}

TEST_F(RoutineTest, UntilWaitsForItsCondition) {
    struct Waiter : sk::Behaviour {
        bool flag = false;
        bool done = false;
        sk::Routine Run() {
            co_await sk::Until([this] { return flag; });
            done = true;
        }
    };
    Waiter& w = world.Create("w").AddComponent<Waiter>();
    w.StartRoutine(w.Run());
    RunFor(0.5);
    EXPECT_FALSE(w.done);
    w.flag = true;
    RunFor(0.02);
    EXPECT_TRUE(w.done);
}

TEST_F(RoutineTest, DelayedCallsUseScaledTimeAndDieWithTheirObject) {
    Timed& t = world.Create("t").AddComponent<Timed>();
    Timed& gone = world.Create("gone").AddComponent<Timed>();
    int calls = 0, goneCalls = 0;
    sk::Time::timeScale = 2.f;
    t.Invoke([&] { ++calls; }, 1.f);
    gone.Invoke([&] { ++goneCalls; }, 1.f);
    EXPECT_TRUE(t.IsInvoking());
    sk::Destroy(gone.gameObject());
    RunFor(0.45);
    EXPECT_EQ(calls, 0);
    RunFor(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(goneCalls, 0);
    EXPECT_FALSE(t.IsInvoking());
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
    struct SelfDestruct : sk::Behaviour {
        sk::Routine Run() {
            co_await sk::Seconds(0.1f);
            sk::Destroy(gameObject());
            co_await sk::Seconds(0.1f);
        }
    };
    SelfDestruct& s = world.Create("s").AddComponent<SelfDestruct>();
    sk::Ref<SelfDestruct> ref(&s);
    s.StartRoutine(s.Run());
    RunFor(0.5);
    EXPECT_FALSE(ref);
}

}  // namespace
