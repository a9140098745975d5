#include <gtest/gtest.h>

#include "platform/core/Math.hpp"
#include "platform/core/Random.hpp"

namespace {

TEST(MathTest, RoundHalfEven) {
    const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {-0.5, 0},
                                            {-1.5, -2}, {2.49, 2}, {2.51, 3}, {7.0, 7}};
    for (auto [in, out] : cases) EXPECT_EQ(sk::RoundHalfEven(in), out) << in;
}

TEST(MathTest, EulerYawTurnsForwardTowardRight) {
    const sk::Vector3 f = sk::Euler(0, 90, 0) * sk::kForward;
    EXPECT_NEAR(f.x, 1.f, 1e-6);
    const sk::Vector3 angles = sk::EulerAngles(sk::Euler(10, 20, 30));
    EXPECT_NEAR(angles.x, 10.f, 1e-3);
    EXPECT_NEAR(angles.y, 20.f, 1e-3);
    EXPECT_NEAR(angles.z, 30.f, 1e-3);
}

TEST(MathTest, RandomIntegerRangesIncludeBothEnds) {
    sk::Random::Seed(42);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = sk::Random::Int(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        sawLo |= v == 1;
        sawHi |= v == 3;
    }
    EXPECT_TRUE(sawLo && sawHi);
    sk::Random::Seed(7);
    const int a = sk::Random::Int(0, 1000000);
    sk::Random::Seed(7);
    EXPECT_EQ(sk::Random::Int(0, 1000000), a);
}

}  // namespace
