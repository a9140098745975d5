#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "OffscreenGl.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/SpriteBillboards.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

using sk::Color;
using sk::RenderQuality;
using sk::Vector3;

// A box casting its shadow on the ground, a stand of supporters behind it, a far figure with a
// coarse mesh, and a thin UI bar along the bottom edge: what each knob changes can be seen.
class RenderQualityTest : public OffscreenGl {
  protected:
    void SetUp() override {
        OffscreenGl::SetUp();
        if (IsSkipped()) return;
        auto& camObj = world.Create("Camera");
        camObj.transform().SetPosition({0.f, 1.5f, -6.f});
        camObj.transform().LookAt({0.f, 1.f, 0.f});
        camera = &camObj.AddComponent<sk::Camera>();
        camera->backgroundColor = kSky;
        auto& sun = world.Create("Sun");
        sun.transform().SetEulerAngles({50.f, 200.f, 0.f});
        sun.AddComponent<sk::Light>();
        sunDir = sun.GetComponent<sk::Light>()->direction();

        auto& box = world.Create("Box");
        box.transform().SetPosition(kBox);
        box.AddComponent<sk::MeshRenderer>(
            sk::Mesh::Box(Vector3(1.f)),
            std::make_shared<sk::Material>("red", Color{0.85f, 0.1f, 0.1f, 1.f}));
        auto& ground = world.Create("Ground");
        ground
            .AddComponent<sk::MeshRenderer>(
                sk::Mesh::Plane(20.f, 20.f),
                std::make_shared<sk::Material>("grass", Color{0.2f, 0.55f, 0.2f, 1.f}))
            .castShadows = false;

        auto& fans = world.Create("Stand").AddComponent<sk::SpriteBillboards>();
        for (int i = 0; i < kSupporters; ++i) {
            sk::SpriteBillboards::Instance s;
            s.position = {-8.f + (i % 80) * 0.2f, 0.2f + (i / 80) * 0.3f, 9.f + (i / 80) * 0.2f};
            s.size = {0.18f, 0.3f};
            s.color = {0.9f, 0.9f, 0.1f, 1.f};
            fans.Add(s);
        }

        auto& figure = world.Create("Figure");
        figure.transform().SetPosition({3.f, 0.5f, 6.f});
        auto& r = figure.AddComponent<sk::MeshRenderer>(
            sk::Mesh::Sphere(0.5f, 48, 32),
            std::make_shared<sk::Material>("shirt", Color{0.1f, 0.2f, 0.9f, 1.f}));
        // The figure is about 13 m away: the fine mesh at 1.
        r.coarserMeshes = {{sk::Mesh::Sphere(0.5f, 8, 6), 40.f}};

        sk::Canvas& canvas = sk::CreateCanvas(world, "Canvas");
        sk::RectTransform& bar = sk::AddUiChild(canvas.gameObject(), "Bar");
        bar.anchorMin = {0.f, 0.f};
        bar.anchorMax = {1.f, 0.f};
        bar.pivot = {0.5f, 0.f};
        bar.sizeDelta = {0.f, 2.f};  // one window pixel: blurred away if drawn scaled
        bar.gameObject().AddComponent<sk::Image>().color = kBar;
    }
    void TearDown() override {
        RenderQuality::SetCurrent(RenderQuality::For(RenderQuality::Level::High));
        OffscreenGl::TearDown();
    }
    Color PixelAt(const sk::Texture& image, const Vector3& at) const {
        const Vector3 s = camera->WorldToScreenPoint(at);
        return image.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Shade under the box's shadow against open ground: well under 1 where a shadow falls.
    float ShadowRatio(const sk::Texture& frame) const {
        const Vector3 shaded = kBox + sunDir * (kBox.y / -sunDir.y);
        return Luma(PixelAt(frame, shaded)) / Luma(PixelAt(frame, {-2.5f, 0.f, -2.5f}));
    }

    static constexpr Color kSky{0.2f, 0.3f, 0.6f, 1.f};
    static constexpr Color kBar{1.f, 0.f, 1.f, 1.f};
    static constexpr Vector3 kBox{1.2f, 1.f, 0.f};
    static constexpr int kSupporters = 800;
    sk::Camera* camera = nullptr;
    Vector3 sunDir{0.f};
};

// Each knob, turned alone from the high level, changes what it is meant to and leaves the
// rest of the picture where it was; every level draws every supporter.
TEST_F(RenderQualityTest, EachKnobChangesItsOwnPartOfTheFrame) {
    Frame("");  // the high level's numbers to compare with
    const size_t fullTriangles = renderer_->sceneStats().triangles;
    ASSERT_EQ(renderer_->sceneStats().billboards, static_cast<size_t>(kSupporters));

    struct Case {
        const char* name;
        RenderQuality quality;
        bool shadow;        // the box's shadow shows
        bool coarseFigure;  // the figure's low-detail mesh is drawn
        int mapTexels;      // a side of the shadow map held after the frame (none: 0)
    };
    const RenderQuality high = RenderQuality::For(RenderQuality::Level::High);
    RenderQuality small = high, noShadow = high, lowShadow = high, oneTap = high, nearLod = high;
    small.sceneScale = 0.5f;
    noShadow.shadowMapSize = 0;
    lowShadow.shadowMapSize = 256;
    oneTap.shadowTaps = 1;
    nearLod.lodDistanceScale = 0.2f;
    const Case cases[] = {
        {"quality_high", high, true, false, 1024},
        {"quality_scene_half_size", small, true, false, 1024},
        {"quality_no_shadows", noShadow, false, false, 0},
        {"quality_small_shadow_map", lowShadow, true, false, 256},
        {"quality_one_shadow_tap", oneTap, true, false, 1024},
        {"quality_near_lod", nearLod, true, true, 1024},
        // The figure, 13 m away, keeps its fine mesh to 20 m at medium, to 10 m at low.
        {"quality_medium", RenderQuality::For(RenderQuality::Level::Medium), true, false, 512},
        {"quality_low", RenderQuality::For(RenderQuality::Level::Low), false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderQuality::SetCurrent(c.quality);
        auto frame = Frame(c.name);
        ASSERT_EQ(frame->width(), kWidth);
        if (c.shadow)
            EXPECT_LT(ShadowRatio(*frame), 0.75f);
        else
            EXPECT_NEAR(ShadowRatio(*frame), 1.f, 0.05f);
        EXPECT_EQ(renderer_->sceneStats().billboards, static_cast<size_t>(kSupporters));
        // A level without shadows holds no map, whatever one came before it.
        EXPECT_EQ(renderer_->sceneStats().shadowMapTexels, c.mapTexels);
        if (c.coarseFigure)
            EXPECT_LT(renderer_->sceneStats().triangles, fullTriangles);
        else
            EXPECT_EQ(renderer_->sceneStats().triangles, fullTriangles);
        // The 3D view fills the window at every size: the box, the sky in the top corner,
        // and the supporters both left and right of the middle.
        const Color box = PixelAt(*frame, kBox + Vector3(0.f, 0.2f, -0.5f));
        EXPECT_GT(box.r, 2.f * box.g);
        EXPECT_NEAR(frame->GetPixel(kWidth - 3, kHeight - 3).b, kSky.b, 0.03f);
        // The UI is drawn over the stretched view at the window's own size.
        const Color bar = frame->GetPixel(kWidth / 2, 0);
        EXPECT_GT(bar.r, 0.9f);
        EXPECT_GT(bar.b, 0.9f);
        EXPECT_LT(bar.g, 0.1f);
    }
}

// A view drawn at half size and stretched to the window keeps its edges crisp: across the
// box's side the colour changes in one step between two window pixels, where a linear stretch
// ramps it over a whole texel (two steps of about half the change each).
TEST_F(RenderQualityTest, AStretchedViewKeepsItsEdgesCrisp) {
    RenderQuality half = RenderQuality::For(RenderQuality::Level::High);
    half.sceneScale = 0.5f;
    RenderQuality::SetCurrent(half);
    auto frame = Frame("quality_stretched_edge");
    const Vector3 middle = camera->WorldToScreenPoint(kBox);
    const int y = static_cast<int>(middle.y);
    const auto green = [&](int x) { return frame->GetPixel(x, y).g; };
    // The largest one-pixel step right of the box's middle is its side (red box, green ground).
    int edge = static_cast<int>(middle.x);
    for (int x = edge; x < kWidth - 5; ++x)
        if (std::abs(green(x + 1) - green(x)) > std::abs(green(edge + 1) - green(edge))) edge = x;
    const float whole = std::abs(green(edge + 4) - green(edge - 3));
    ASSERT_GT(whole, 0.15f) << "no edge found at x " << edge;
    EXPECT_GT(std::abs(green(edge + 1) - green(edge)), 0.8f * whole) << "edge at x " << edge;
}

TEST(QualityLevelNames, ReadBackWhatTheyWrite) {
    using Level = RenderQuality::Level;
    for (const Level level : {Level::Low, Level::Medium, Level::High})
        EXPECT_EQ(sk::ParseQualityLevel(sk::QualityLevelName(level)), level);
    for (const char* word : {"", "HIGH", "ultra", "hig", "high "})
        EXPECT_FALSE(sk::ParseQualityLevel(word).has_value()) << '"' << word << '"';
}

}  // namespace
