#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "match/FramePixels.hpp"
#include "mechanics/SwipeTrail.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/OffscreenGl.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/training/TrainingHud.hpp"
#include "training/TrainingLobut.hpp"
#include "training/TrainingSceneFixture.hpp"
#include "training/TrainingScreen.hpp"

namespace {

using frame_pixels::Difference;
using frame_pixels::Share;
using sk::Color;

// A screen rectangle in pixels, bottom-left origin like the frame's rows.
struct Box {
    sk::Vector2 min, max;
};

float Luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The real training scene with its HUD at 1280 x 720 through the game's
// renderer on SDL's offscreen driver, the bot playing it; the world steps
// headless between the frames that are drawn.
class TrainingRender : public TrainingSceneTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!screen_.Open(1280, 720, error)) GTEST_SKIP() << "no OpenGL context: " << error;
        drawn = true;
        OpenTraining(7, true);
    }
    void TearDown() override {
        screen_.Close();
        TrainingSceneTest::TearDown();
    }

    std::unique_ptr<sk::Texture> Frame(const std::string& name) {
        return screen_.Frame(*world, name);
    }
    Box ScreenBox(const std::string& path) const {
        const sk::GameObject* o = world->Find(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return {};
        const sk::Rect r = o->GetComponent<sk::RectTransform>()->canvasRect();
        const sk::Canvas& canvas = *o->GetComponentInParent<sk::Canvas>();
        return {sk::UiDriver::CanvasToScreen(canvas, r.min()),
                sk::UiDriver::CanvasToScreen(canvas, r.max())};
    }
    static std::string Path(const std::string& inHud) {
        return std::string(scenes::kTrainingHudRoot) + "/" + inHud;
    }
    static float MeanLuminance(const sk::Texture& frame, const Box& b) {
        float sum = 0.f;
        int n = 0;
        Share(frame, static_cast<int>(b.min.x), static_cast<int>(b.min.y),
              static_cast<int>(b.max.x), static_cast<int>(b.max.y), [&](int x, int y) {
                  sum += Luminance(frame.GetPixel(x, y));
                  ++n;
                  return true;
              });
        return n ? sum / n : 0.f;
    }

    OffscreenScreen screen_;
};

TEST_F(TrainingRender, ATutorialStepAndATargetBeingHit) {
    {
        SCOPED_TRACE("tutorial");
        // "Tap and Hold the screen": the second picture lit, its bar part-filled.
        ASSERT_TRUE(RunUntil([&] { return manager->tutoNum == -3; }, 60 * 10));
        Frames(30);
        auto frame = Frame("training_tutorial");
        // Each step's cover spans the step.
        const auto step = [&](const std::string& below) {
            return ScreenBox(Path(training_ui::kHowToShoot + "/" + below));
        };
        const float mark = MeanLuminance(*frame, step(training_ui::kStepDims[0]));
        const float hold = MeanLuminance(*frame, step(training_ui::kStepDims[1]));
        const float release = MeanLuminance(*frame, step(training_ui::kStepDims[2]));
        EXPECT_GT(hold, 1.6f * mark) << "the step taught stands out";
        EXPECT_GT(hold, 1.6f * release);
        // The filling bar shows yellow at its foot and nothing at its head yet.
        const Box bar = step(training_ui::kStepFills[0]);
        const float h = bar.max.y - bar.min.y;
        const auto yellow = [&](int x, int y) {
            return Difference(frame->GetPixel(x, y), {0.98f, 0.84f, 0.2f, 1.f}) < 0.12f;
        };
        EXPECT_GT(Share(*frame, int(bar.min.x), int(bar.min.y), int(bar.max.x),
                        int(bar.min.y + 0.1f * h), yellow),
                  0.5f);
        EXPECT_LT(Share(*frame, int(bar.min.x), int(bar.max.y - 0.1f * h), int(bar.max.x),
                        int(bar.max.y), yellow),
                  0.1f);
        // The step's words in white on the dark card.
        const Box text = ScreenBox(Path(training_ui::kTutorialText));
        EXPECT_GT(Share(*frame, int(text.min.x), int(text.min.y), int(text.max.x), int(text.max.y),
                        [&](int x, int y) { return Luminance(frame->GetPixel(x, y)) > 0.85f; }),
                  0.02f);
    }
    {
        SCOPED_TRACE("target hit");
        TrainingLobut* first = sk::FindObjectOfType<TrainingLobut>();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(RunUntil([&] { return first->lobutMat->color() == first->green; }, 60 * 60));
        Frames(12);  // the sparks fly
        auto frame = Frame("training_target_hit");
        const sk::Camera& camera = *manager->swipeTrail->shootCam;
        const sk::Vector3 c = camera.WorldToScreenPoint(first->transform().position());
        const sk::Vector3 edge =
            camera.WorldToScreenPoint(first->transform().position() + sk::Vector3{0.5f, 0.f, 0.f});
        const float r = (edge.x - c.x) * 0.9f;
        // The bullseye in green: its outer ring below the centre line.
        const auto green = [&](int x, int y) {
            const Color p = frame->GetPixel(x, y);
            return p.g > 0.6f && p.g > p.r + 0.25f && p.g > p.b + 0.25f;
        };
        EXPECT_GT(
            Share(*frame, int(c.x - r), int(c.y - r), int(c.x + r), int(c.y - 0.75f * r), green),
            0.3f);
        // Sparks round it: bright pixels beyond its rim.
        EXPECT_GT(Share(*frame, int(c.x - 2.5f * r), int(c.y - 2.5f * r), int(c.x + 2.5f * r),
                        int(c.y + 2.5f * r),
                        [&](int x, int y) { return Luminance(frame->GetPixel(x, y)) > 0.8f; }),
                  0.02f);
    }
}

}  // namespace
