/*
 * Checks how long sk::ProgramSet holds its shader programs: one is made when its key is first
 * asked for, returned as the same object while frames keep using it, and dropped after more than
 * kIdleFrames frames without use. The fixture's Get counts the programs made, which tells a kept
 * program from a remade one, and NewFrame is what moves time on.
 */
#include <gtest/gtest.h>

#include "OffscreenGl.hpp"
#include "platform/render/ProgramSet.hpp"

namespace {

constexpr const char* kVertex = R"(#version 330 core
void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }
)";
constexpr const char* kFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

class ProgramSetTest : public OffscreenGl {
  protected:
    // The programs go before their context.
    void TearDown() override {
        set = {};
        OffscreenGl::TearDown();
    }
    // The program of `key`, counting the programs made.
    sk::ShaderProgram& Get(int key) {
        return set.Get(key, [this] {
            ++made;
            return std::make_unique<sk::ShaderProgram>("test", kVertex, kFragment);
        });
    }
    // With drawnWith negative the frames ask for no program, so everything in the set only ages.
    void Frames(uint64_t n, int drawnWith = -1) {
        for (uint64_t i = 0; i < n; ++i) {
            set.NewFrame();
            if (drawnWith >= 0) Get(drawnWith);
        }
    }

    sk::ProgramSet set;
    int made = 0;
};

TEST_F(ProgramSetTest, AProgramDrawnWithEveryFrameIsMadeOnceAndKept) {
    set.NewFrame();
    sk::ShaderProgram& first = Get(7);
    EXPECT_TRUE(first.valid());
    Frames(3 * sk::ProgramSet::kIdleFrames, 7);
    EXPECT_EQ(&Get(7), &first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(set.size(), 1u);
}

TEST_F(ProgramSetTest, AProgramNoFrameDrawsWithGoesAfterTheIdleFramesAndIsMadeAgain) {
    set.NewFrame();
    Get(2);
    Frames(sk::ProgramSet::kIdleFrames);
    EXPECT_EQ(set.size(), 1u) << "still within the idle frames";
    // The limit is exact: kIdleFrames unused frames keep the program, one more drops it.
    Frames(1);
    EXPECT_EQ(set.size(), 0u);
    EXPECT_TRUE(Get(2).valid());
    EXPECT_EQ(made, 2);
}

TEST_F(ProgramSetTest, EachKeyHasItsOwnProgramAndGoesOnItsOwn) {
    set.NewFrame();
    sk::ShaderProgram& a = Get(0);
    sk::ShaderProgram& b = Get(40);
    EXPECT_NE(&a, &b);
    // Adding key 40 must not move key 0's program, since callers hold references.
    EXPECT_EQ(&Get(0), &a);
    // Only key 40 is drawn with from here on.
    Frames(sk::ProgramSet::kIdleFrames + 1, 40);
    EXPECT_EQ(set.size(), 1u);
    EXPECT_EQ(&Get(40), &b);
    EXPECT_EQ(made, 2);
}

}  // namespace
