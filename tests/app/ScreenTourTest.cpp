#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "app/ScreenTour.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

// A hub-like screen: one canvas with its main panel and a page that opens over it, and a
// second canvas for an overlay. Each row is one frame: what is shown, then what the tour
// must write (its copy of the frame before, which ended a kind) and whether it keeps a copy
// of this frame.
TEST(ScreenTour, PicturesEachKindOnceByItsLastFrameWhenItStayedUp) {
    sk::World world;
    world.GetSystem<sk::EventSystem>();
    sk::Canvas& hub = sk::CreateCanvas(world, "Hub");
    sk::AddUiChild(hub.gameObject(), "Main");
    sk::GameObject& page = sk::AddUiChild(hub.gameObject(), "Page").gameObject();
    sk::Canvas& overlay = sk::CreateCanvas(world, "Overlay", 5);
    sk::AddUiChild(overlay.gameObject(), "Card");

    struct Frame {
        bool page, overlay;
        std::string write;  // file name, empty for none
        bool keep;
    };
    const int settle = app::ScreenTour::kMinFrames;
    std::vector<Frame> frames;
    for (int i = 0; i < settle; ++i) frames.push_back({false, false, "", true});
    frames.push_back({true, false, "01.png", true});  // the main panel stayed up: pictured
    frames.push_back({true, false, "", true});
    frames.push_back({false, false, "", false});  // the page went too soon; the main is done
    for (int i = 0; i < settle; ++i) frames.push_back({false, true, "", true});
    frames.push_back({true, true, "02.png", true});  // main with the overlay: a kind of its own
    for (int i = 1; i < settle; ++i) frames.push_back({true, true, "", true});

    app::ScreenTour tour("tour");
    for (size_t i = 0; i < frames.size(); ++i) {
        page.SetActive(frames[i].page);
        overlay.gameObject().SetActive(frames[i].overlay);
        world.Step(1.f / 60.f);
        const app::ScreenTour::Step step = tour.AfterFrame(world, false);
        const std::string expected =
            frames[i].write.empty() ? ""
                                    : (std::filesystem::path("tour") / frames[i].write).string();
        EXPECT_EQ(step.write.string(), expected) << "frame " << i;
        EXPECT_EQ(step.keep, frames[i].keep) << "frame " << i;
    }
    // The page with the overlay was up long enough when the run ended: its copy is written.
    EXPECT_EQ(tour.Finish(), std::filesystem::path("tour") / "03.png");
}

// A view that ends in a fade through black is pictured by its last frame before the fade; a
// kind that never showed anything but black is still pictured. Each row is one frame.
TEST(ScreenTour, AFadeThroughBlackDoesNotReplaceTheLastPictureOfItsKind) {
    sk::World world;
    world.GetSystem<sk::EventSystem>();
    sk::Canvas& hud = sk::CreateCanvas(world, "HUD");
    sk::GameObject& kick = sk::AddUiChild(hud.gameObject(), "Kick").gameObject();
    struct Frame {
        bool kick, black;
        bool keep;
    };
    const Frame frames[] = {
        {false, true, true},   // the view fades in from black: kept until something shows
        {false, false, true},  // the view itself
        {false, false, true},  // and its last frame before the fade
        {false, true, false},  // the fade: the copy of the view stays
        {false, true, false}, {true, true, true},  // a kind of its own, black so far
        {true, true, true},   {true, true, true},
    };
    app::ScreenTour tour("tour");
    for (size_t i = 0; i < std::size(frames); ++i) {
        kick.SetActive(frames[i].kick);
        world.Step(1.f / 60.f);
        EXPECT_EQ(tour.AfterFrame(world, frames[i].black).keep, frames[i].keep) << "frame " << i;
    }
}

TEST(ScreenTour, ABlackFrameIsOneOfBlackPixelsWhateverTextLiesOnIt) {
    struct Case {
        const char* name;
        sk::Color fill;
        float textShare;  // of the rows, white from the bottom (subtitles, a caption)
        bool black;
    };
    const Case cases[] = {
        {"fade with subtitles", sk::Color::Black(), 0.07f, true},
        {"fade", sk::Color::Black(), 0.f, true},
        {"loading cover", {0.03f, 0.06f, 0.1f, 1.f}, 0.07f, false},
        {"night pitch", {0.05f, 0.12f, 0.05f, 1.f}, 0.f, false},
        {"half the screen lit", sk::Color::Black(), 0.5f, false},
    };
    for (const Case& c : cases) {
        sk::Texture frame(128, 72, c.fill);
        for (int y = 0; y < static_cast<int>(c.textShare * 72.f); ++y)
            for (int x = 0; x < 128; ++x) frame.SetPixel(x, y, sk::Color::White());
        EXPECT_EQ(app::ScreenTour::MostlyBlack(frame), c.black) << c.name;
    }
}

TEST(ScreenTour, AKindNamesTheSceneAndThePanelsShownOnEachCanvas) {
    sk::World world;
    world.GetSystem<sk::EventSystem>();
    world.RegisterScene(1, [](sk::World& w) {
        sk::Canvas& hub = sk::CreateCanvas(w, "Hub");
        sk::AddUiChild(hub.gameObject(), "Main");
        sk::AddUiChild(hub.gameObject(), "Page").gameObject().SetActive(false);
        sk::CreateCanvas(w, "Overlay", 5);
    });
    world.LoadScene(1);
    world.Step(1.f / 60.f);
    EXPECT_EQ(app::ScreenTour::KindOf(world), "scene 1\nHub: Main\nOverlay:");
}

}  // namespace
