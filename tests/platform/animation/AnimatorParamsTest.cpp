#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/AnimatorParams.hpp"

namespace {

TEST(AnimatorParams, AddsWhatItDeclaresAndNamesWhatAControllerLacks) {
    sk::AnimatorParams params{"Runner"};
    EXPECT_EQ(params.Trigger("Go"), "Go");
    EXPECT_EQ(params.Bool("isLeft"), "isLeft");
    const auto laps = params.NumberedTriggers<2>("Lap");
    EXPECT_EQ(laps[1], "Lap1");
    const auto& all = sk::AnimatorParams::All();
    EXPECT_NE(std::find(all.begin(), all.end(), &params), all.end());

    sk::AnimatorController made("Runner");
    params.AddTo(made);
    EXPECT_EQ(params.Check(made), "");
    EXPECT_EQ(made.parameters()[made.FindParameter("isLeft")].type,
              sk::AnimatorParameterType::Bool);

    struct Case {
        void (*build)(sk::AnimatorController&);
        const char* fault;
    };
    const Case cases[] = {
        {[](sk::AnimatorController& c) {
             c.AddTrigger("Go");
             c.AddBool("isLeft");
             c.AddTrigger("Lap0");
         },
         "animator controller \"Runner\" lacks the trigger \"Lap1\""},
        {[](sk::AnimatorController& c) {
             c.AddTrigger("Go");
             c.AddTrigger("isLeft");
         },
         "animator controller \"Runner\": \"isLeft\" is a trigger, not a bool"},
        {[](sk::AnimatorController& c) { c.AddBool("go"); },
         "animator controller \"Runner\" lacks the trigger \"Go\""},
    };
    for (const Case& c : cases) {
        sk::AnimatorController controller("Runner");
        c.build(controller);
        EXPECT_EQ(params.Check(controller), c.fault);
    }
}

}  // namespace
