// Wiring faults are loud: each names the object, the component and what is missing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/core/World.hpp"
#include "tools/WiringFaults.hpp"

namespace {

struct Needy : sk::Behaviour {
    sk::Ref<sk::GameObject> target;
    void Start() override { sk::Require(*this, target, "target"); }
    sk::Routine Forever() {
        for (;;) co_await sk::Seconds(1.f);
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(WiringFault, EachKindNamesTheObjectTheComponentAndWhatIsMissing) {
    sk::World world;
    auto controller = std::make_shared<sk::AnimatorController>("Keeper");
    controller->AddTrigger("Shoot");
    controller->AddBool("isLeftFoot");
    controller->AddLayer("Base");
    sk::GameObject& root = world.Create("Goal");
    sk::GameObject& child = root.AddChild("Keeper");
    Needy& needy = child.AddComponent<Needy>();
    sk::Animator& anim = child.AddComponent<sk::Animator>(controller);

    struct Case {
        const char* what;
        std::function<void()> provoke;
        std::vector<std::string> mentions;  // empty: no fault expected
    };
    const Case cases[] = {
        {"a missing required reference at start",
         [&] { world.Step(0.02f); },
         {"Goal/Keeper", "Needy", "target"}},
        {"a reference that is there",
         [&] {
             needy.target = &root;
             needy.Start();
         },
         {}},
        {"a known trigger", [&] { anim.SetTrigger("Shoot"); }, {}},
        {"a misspelt trigger",
         [&] { anim.SetTrigger("Shot"); },
         {"Goal/Keeper", "Keeper", "trigger", "\"Shot\""}},
        {"a trigger set as a bool", [&] { anim.SetBool("Shoot", true); }, {"bool", "\"Shoot\""}},
        {"reading an unknown bool",
         [&] { (void)anim.GetBool("isRightFoot"); },
         {"bool", "\"isRightFoot\""}},
        {"a routine on an inactive object",
         [&] {
             child.SetActive(false);
             needy.StartRoutine(needy.Forever());
             child.SetActive(true);
         },
         {"Goal/Keeper", "Needy", "inactive"}},
        {"a routine on an active object", [&] { needy.StartRoutine(needy.Forever()); }, {}},
    };
    for (const Case& c : cases) {
        CapturedWiringFaults faults;
        c.provoke();
        if (c.mentions.empty()) {
            EXPECT_TRUE(faults.messages().empty()) << c.what << ": " << faults.messages()[0];
            continue;
        }
        ASSERT_EQ(faults.messages().size(), 1u) << c.what;
        for (const std::string& part : c.mentions)
            EXPECT_TRUE(Contains(faults.messages()[0], part))
                << c.what << ": \"" << part << "\" missing from: " << faults.messages()[0];
    }
}

#ifdef NDEBUG
// Without a handler a release build tells each fault once on stderr and goes on.
TEST(WiringFault, ReleaseBuildsTellEachFaultOnceOnStderr) {
    const sk::WiringFaultHandler previous = sk::SetWiringFaultHandler({});
    testing::internal::CaptureStderr();
    sk::WiringFault("test fault one");
    sk::WiringFault("test fault one");
    sk::WiringFault("test fault two");
    const std::string err = testing::internal::GetCapturedStderr();
    sk::SetWiringFaultHandler(previous);
    EXPECT_EQ(err,
              "spotkick: wiring fault: test fault one\n"
              "spotkick: wiring fault: test fault two\n");
}
#endif

}  // namespace
