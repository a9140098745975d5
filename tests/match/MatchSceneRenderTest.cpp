#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/FramePixels.hpp"
#include "match/HudIO.hpp"
#include "match/MatchSceneFixture.hpp"
#include "mechanics/BallScript.hpp"
#include "mechanics/GoalKeeperController.hpp"
#include "mechanics/ShooterController.hpp"
#include "platform/animation/HumanoidRig.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/OffscreenGl.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Screenshot.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"

namespace {

using frame_pixels::At;
using frame_pixels::Difference;
using frame_pixels::Share;
using sk::Color;
using sk::Vector2;
using sk::Vector3;

// A screen rectangle in pixels, bottom-left origin like the frame's rows.
struct Box {
    Vector2 min, max;
    Vector2 centre() const { return (min + max) * 0.5f; }
};

// The real match scene with its HUD, drawn through the game's renderer on
// SDL's offscreen driver at 1280 x 720 while the bot plays a whole match.
// The world steps headless between the few frames that are drawn.
class MatchSceneRender : public MatchSceneTest {
  protected:
    void SetUp() override {
        std::string error;
        if (!screen_.Open(1280, 720, error)) GTEST_SKIP() << "no OpenGL context: " << error;
        drawn = true;
    }
    void TearDown() override {
        screen_.Close();
        MatchSceneTest::TearDown();
    }
    // Draws the world as it stands; with a name, also written to <name>.png.
    std::unique_ptr<sk::Texture> Frame(const std::string& name = {}) {
        return screen_.Frame(*world, name);
    }
    // The same moment drawn once more with `panel` hidden: what lies behind it.
    std::unique_ptr<sk::Texture> FrameWithout(sk::GameObject& panel) {
        panel.SetActive(false);
        auto bare = Frame();
        panel.SetActive(true);
        return bare;
    }

    HudIO& Hud() { return *director->hudIO; }
    sk::GameObject& Ui(std::string_view path) {
        sk::GameObject* o = world->Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : Hud().gameObject();
    }
    // Where a HUD element's rect is on the screen.
    static Box ScreenBox(const sk::GameObject& o) {
        const sk::Rect r = o.GetComponent<sk::RectTransform>()->canvasRect();
        const sk::Canvas& canvas = *o.GetComponentInParent<sk::Canvas>();
        return {sk::UiDriver::CanvasToScreen(canvas, r.min()),
                sk::UiDriver::CanvasToScreen(canvas, r.max())};
    }
    static Color ColourOf(const sk::GameObject& o) { return o.GetComponent<sk::Image>()->color; }

    // Over `area` the frame shows the bare frame behind the full-screen dim
    // of a panel: its colour blended by its alpha, nothing else.
    static void ExpectDimmed(const sk::Texture& with, const sk::Texture& bare, const Color& dim,
                             const Box& area) {
        float lit = 0.f;
        int samples = 0;
        const float blended =
            Share(with, static_cast<int>(area.min.x), static_cast<int>(area.min.y),
                  static_cast<int>(area.max.x), static_cast<int>(area.max.y), [&](int x, int y) {
                      const Color b = bare.GetPixel(x, y);
                      lit += (b.r + b.g + b.b) / 3.f;
                      ++samples;
                      return Difference(with.GetPixel(x, y), Over(dim, b)) < 0.04f;
                  });
        ASSERT_GT(samples, 0);
        EXPECT_GT(blended, 0.95f);
        // Blending over black would prove nothing.
        EXPECT_GT(lit / samples, 0.08f) << "the picture behind the panel is black";
    }
    static Color Over(const Color& top, const Color& under) {
        return {top.r * top.a + under.r * (1.f - top.a), top.g * top.a + under.g * (1.f - top.a),
                top.b * top.a + under.b * (1.f - top.a), 1.f};
    }
    // Pixels of the rect near `ink` that are not so behind the panel: text
    // drawn in that colour, not a white shirt or net of the picture.
    static int Inked(const sk::Texture& with, const sk::Texture& bare, const Box& box,
                     const Color& ink) {
        int n = 0;
        for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y)
            for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x)
                n += Difference(with.GetPixel(x, y), ink) < 0.12f &&
                     Difference(bare.GetPixel(x, y), ink) >= 0.12f;
        return n;
    }
    // The face colour of a button, beside its caption.
    static void ExpectFace(const sk::Texture& frame, const sk::GameObject& button) {
        const Box box = ScreenBox(button);
        const Vector2 beside{box.min.x + 14.f, box.centre().y};
        const Color got = At(frame, beside), want = ColourOf(button);
        EXPECT_LT(Difference(got, want), 0.08f)
            << button.name << ": " << got.r << " " << got.g << " " << got.b;
    }

    // Whether a footballer stands between the camera and the ball: the
    // screen box round his joints, widened by enough for limbs, head and the
    // ball itself, holds the ball's point.
    static bool FigureCovers(const sk::Camera& camera, const Vector3& ball) {
        const Vector3 b = camera.WorldToScreenPoint(ball);
        std::vector<const sk::GameObject*> figures;
        for (const auto* s : sk::FindObjectsOfType<ShooterController>())
            figures.push_back(&s->gameObject());
        for (const auto* k : sk::FindObjectsOfType<GoalKeeperController>())
            figures.push_back(&k->gameObject());
        // Pixels per metre at one metre from the camera.
        const float scale =
            sk::Screen::height / (2.f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
        for (const sk::GameObject* f : figures) {
            Vector2 lo{1e9f}, hi{-1e9f};
            float depth = 1e9f;
            for (const sk::Transform* j : sk::HumanoidRig::Find(f->transform()).joints) {
                if (!j) continue;
                const Vector3 s = camera.WorldToScreenPoint(j->position());
                lo = glm::min(lo, Vector2{s.x, s.y});
                hi = glm::max(hi, Vector2{s.x, s.y});
                depth = std::min(depth, s.z);
            }
            if (depth <= 0.1f || depth >= b.z) continue;  // behind the camera or the ball
            const float pad = 0.45f * scale / depth;
            if (b.x > lo.x - pad && b.x < hi.x + pad && b.y > lo.y - pad && b.y < hi.y + pad)
                return true;
        }
        return false;
    }

    OffscreenScreen screen_;
};

TEST_F(MatchSceneRender, LineUpBallInFlightAndEndPanel) {
    OpenWorld();
    // The rating prompt was answered in an earlier session, so nothing covers the end panel
    // (the prompt over it has a picture of its own in the menu's render tests).
    gm->isRated = true;
    // Held off until the line-up is drawn: the bot presses START the moment it shows.
    bot->SetEnabled(false);
    StartMatch(20, 7, 4);
    HudIO& hud = Hud();
    ASSERT_TRUE(hud.matchAwake && hud.matchAwake->activeInHierarchy());
    for (int i = 0; i < 60; ++i) world->Step(kFrame);  // a second of the fly-in behind it

    {
        SCOPED_TRACE("line-up");
        auto lineUp = Frame("match_lineup");
        auto bare = FrameWithout(*hud.matchAwake);
        const Color dim = ColourOf(*hud.matchAwake);
        // The dim over the screen's left edge, where the card leaves a margin.
        ExpectDimmed(*lineUp, *bare, dim,
                     {{4.f, 60.f}, {ScreenBox(Ui("HUD/MatchAwake/Card")).min.x - 4.f, 660.f}});
        // The card's plate beside the title, over the dimmed picture.
        const sk::GameObject& card = Ui("HUD/MatchAwake/Card");
        const Box c = ScreenBox(card);
        for (float x : {c.min.x + 40.f, c.max.x - 40.f}) {
            const Vector2 p{x, c.max.y - 34.f};
            const Color want = Over(ColourOf(card), Over(dim, At(*bare, p)));
            EXPECT_LT(Difference(At(*lineUp, p), want), 0.05f) << "card at " << x;
        }
        ExpectFace(*lineUp, hud.matchAwakeButton->gameObject());
        // Both line-ups and both team names are written, in white on the card.
        for (const char* path :
             {"HUD/MatchAwake/Team1/Row1/Name", "HUD/MatchAwake/Team2/Row1/Name",
              "HUD/MatchAwake/Team1/Row10/Name", "HUD/MatchAwake/Team2/Row10/Name",
              "HUD/MatchAwake/Team1Header/Name", "HUD/MatchAwake/Team2Header/Name"})
            EXPECT_GT(Inked(*lineUp, *bare, ScreenBox(Ui(path)), Color::White()), 30) << path;
    }

    bot->SetEnabled(true);
    // The first kick whose ball, on its way to the goal, no footballer hides.
    BallScript* ball = nullptr;
    const bool flying = RunUntil(
        [&] {
            ball = director->currentBall();
            if (!ball || !ball->shooted) return false;
            const Vector3 at = ball->transform().position();
            const float run = glm::distance(at, director->penaltySpot->transform().position());
            const sk::Camera* camera = world->GetSystem<sk::RenderSystem>().ActiveCamera();
            return run > 3.f && run < 9.f && camera && !FigureCovers(*camera, at);
        },
        60 * 60 * 2);
    ASSERT_TRUE(flying) << "no ball in sight in flight in two minutes";
    {
        SCOPED_TRACE("kick");
        auto kick = Frame("match_kick");
        const sk::Camera* camera = world->GetSystem<sk::RenderSystem>().ActiveCamera();
        ASSERT_NE(camera, nullptr);
        const Vector3 s = camera->WorldToScreenPoint(ball->transform().position());
        ASSERT_GT(s.z, 0.f) << "ball behind the camera";
        ASSERT_TRUE(s.x >= 0.f && s.x < sk::Screen::width && s.y >= 0.f && s.y < sk::Screen::height)
            << "ball off screen at " << s.x << ", " << s.y;
        // The ball is drawn where the camera sees it: hiding it changes that pixel.
        std::vector<sk::MeshRenderer*> hidden;
        for (sk::MeshRenderer* r : ball->gameObject().GetComponentsInChildren<sk::MeshRenderer>())
            if (r->enabled()) {
                r->SetEnabled(false);
                hidden.push_back(r);
            }
        auto noBall = Frame();
        for (sk::MeshRenderer* r : hidden) r->SetEnabled(true);
        float change = 0.f;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Vector2 p{s.x + dx, s.y + dy};
                change = std::max(change, Difference(At(*kick, p), At(*noBall, p)));
            }
        EXPECT_GT(change, 0.15f) << "at " << s.x << ", " << s.y;
        // The score bug stays over the kick: its board in the accent colour,
        // above the score digits.
        const sk::GameObject& board = Ui("HUD/Scores/Bug/Board");
        const Box b = ScreenBox(board);
        const Color face = At(*kick, {b.centre().x, b.max.y - 4.f});
        EXPECT_LT(Difference(face, ColourOf(board)), 0.08f)
            << face.r << " " << face.g << " " << face.b;
    }

    ASSERT_TRUE(PlayToTheEnd()) << "after " << bot->kicks().size() << " kicks";
    ASSERT_TRUE(hud.matchEnd && hud.matchEnd->activeInHierarchy());
    {
        SCOPED_TRACE("end panel");
        auto end = Frame("match_end_panel");
        auto bare = FrameWithout(*hud.matchEnd);
        const Box card = ScreenBox(Ui("HUD/MatchEnd/Card"));
        // Left of the card, between the score bug and the subtitle line.
        ExpectDimmed(*end, *bare, ColourOf(*hud.matchEnd),
                     {{4.f, 130.f}, {card.min.x - 4.f, 600.f}});
        ExpectFace(*end, hud.nextBut->gameObject());
        ExpectFace(*end, Ui("HUD/MatchEnd/Card/ExitButton"));
        // The result in the accent colour, and the right one.
        EXPECT_EQ(hud.matchEndT->text,
                  director->team1Goals() > director->team2Goals() ? "You Win" : "You Lose");
        EXPECT_GT(Inked(*end, *bare, ScreenBox(hud.matchEndT->gameObject()), hud.matchEndT->color),
                  40);
    }
}

}  // namespace
