#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "OffscreenGl.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FlagPattern.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/TextureLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"

namespace {

using sk::Color;
using sk::Vector2;

bool Near(const Color& a, const Color& b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// A 1280x720 canvas on a 640x360 window: one canvas unit is half a pixel.
class UiRenderTest : public OffscreenGl {
  protected:
    // An element of `size` units with its bottom-left corner at `corner` units.
    sk::RectTransform& Element(sk::GameObject& parent, const char* name, Vector2 corner,
                               Vector2 size) {
        sk::RectTransform& rt = sk::AddUiChild(parent, name);
        rt.anchorMin = rt.anchorMax = {0.f, 0.f};
        rt.pivot = {0.f, 0.f};
        rt.anchoredPosition = corner;
        rt.sizeDelta = size;
        return rt;
    }
    // Screen pixel at canvas point p.
    static Color At(const sk::Texture& frame, Vector2 p) {
        return frame.GetPixel(static_cast<int>(p.x * 0.5f), static_cast<int>(p.y * 0.5f));
    }

    static constexpr Color kPanel{0.1f, 0.15f, 0.35f, 1.f};
};

TEST_F(UiRenderTest, TextFillAndFlagLandWhereTheirRectsSay) {
    sk::Canvas& canvas = sk::CreateCanvas(world, "Canvas");
    sk::GameObject& root = canvas.gameObject();
    sk::GameObject& panel = Element(root, "Panel", {0.f, 0.f}, {1280.f, 720.f}).gameObject();
    panel.AddComponent<sk::Image>().color = kPanel;

    // The label's rect: x 100..700, y 480..640 units.
    sk::GameObject& label = Element(panel, "Label", {100.f, 480.f}, {600.f, 160.f}).gameObject();
    auto& text = label.AddComponent<sk::Text>();
    text.text = "GOAL! Türkiye 2";
    text.fontSize = 96;
    text.bold = true;
    text.alignment = sk::TextAnchor::MiddleCenter;
    text.effect = sk::Text::Effect::Outline;
    text.effectDistance = {3.f, 3.f};

    // Half of a horizontal fill from the left: x 100..500 of 100..900 units.
    sk::GameObject& bar = Element(panel, "Bar", {100.f, 200.f}, {800.f, 100.f}).gameObject();
    auto& fill = bar.AddComponent<sk::Image>();
    fill.color = {0.1f, 0.9f, 0.2f, 1.f};
    fill.type = sk::Image::Type::Filled;
    fill.fillMethod = sk::Image::FillMethod::Horizontal;
    fill.SetFillAmount(0.5f);

    // A three-band flag, top to bottom white, red, black.
    const auto pattern = sk::FlagPattern::Parse(
        nlohmann::json::parse(R"({"kind":"hstripes","colors":["#ffffff","#ff0000","#000000"]})"));
    ASSERT_TRUE(pattern);
    sk::GameObject& flag = Element(panel, "Flag", {1000.f, 400.f}, {240.f, 240.f}).gameObject();
    flag.AddComponent<sk::Image>().sprite =
        world.GetSystem<sk::TextureLibrary>().Add(pattern->MakeTexture(), "flag");

    auto frame = Frame("ui_panel");

    // Letters change pixels inside the label's rect, and nothing outside it.
    int inked = 0;
    for (float x = 100.f; x < 700.f; x += 2.f)
        for (float y = 480.f; y < 640.f; y += 2.f) inked += !Near(At(*frame, {x, y}), kPanel);
    EXPECT_GT(inked, 600);
    for (Vector2 p : {Vector2{60.f, 560.f}, Vector2{740.f, 560.f}, Vector2{400.f, 460.f},
                      Vector2{400.f, 660.f}})
        EXPECT_TRUE(Near(At(*frame, p), kPanel)) << p.x << "," << p.y;

    for (float x : {120.f, 300.f, 480.f})
        EXPECT_TRUE(Near(At(*frame, {x, 250.f}), fill.color)) << x;
    for (float x : {520.f, 700.f, 880.f}) EXPECT_TRUE(Near(At(*frame, {x, 250.f}), kPanel)) << x;

    const Color bands[] = {{1.f, 1.f, 1.f, 1.f}, {1.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 0.f, 1.f}};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(At(*frame, {1120.f, 600.f - 80.f * i}), bands[i], 0.06f)) << "band " << i;
}

// A button's look follows its state: as it is, held down, and not interactable.
TEST_F(UiRenderTest, ButtonsAreTintedByTheirState) {
    sk::Canvas& canvas = sk::CreateCanvas(world, "Canvas");
    sk::GameObject& panel =
        Element(canvas.gameObject(), "Panel", {0.f, 0.f}, {1280.f, 720.f}).gameObject();
    panel.AddComponent<sk::Image>().color = kPanel;
    const char* names[] = {"Normal", "Held", "Off"};
    sk::Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        sk::GameObject& b =
            Element(panel, names[i], {100.f + 400.f * i, 300.f}, {300.f, 120.f}).gameObject();
        b.AddComponent<sk::Image>();
        buttons[i] = &b.AddComponent<sk::Button>();
    }
    buttons[2]->interactable = false;
    sk::UiDriver driver(world);
    ASSERT_TRUE(driver.Press("Canvas/Panel/Held"));
    for (int i = 0; i < 3; ++i) world.Step(1.f / 60.f);

    auto frame = Frame("ui_buttons");
    const sk::ColorBlock looks;
    const Color grey = looks.pressedColor;
    const float a = looks.disabledColor.a;
    const Color faded{kPanel.r + (looks.disabledColor.r - kPanel.r) * a,
                      kPanel.g + (looks.disabledColor.g - kPanel.g) * a,
                      kPanel.b + (looks.disabledColor.b - kPanel.b) * a, 1.f};
    EXPECT_TRUE(Near(At(*frame, {250.f, 360.f}), looks.normalColor));
    EXPECT_TRUE(Near(At(*frame, {650.f, 360.f}), grey));
    EXPECT_TRUE(Near(At(*frame, {1050.f, 360.f}), faded));
    driver.Release();
}

// Nine-slice panels: fixed corners and rim, the middle stretched. A white middle is drawn
// without reading the texture, a grey one is not; either way the rim and the see-through
// corners stay the sprite's.
TEST_F(UiRenderTest, SlicedPanelsKeepTheirCornersRimAndMiddle) {
    const Color red{1.f, 0.f, 0.f, 1.f}, grey{0.5f, 0.5f, 0.5f, 1.f}, tint{0.2f, 0.9f, 0.4f, 1.f};
    const auto times = [](const Color& a, const Color& b) {
        return Color{a.r * b.r, a.g * b.g, a.b * b.b, 1.f};
    };
    sk::Canvas& canvas = sk::CreateCanvas(world, "Canvas");
    sk::GameObject& back =
        Element(canvas.gameObject(), "Back", {0.f, 0.f}, {1280.f, 720.f}).gameObject();
    back.AddComponent<sk::Image>().color = kPanel;
    // Two panels, x 100..600 and 700..1200, y 200..520 units; the border is 8 units (4 pixels).
    const Color middles[] = {Color::White(), grey};
    for (int k = 0; k < 2; ++k) {
        // 32x32 sprite, 8-pixel border: clear corners, a rim red in its outer half and white in
        // its inner half, then the middle.
        auto texture = std::make_shared<sk::Texture>(32, 32, middles[k]);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int inX = std::min(x, 31 - x), inY = std::min(y, 31 - y);
                if (inX < 8 && inY < 8)
                    texture->SetPixel(x, y, Color::Clear());
                else if (std::min(inX, inY) < 4)
                    texture->SetPixel(x, y, red);
                else if (std::min(inX, inY) < 8)
                    texture->SetPixel(x, y, Color::White());
            }
        texture->mipmaps = false;
        texture->wrap = sk::Texture::Wrap::Clamp;
        sk::Sprite sprite = world.GetSystem<sk::TextureLibrary>().Add(texture);
        sprite.size = {32.f, 32.f};
        sprite.border = {8.f, 8.f, 8.f, 8.f};
        auto& panel =
            Element(back, k == 0 ? "White" : "Grey", {100.f + 600.f * k, 200.f}, {500.f, 320.f})
                .gameObject()
                .AddComponent<sk::Image>();
        panel.sprite = sprite;
        panel.type = sk::Image::Type::Sliced;
        panel.color = tint;
    }

    auto frame = Frame("ui_sliced");
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "white middle" : "grey middle");
        const float x0 = 100.f + 600.f * k, x1 = x0 + 500.f;
        for (const Vector2 p : {Vector2{x0 + 250.f, 360.f}, Vector2{x0 + 100.f, 450.f}})
            EXPECT_TRUE(Near(At(*frame, p), times(middles[k], tint))) << p.x << "," << p.y;
        // The white inner rim and the middle beside it.
        for (const Vector2 p : {Vector2{x0 + 6.f, 360.f}, Vector2{x1 - 6.f, 300.f}})
            EXPECT_TRUE(Near(At(*frame, p), tint)) << p.x << "," << p.y;
        for (const Vector2 p :
             {Vector2{x0 + 1.f, 360.f}, Vector2{x0 + 250.f, 519.f}, Vector2{x1 - 1.f, 250.f}})
            EXPECT_TRUE(Near(At(*frame, p), times(red, tint))) << p.x << "," << p.y;
        for (const Vector2 p : {Vector2{x0 + 3.f, 203.f}, Vector2{x1 - 3.f, 517.f}})
            EXPECT_TRUE(Near(At(*frame, p), kPanel)) << p.x << "," << p.y;
    }
}

// On a 4:3 window the 3D view fills everything and the UI keeps its 16:9
// area, centred with bars above and below.
TEST_F(UiRenderTest, UiKeepsItsAspectWhileTheViewFillsTheWindow) {
    Open(640, 480);
    ASSERT_EQ(sk::Screen::height, 480);
    const Color sky{0.8f, 0.4f, 0.1f, 1.f};
    world.Create("Camera").AddComponent<sk::Camera>().backgroundColor = sky;
    sk::Canvas& canvas = sk::CreateCanvas(world, "Canvas");
    Element(canvas.gameObject(), "Panel", {0.f, 0.f}, {1280.f, 720.f})
        .gameObject()
        .AddComponent<sk::Image>()
        .color = kPanel;

    auto frame = Frame("ui_letterbox");
    // 1280x720 units fit 640x360 pixels, 60 pixels from the bottom.
    for (int y : {2, 55, 425, 477}) EXPECT_TRUE(Near(frame->GetPixel(320, y), sky)) << y;
    for (int y : {65, 240, 415}) EXPECT_TRUE(Near(frame->GetPixel(320, y), kPanel)) << y;
    for (int x : {1, 638}) EXPECT_TRUE(Near(frame->GetPixel(x, 240), kPanel)) << x;
}

// A window of any size (opened so, resized or made full screen: its drawable size is what
// counts): a full-screen dim covers all of it, bars included, and a square control stays square,
// scaled as a whole, centred where it was.
TEST_F(UiRenderTest, AtEveryWindowSizeTheDimCoversItAllAndNothingIsStretched) {
    const Color dim{0.05f, 0.3f, 0.1f, 1.f}, square{0.9f, 0.8f, 0.1f, 1.f};
    struct Case {
        int width, height;
        float scale;  // pixels per canvas unit
    };
    sk::Canvas& canvas = sk::CreateCanvas(world, "Canvas");
    sk::RectTransform& cover = sk::AddUiChild(canvas.gameObject(), "Dim");
    cover.SetStretch();
    cover.gameObject().AddComponent<sk::Image>().color = dim;
    Element(cover.gameObject(), "Square", {590.f, 310.f}, {100.f, 100.f})
        .gameObject()
        .AddComponent<sk::Image>()
        .color = square;
    for (const Case& c : {Case{1280, 720, 1.f}, Case{1920, 1080, 1.5f}, Case{1024, 768, 0.8f},
                          Case{1280, 1024, 1.f}, Case{2560, 1080, 1.5f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Open(c.width, c.height);
        ASSERT_EQ(sk::Screen::width, c.width);
        ASSERT_EQ(sk::Screen::height, c.height);
        auto frame = Frame("");
        for (const auto [x, y] :
             {std::pair{1, 1}, {c.width - 2, 1}, {1, c.height - 2}, {c.width - 2, c.height - 2}})
            EXPECT_TRUE(Near(frame->GetPixel(x, y), dim)) << x << "," << y;
        const int cx = c.width / 2, cy = c.height / 2;
        const int half = static_cast<int>(50.f * c.scale);
        for (const auto [dx, dy] :
             {std::pair{half - 2, 0}, {-half + 2, 0}, {0, half - 2}, {0, -half + 2}})
            EXPECT_TRUE(Near(frame->GetPixel(cx + dx, cy + dy), square)) << dx << "," << dy;
        for (const auto [dx, dy] :
             {std::pair{half + 2, 0}, {-half - 2, 0}, {0, half + 2}, {0, -half - 2}})
            EXPECT_TRUE(Near(frame->GetPixel(cx + dx, cy + dy), dim)) << dx << "," << dy;
    }
}

// A still UI's layer is laid over its footprint only, at every level: that footprint holds
// every pixel the UI colours and stays within a tile or so of its elements, and the picture is
// the one a renderer drawing the UI directly makes.
TEST_F(UiRenderTest, TheKeptLayerIsLaidOnlyRoundTheElements) {
    const Color sky{0.3f, 0.6f, 0.3f, 1.f};
    world.Create("Camera").AddComponent<sk::Camera>().backgroundColor = sky;
    sk::Canvas& canvas = sk::CreateCanvas(world, "Canvas");
    // Pixels 20..120 x 20..60 and 500..620 x 300..340 of the 640x360 window.
    Element(canvas.gameObject(), "Low", {40.f, 40.f}, {200.f, 80.f})
        .gameObject()
        .AddComponent<sk::Image>()
        .color = kPanel;
    auto& label = Element(canvas.gameObject(), "High", {1000.f, 600.f}, {240.f, 80.f})
                      .gameObject()
                      .AddComponent<sk::Text>();
    label.text = "3 - 2";
    label.fontSize = 60;
    label.effect = sk::Text::Effect::Outline;
    label.effectDistance = {2.f, -2.f};
    const long elements = 100 * 40 + 120 * 40;  // pixels of their rects
    for (const auto level : {sk::RenderQuality::Level::High, sk::RenderQuality::Level::Low}) {
        SCOPED_TRACE(sk::QualityLevelName(level));
        sk::RenderQuality::SetCurrent(sk::RenderQuality::For(level));
        renderer_ = std::make_unique<sk::Renderer>();
        for (int frame = 0; frame < 3; ++frame) Frame("");
        auto kept = Frame("");
        ASSERT_EQ(renderer_->uiRedrawnPixels(), 0) << "the UI comes from its layer";
        const auto& footprint = renderer_->uiFootprint();
        long area = 0;
        for (const auto& r : footprint) area += static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0);
        EXPECT_GE(area, 100 * 40) << "the image's pixels at least";
        EXPECT_LE(area, 4 * elements) << "a few tiles round each element, not the window";
        int outside = 0;
        for (int y = 0; y < kept->height(); ++y)
            for (int x = 0; x < kept->width(); ++x) {
                const bool in = std::any_of(footprint.begin(), footprint.end(), [&](auto& r) {
                    return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
                });
                outside += !in && !Near(kept->GetPixel(x, y), sky, 1.5f / 255.f);
            }
        EXPECT_EQ(outside, 0) << "pixels the UI coloured outside its footprint";
        renderer_ = std::make_unique<sk::Renderer>();
        auto direct = Frame("");
        float most = 0.f;
        for (int y = 0; y < kept->height(); ++y)
            for (int x = 0; x < kept->width(); ++x) {
                const Color p = kept->GetPixel(x, y), q = direct->GetPixel(x, y);
                most =
                    std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        // The outline's eight overlapping copies round once each in the layer's eight bits.
        EXPECT_LE(most, 3.5f / 255.f);
    }
    sk::RenderQuality::SetCurrent(sk::RenderQuality::For(sk::RenderQuality::Level::High));
}

}  // namespace

// A UI that stands still is laid over the frame from a layer kept between frames: whatever
// changes on it (a label, a hover colour, an element moved or hidden) must show at once and
// in the frames after, exactly as a renderer that never saw the old UI draws it.
TEST_F(UiRenderTest, WhatChangesOnAStillUiIsRedrawn) {
    struct Case {
        const char* name;
        void (*change)(sk::Text& label, sk::Image& badge);
    };
    const Case cases[] = {
        {"a label's text of the same length", [](sk::Text& t, sk::Image&) { t.text = "34"; }},
        {"a label's text of another length", [](sk::Text& t, sk::Image&) { t.text = "123"; }},
        {"a hover colour",
         [](sk::Text&, sk::Image& b) {
             b.color = {0.9f, 0.4f, 0.1f, 0.7f};
         }},
        {"an element moved",
         [](sk::Text&, sk::Image& b) {
             b.rectTransform()->anchoredPosition = {700.f, 150.f};
         }},
        {"an element hidden", [](sk::Text&, sk::Image& b) { b.gameObject().SetActive(false); }},
    };
    const auto maxDifference = [](const sk::Texture& a, const sk::Texture& b) {
        float most = 0.f;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                most =
                    std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return most;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sk::World scene;
        scene.Create("Camera").AddComponent<sk::Camera>().backgroundColor = {0.3f, 0.6f, 0.3f, 1.f};
        sk::Canvas& canvas = sk::CreateCanvas(scene, "Canvas");
        sk::GameObject& panel =
            Element(canvas.gameObject(), "Panel", {100.f, 100.f}, {1080.f, 520.f}).gameObject();
        panel.AddComponent<sk::Image>().color = {0.05f, 0.07f, 0.1f, 0.8f};
        auto& label = Element(panel, "Label", {200.f, 400.f}, {400.f, 150.f})
                          .gameObject()
                          .AddComponent<sk::Text>();
        label.text = "12";
        label.fontSize = 96;
        label.effect = sk::Text::Effect::Shadow;
        label.effectDistance = {3.f, -3.f};
        auto& badge = Element(panel, "Badge", {300.f, 200.f}, {200.f, 100.f})
                          .gameObject()
                          .AddComponent<sk::Image>();
        badge.color = {0.2f, 0.5f, 0.9f, 0.9f};

        sk::Renderer kept;
        const auto draw = [&](sk::Renderer& renderer) {
            renderer.Render(scene, sk::Screen::width, sk::Screen::height);
            auto image = sk::CaptureFrame(sk::Screen::width, sk::Screen::height);
            window_->Swap();
            return image;
        };
        for (int frame = 0; frame < 3; ++frame) draw(kept);
        const auto before = draw(kept);
        EXPECT_EQ(kept.uiRedrawnPixels(), 0) << "a still UI comes from the layer";
        c.change(label, badge);
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            const auto got = draw(kept);
            sk::Renderer fresh;
            const auto expected = draw(fresh);
            EXPECT_GT(maxDifference(*before, *expected), 0.2f) << "the change shows";
            EXPECT_LE(maxDifference(*got, *expected), 2.5f / 255.f);
        }
    }
}
