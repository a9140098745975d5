#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/ChildNames.hpp"
#include "platform/core/World.hpp"

namespace {

TEST(ChildNames, NamesTheFirstDeclaredChildTheOwnerLacks) {
    sk::World world;
    sk::GameObject& owner = world.Create("Director");
    owner.AddChild("Spot").AddChild("Left");

    sk::ChildNames marks{"Director"};
    EXPECT_EQ(marks.Declare("Spot"), "Spot");
    EXPECT_EQ(marks.Declare("Spot", "Left"), "Left");
    const auto& all = sk::ChildNames::All();
    EXPECT_NE(std::find(all.begin(), all.end(), &marks), all.end());
    EXPECT_EQ(marks.Check(owner), "");

    marks.Declare("Spot/Right");
    marks.Declare("Wait");
    EXPECT_EQ(marks.Check(owner), "\"Director\" has no child \"Spot/Right\"");
}

}  // namespace
