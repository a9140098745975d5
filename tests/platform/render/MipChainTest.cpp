#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/MipChain.hpp"

namespace {

std::vector<uint8_t> Grey(const std::vector<uint8_t>& values) {
    std::vector<uint8_t> rgba;
    for (uint8_t v : values) rgba.insert(rgba.end(), {v, v, v, 255});
    return rgba;
}

std::vector<uint8_t> GreyOf(const sk::MipLevel& level) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < level.rgba.size(); i += 4) out.push_back(level.rgba[i]);
    return out;
}

TEST(MipChain, EachLevelAveragesThePixelsItCoversAtTheSizeOpenGlGivesIt) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<uint8_t> pixels;  // grey values, bottom row first
        int outWidth, outHeight;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"a 2x2 block becomes its mean", 2, 2, {0, 100, 200, 100}, 1, 1, {100}},
        {"a checker turns flat grey", 4, 2, {0, 255, 0, 255, 255, 0, 255, 0}, 2, 1, {128, 128}},
        // An odd side rounds down, and its last pixel joins the last span, not dropped.
        {"an odd row keeps its last pixel", 3, 1, {0, 0, 255}, 1, 1, {85}},
        {"five columns in two", 5, 2, {10, 10, 40, 40, 40, 10, 10, 40, 40, 40}, 2, 1, {10, 40}},
        {"a column halves only its height", 1, 4, {0, 20, 100, 200}, 1, 2, {10, 150}},
        {"one pixel stays one pixel", 1, 1, {77}, 1, 1, {77}},
    };
    for (const Case& c : cases) {
        const sk::MipLevel level = sk::HalveRgba(Grey(c.pixels), c.width, c.height);
        EXPECT_EQ(level.width, c.outWidth) << c.what;
        EXPECT_EQ(level.height, c.outHeight) << c.what;
        EXPECT_EQ(GreyOf(level), c.expected) << c.what;
    }
}

TEST(MipChain, ChannelsAreAveragedApartAndAlphaWithThem) {
    // A red opaque pixel, a blue clear one, two green half-clear ones.
    const std::vector<uint8_t> rgba = {255, 0,   0, 255, 0, 0,   255, 0,
                                       0,   255, 0, 128, 0, 255, 0,   128};
    const sk::MipLevel level = sk::HalveRgba(rgba, 2, 2);
    EXPECT_EQ(level.rgba, (std::vector<uint8_t>{64, 128, 64, 128}));
}

}  // namespace
