#include <gtest/gtest.h>

#include "UiFixture.hpp"

namespace {

using sk::Rect;
using sk::Vector2;

class LayoutTest : public uitest::UiTest {};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(LayoutTest, AnchorsPivotAndOffsetsGiveUnityRects) {
    // Bottom-right corner, pivot on its own bottom-right, 20 in from the right, 30 up.
    sk::RectTransform& corner = sk::AddUiChild(canvas.gameObject(), "Corner");
    corner.anchorMin = corner.anchorMax = corner.pivot = {1.f, 0.f};
    corner.anchoredPosition = {-20.f, 30.f};
    corner.sizeDelta = {200.f, 80.f};
    EXPECT_EQ(corner.canvasRect(), (Rect{1060.f, 30.f, 200.f, 80.f}));
    EXPECT_EQ(corner.rect(), (Rect{-200.f, 0.f, 200.f, 80.f}));

    // A child stretched over its parent with a 10-unit inset, scaled by its parent.
    sk::RectTransform& inset = sk::AddUiChild(corner.gameObject(), "Inset");
    inset.SetStretch({10.f, 10.f}, {-10.f, -10.f});
    EXPECT_EQ(inset.canvasRect(), (Rect{1070.f, 40.f, 180.f, 60.f}));
    corner.transform().SetLocalScale({0.5f, 0.5f, 1.f});  // about the pivot (1260, 30)
    EXPECT_EQ(corner.canvasRect(), (Rect{1160.f, 30.f, 100.f, 40.f}));
    EXPECT_EQ(inset.canvasRect(), (Rect{1165.f, 35.f, 90.f, 30.f}));

    // Horizontal stretch with a fixed height, centred vertically at the top.
    sk::RectTransform& bar = sk::AddUiChild(canvas.gameObject(), "Bar");
    bar.anchorMin = {0.f, 1.f};
    bar.anchorMax = {1.f, 1.f};
    bar.pivot = {0.5f, 1.f};
    bar.sizeDelta = {-100.f, 60.f};
    EXPECT_EQ(bar.canvasRect(), (Rect{50.f, 660.f, 1180.f, 60.f}));

    // The canvas object itself covers the reference area whatever its fields say.
    canvas.GetComponent<sk::RectTransform>()->sizeDelta = {3.f, 3.f};
    EXPECT_EQ(canvas.GetComponent<sk::RectTransform>()->canvasRect(),
              (Rect{0.f, 0.f, 1280.f, 720.f}));
}

TEST_F(LayoutTest, ButtonCentreLandsOnTheExpectedPixelAtEveryScreenShape) {
    sk::Button& button = MakeButton(canvas.gameObject(), "Corner", {0.f, 0.f});
    sk::RectTransform& rt = *button.GetComponent<sk::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {1.f, 0.f};
    rt.anchoredPosition = {-20.f, 30.f};
    rt.sizeDelta = {200.f, 80.f};  // centre at canvas (1160, 70)

    struct Case {
        int width, height;
        Vector2 centrePx;
    };
    const Case cases[] = {
        {1280, 720, {1160.f, 70.f}},
        {1920, 1080, {1740.f, 105.f}},       // same aspect, scale 1.5
        {1000, 1000, {906.25f, 273.4375f}},  // bars above and below: scale 0.78125, y + 218.75
        {2560, 720, {1800.f, 70.f}},         // bars left and right: scale 1, x + 640
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        sk::Screen::width = c.width;
        sk::Screen::height = c.height;
        const Vector2 centre = Px(rt.canvasRect().center());
        ExpectNear(centre, c.centrePx);
        ExpectNear(canvas.scaler().ScreenToCanvas(c.centrePx), {1160.f, 70.f});
        // The pointer reaches the button at that pixel, and not just outside its rect.
        log.clear();
        Tap(c.centrePx);
        Tap(Px({1055.f, 70.f}));
        EXPECT_EQ(log, (std::vector<std::string>{"Corner.onClick"}));
    }
}

}  // namespace

namespace {

// A panel as the screens make one: a full-screen dim holding a card, a group stretched over the
// canvas with a corner control in it, and an inset frame. On a screen of another shape the dim
// (and the group) reach over the bars; the card, the corner control and the frame keep their
// places in the reference area, so nothing is stretched.
TEST_F(LayoutTest, FullScreenElementsCoverTheBarsAndEverythingElseKeepsItsPlace) {
    sk::RectTransform& dim = sk::AddUiChild(canvas.gameObject(), "Dim");
    dim.SetStretch();
    dim.gameObject().AddComponent<sk::Image>();
    sk::RectTransform& card = Box(dim.gameObject(), "Card", {440.f, 160.f}, {400.f, 400.f});
    sk::RectTransform& group = sk::AddUiChild(canvas.gameObject(), "Group");
    group.SetStretch();
    sk::RectTransform& inner = sk::AddUiChild(group.gameObject(), "Inner");
    inner.SetStretch();
    sk::Button& corner = MakeButton(inner.gameObject(), "Corner", {20.f, 20.f}, {100.f, 50.f});
    sk::RectTransform& frame = sk::AddUiChild(canvas.gameObject(), "Frame");
    frame.SetStretch({10.f, 10.f}, {-10.f, -10.f});

    struct Case {
        int width, height;
        Rect dimPx;      // the whole screen
        Vector2 cardPx;  // the card's bottom-left pixel: where the area puts it
        Vector2 barPx;   // a pixel in a bar, or in the area where there is none
    };
    const Case cases[] = {
        {1280, 720, {0.f, 0.f, 1280.f, 720.f}, {440.f, 160.f}, {5.f, 5.f}},
        {1920, 1080, {0.f, 0.f, 1920.f, 1080.f}, {660.f, 240.f}, {5.f, 5.f}},
        {1024, 768, {0.f, 0.f, 1024.f, 768.f}, {352.f, 224.f}, {512.f, 40.f}},  // bars above, below
        {2560, 1080, {0.f, 0.f, 2560.f, 1080.f}, {980.f, 240.f}, {100.f, 540.f}},  // at the sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        sk::Screen::width = c.width;
        sk::Screen::height = c.height;
        const sk::CanvasScaler s = canvas.scaler();
        const auto px = [&](const Rect& r) {
            const Vector2 lo = s.CanvasToScreen(r.min()), hi = s.CanvasToScreen(r.max());
            return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        };
        const Rect d = px(dim.canvasRect());
        EXPECT_NEAR(d.x, c.dimPx.x, 1e-3f);
        EXPECT_NEAR(d.y, c.dimPx.y, 1e-3f);
        EXPECT_NEAR(d.width, c.dimPx.width, 1e-3f);
        EXPECT_NEAR(d.height, c.dimPx.height, 1e-3f);
        ExpectNear(px(card.canvasRect()).min(), c.cardPx);
        EXPECT_NEAR(card.canvasRect().width, 400.f, 1e-3f) << "the card keeps its size";
        EXPECT_EQ(frame.canvasRect(), (Rect{10.f, 10.f, 1260.f, 700.f})) << "an inset frame";
        ExpectNear(corner.GetComponent<sk::RectTransform>()->canvasRect().min(), {20.f, 20.f});
        // The dim takes the pointer over the bars too, so nothing behind it is reached there.
        EXPECT_NE(world.GetSystem<sk::EventSystem>().Raycast(c.barPx), nullptr);
    }
}

}  // namespace
