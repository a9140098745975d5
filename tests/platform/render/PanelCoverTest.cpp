#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "OffscreenGl.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PanelCover.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/UiRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

using Area = sk::PanelCover::Area;
using sk::Color;
using sk::Vector3;

TEST(PanelCoverTest, ABandTakesItsRowsOutOfEachArea) {
    struct Case {
        const char* name;
        Area band;
        std::vector<Area> expected;
    };
    const std::vector<Area> areas = {{10, 10, 100, 50}, {200, 30, 300, 90}};
    const std::vector<Case> cases = {
        {"no band", {}, areas},
        {"through both",
         {0, 40, 400, 45},
         {{10, 10, 100, 40}, {200, 30, 300, 40}, {10, 45, 100, 50}, {200, 45, 300, 90}}},
        {"the first's bottom", {0, 0, 400, 20}, {{10, 20, 100, 50}, {200, 30, 300, 90}}},
        {"all of the first", {0, 10, 400, 50}, {{200, 50, 300, 90}}},
        {"above both", {0, 90, 400, 99}, areas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Area> got = sk::PanelCover::Without(areas, c.band);
        const auto order = [](const Area& a, const Area& b) {
            return std::tie(a.y0, a.x0) < std::tie(b.y0, b.x0);
        };
        std::sort(got.begin(), got.end(), order);
        std::vector<Area> expected = c.expected;
        std::sort(expected.begin(), expected.end(), order);
        EXPECT_EQ(got, expected);
    }
}

// The rest of the view around masked areas comes in disjoint rectangles that cover every
// open pixel and no masked one, and as few as a panel with its slice taken out needs.
TEST(PanelCoverTest, TheOpenViewIsFewDisjointRectanglesAroundTheAreas) {
    struct Case {
        const char* name;
        std::vector<Area> areas;
        size_t rectangles;
    };
    const std::vector<Case> cases = {
        {"nothing masked", {}, 1},
        {"the whole view", {{0, 0, 64, 48}}, 0},
        {"a panel in the middle", {{8, 6, 56, 42}}, 4},
        // Columns beside it, and above, between and below its two parts: five.
        {"a panel with its slice out", {{8, 6, 56, 20}, {8, 28, 56, 42}}, 5},
        {"against the left edge", {{0, 6, 30, 42}}, 3},
        {"two apart", {{4, 4, 20, 20}, {40, 30, 60, 44}}, 7},
        {"reaching outside", {{-10, -10, 30, 30}}, 2},
    };
    constexpr int kWidth = 64, kHeight = 48;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Area> open = sk::PanelCover::Outside(c.areas, kWidth, kHeight);
        EXPECT_EQ(open.size(), c.rectangles);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto in = [&](const Area& a) {
                    return x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
                };
                const bool masked = std::any_of(c.areas.begin(), c.areas.end(), in);
                const auto times = std::count_if(open.begin(), open.end(), in);
                ASSERT_EQ(times, masked ? 0 : 1) << "pixel " << x << ", " << y;
            }
    }
}

// A ground, a box that moves out from behind a dark, nearly opaque panel into the open, and
// the panel itself, on a 640x360 window.
class PanelCoverRenderTest : public OffscreenGl {
  protected:
    void SetUp() override {
        OffscreenGl::SetUp();
        if (IsSkipped()) return;
        auto& cam = world.Create("Camera");
        cam.transform().SetPosition({0.f, 2.f, -8.f});
        cam.transform().LookAt({0.f, 1.f, 0.f});
        cam.AddComponent<sk::Camera>().backgroundColor = {0.5f, 0.7f, 0.9f, 1.f};
        world.Create("Sun").transform().SetEulerAngles({50.f, 20.f, 0.f});
        world.Find("Sun")->AddComponent<sk::Light>();
        world.Create("Ground").AddComponent<sk::MeshRenderer>(
            sk::Mesh::Plane(30.f, 30.f),
            std::make_shared<sk::Material>("grass", Color{0.2f, 0.6f, 0.2f, 1.f}));
        box = &world.Create("Box");
        box->AddComponent<sk::MeshRenderer>(
            sk::Mesh::Box(Vector3(1.f)),
            std::make_shared<sk::Material>("box", Color{1.f, 0.9f, 0.2f, 1.f}));
        sk::Canvas& canvas = sk::CreateCanvas(world, "Canvas");
        sk::RectTransform& rt = sk::AddUiChild(canvas.gameObject(), "Panel");
        rt.anchorMin = rt.anchorMax = {0.f, 0.f};
        rt.pivot = {0.f, 0.f};
        rt.anchoredPosition = {320.f, 160.f};  // canvas units: pixels 160..480, 80..280
        rt.sizeDelta = {640.f, 400.f};
        panel = &rt.gameObject().AddComponent<sk::Image>();
        panel->color = {0.05f, 0.07f, 0.1f, sk::UiRenderer::kHides};
    }
    void TearDown() override {
        sk::RenderQuality::SetCurrent(sk::RenderQuality::For(sk::RenderQuality::Level::High));
        OffscreenGl::TearDown();
    }
    // The frame a renderer that has not drawn before makes: everything shaded.
    std::unique_ptr<sk::Texture> Fresh() {
        auto keep = std::move(renderer_);
        renderer_ = std::make_unique<sk::Renderer>();
        auto image = Frame("");
        renderer_ = std::move(keep);
        return image;
    }
    struct Difference {
        float outside = 0.f, inside = 0.f;  // largest channel difference
        float insideShare = 0.f;            // of the panel's pixels, those that differ at all
    };
    static constexpr float kExact = 1.5f / 255.f;
    static Difference Compare(const sk::Texture& a, const sk::Texture& b) {
        Difference d;
        int differ = 0, inside = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                const float e =
                    std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)});
                if (x >= 160 && x < 480 && y >= 80 && y < 280) {
                    d.inside = std::max(d.inside, e);
                    differ += e > kExact;
                    ++inside;
                } else {
                    d.outside = std::max(d.outside, e);
                }
            }
        d.insideShare = static_cast<float>(differ) / static_cast<float>(inside);
        return d;
    }

    sk::GameObject* box = nullptr;
    sk::Image* panel = nullptr;
};

// Frame after frame the picture is the one a full draw makes while the box moves out: exact
// wherever the panel does not hide the view; behind it, only where the box was a few frames
// ago, and by no more than what shows through (a tenth).
TEST_F(PanelCoverRenderTest, TheViewLooksAsIfDrawnInFull) {
    for (const auto level : {sk::RenderQuality::Level::High, sk::RenderQuality::Level::Low}) {
        SCOPED_TRACE(level == sk::RenderQuality::Level::High ? "high" : "low");
        sk::RenderQuality::SetCurrent(sk::RenderQuality::For(level));
        renderer_ = std::make_unique<sk::Renderer>();
        panel->gameObject().SetActive(true);
        int masked = 0;
        for (int frame = 0; frame < 24; ++frame) {
            // From the middle (hidden) out past the panel's right edge.
            box->transform().SetPosition({0.25f * static_cast<float>(frame), 1.f, 0.f});
            auto drawn = Frame(frame == 23 ? "panel_cover" : "");
            masked += !renderer_->panelCover().masked().empty();
            if (frame % 6 != 5) continue;
            const Difference d = Compare(*drawn, *Fresh());
            EXPECT_LE(d.outside, kExact) << "frame " << frame;
            EXPECT_LE(d.inside, 1.f - sk::UiRenderer::kHides) << "frame " << frame;
            EXPECT_LT(d.insideShare, 0.1f) << "frame " << frame;
        }
        EXPECT_GE(masked, 20);
        EXPECT_GT(renderer_->panelCover().keptBytes(), 0u);
        // The panel gone, the next frame is the full view at once, and nothing is kept for it.
        panel->gameObject().SetActive(false);
        auto open = Frame("");
        EXPECT_TRUE(renderer_->panelCover().masked().empty());
        EXPECT_EQ(renderer_->panelCover().keptBytes(), 0u);
        const Difference d = Compare(*open, *Fresh());
        EXPECT_LE(std::max(d.outside, d.inside), kExact);
    }
}

// Behind the panels the pass skips whatever its bounds show cannot reach an open pixel, the
// frames the kept slice leaves it out of, even across the seam of two touching panels; what
// reaches past an edge is drawn every frame. Only the box is drawn: the camera pass's
// triangles are its own.
TEST_F(PanelCoverRenderTest, WhatThePanelsWhollyHideIsNotDrawn) {
    struct Case {
        const char* name;
        float x;    // the box's, m: 0 in the panel's middle, 4.1 across its right edge
        bool seam;  // the panel in two halves touching behind the box
        bool hidden;
    };
    const Case cases[] = {
        {"in the middle", 0.f, false, true},
        {"behind the seam of two", 0.f, true, true},
        {"across the right edge", 4.1f, false, false},
    };
    world.Find("Ground")->SetActive(false);
    sk::RectTransform& half = *panel->gameObject().GetComponent<sk::RectTransform>();
    auto& rightObject = sk::AddUiChild(*world.Find("Canvas"), "Right");
    rightObject.anchorMin = rightObject.anchorMax = {0.f, 0.f};
    rightObject.pivot = {0.f, 0.f};
    rightObject.anchoredPosition = {640.f, 160.f};
    rightObject.sizeDelta = {320.f, 400.f};
    rightObject.gameObject().AddComponent<sk::Image>().color = panel->color;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        half.sizeDelta = {c.seam ? 320.f : 640.f, 400.f};
        rightObject.gameObject().SetActive(c.seam);
        box->transform().SetPosition({c.x, 1.f, 0.f});
        renderer_ = std::make_unique<sk::Renderer>();
        for (int warm = 0; warm < 3; ++warm) Frame("");
        constexpr int kFrames = 2 * sk::PanelCover::kSlices;
        int drawn = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            Frame("");
            ASSERT_FALSE(renderer_->panelCover().masked().empty()) << "frame " << frame;
            drawn += renderer_->sceneStats().triangles > 0;
        }
        if (c.hidden) {
            // Only while the slice shaded that frame crosses the box (two or three of eight).
            EXPECT_GT(drawn, 0);
            EXPECT_LE(drawn, 3 * kFrames / 8);
        } else {
            EXPECT_EQ(drawn, kFrames);
        }
    }
}

}  // namespace
