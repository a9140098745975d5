#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "UiFixture.hpp"
#include "platform/ui/EscapeControl.hpp"
#include "platform/ui/PointerWording.hpp"
#include "platform/ui/ScreenBuilder.hpp"
#include "platform/ui/ScreenLibrary.hpp"
#include "platform/ui/ScreenLookup.hpp"
#include "platform/ui/ScreenReader.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace {

using sk::Rect;

const char* kTheme = R"({
  "palette": {"white": [1, 1, 1], "plate": [0.1, 0.2, 0.3, 0.8], "go": "#00ff00"},
  "styles": {
    "label": {"type": "label", "bold": true, "color": "white", "fontSize": 20},
    "caption": {"style": "label", "align": "middleCenter"},
    "plate": {"type": "image", "sprite": "box", "imageType": "sliced", "raycast": false}
  }
})";

sk::UiTheme Theme() {
    sk::UiTheme theme;
    theme.sprites = {{"box", [] {
                          sk::Sprite s;
                          s.name = "box";
                          return s;
                      }}};
    std::string error;
    EXPECT_TRUE(sk::ReadTheme(kTheme, "theme.json", theme, error)) << error;
    return theme;
}

// Wraps elements (a JSON array's inside) into a screen file's text.
std::string Screen(const std::string& elements) {
    return R"({"elements": [)" + elements + "]}";
}

TEST(ScreenReader, RefusesABadFileWithOneMessageNamingTheFileAndTheElement) {
    const sk::UiTheme theme = Theme();
    struct Case {
        std::string text;
        std::string message;
    };
    const std::string nested =
        R"({"name": "Scores", "type": "group", "children": [{"name": "Bug", "type": "image",
            "children": [{"name": "Team1Name", "type": "label", %s}]}]})";
    const auto inBug = [&](const std::string& field) {
        std::string s = nested;
        s.replace(s.find("%s"), 2, field);
        return Screen(s);
    };
    const Case cases[] = {
        {inBug(R"("colour": "white")"),
         R"(hud.json: Scores/Bug/Team1Name: unknown field "colour" for a label)"},
        {inBug(R"("color": "plum")"),
         R"(hud.json: Scores/Bug/Team1Name: bad value for "color": unknown colour "plum")"},
        {inBug(R"("color": "plate@1.5")"),
         R"(hud.json: Scores/Bug/Team1Name: bad value for "color": "plate@1.5": the alpha after '@' is a number from 0 to 1)"},
        {inBug(R"("color": [1, 0])"),
         R"(hud.json: Scores/Bug/Team1Name: bad value for "color": expected [r, g, b] or [r, g, b, a])"},
        {inBug(R"("fontSize": 12.5)"),
         R"(hud.json: Scores/Bug/Team1Name: bad value for "fontSize": expected a whole number from 1 to 400)"},
        {inBug(R"("align": "centre")"),
         R"(hud.json: Scores/Bug/Team1Name: bad value for "align": expected one of upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight)"},
        {inBug(R"("anchor": [2, 0])"),
         R"(hud.json: Scores/Bug/Team1Name: bad value for "anchor": expected [x, y] fractions from 0 to 1)"},
        {inBug(R"("sprite": "box")"),
         R"(hud.json: Scores/Bug/Team1Name: unknown field "sprite" for a label)"},
        {inBug(R"("stretch": true, "size": [4, 4])"),
         R"(hud.json: Scores/Bug/Team1Name: "stretch" and "size" together)"},
        {inBug(R"("style": "fancy")"), R"(hud.json: Scores/Bug/Team1Name: unknown style "fancy")"},
        {inBug(R"("bold": "yes")"),
         R"(hud.json: Scores/Bug/Team1Name: bad value for "bold": expected true or false)"},
        {Screen(R"({"name": "A", "type": "panel"})"),
         R"(hud.json: A: unknown element type "panel")"},
        {Screen(R"({"name": "A"})"), R"(hud.json: A: missing "type")"},
        {Screen(R"({"name": "A", "type": "group"}, {"type": "group"})"),
         R"(hud.json: #2: missing "name")"},
        {Screen(R"({"name": "A", "type": "group"}, {"name": "A", "type": "image"})"),
         R"(hud.json: A: a second element of this name here)"},
        {Screen(R"({"name": "A/B", "type": "group"})"), R"(hud.json: A/B: a name holds no '/')"},
        {Screen(R"({"name": "A", "style": "plate", "fontSize": 3})"),
         R"(hud.json: A: unknown field "fontSize" for an image)"},
        {Screen(R"({"name": "A", "type": "image", "sprite": "ball"})"),
         R"(hud.json: A: unknown sprite "ball")"},
        {Screen(R"({"name": "Kick", "type": "image", "repeat": {"count": 3}})"),
         R"(hud.json: Kick: a repeated element's name holds "{n}")"},
        {Screen(R"({"name": "K{n}", "type": "image", "repeat": {"count": 0}})"),
         R"(hud.json: K{n}: bad value for "count": expected a whole number from 1 to 1000)"},
        {Screen(R"({"name": "K{n}", "type": "image", "repeat": {"count": 2, "gap": 1}})"),
         R"(hud.json: K{n}: unknown field "repeat.gap")"},
        {Screen(R"({"name": "Bar", "type": "slider", "fill": "Area/Fill",
                    "children": [{"name": "Area", "type": "group"}]})"),
         R"(hud.json: Bar: bad value for "fill": no element "Area/Fill" below the slider)"},
        {Screen(R"({"name": "Bar", "type": "slider", "min": 2, "max": 1})"),
         R"(hud.json: Bar: "max" below "min")"},
        {Screen(R"({"name": "Hint", "type": "label", "escape": true})"),
         R"(hud.json: Hint: unknown field "escape" for a label)"},
        {Screen(R"({"name": "Go", "type": "button", "captionSize": 20})"),
         R"(hud.json: Go: "captionSize" without a "caption")"},
        {Screen(R"({"name": "Go", "type": "group", "children": {}})"),
         R"(hud.json: Go: expected an array of elements)"},
        {R"({"element": []})", R"(hud.json: unknown field "element")"},
        {R"({"styles": {}})", R"(hud.json: missing "elements")"},
        {R"({"styles": {"loop": {"style": "loop"}}, "elements": [{"name": "A", "style": "loop"}]})",
         R"(hud.json: A: style "loop" takes itself)"},
        {R"({"styles": {"label": {"bold": false}}, "elements": []})",
         R"(hud.json: styles/label: the theme has a style of this name)"},
        {R"({"styles": {"big": {"name": "X"}}, "elements": []})",
         R"(hud.json: styles/big: a style cannot give a name)"},
        {"[1, 2]", R"(hud.json: expected an object with "elements")"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(sk::ReadScreen(c.text, "hud.json", theme, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
    std::string error;
    EXPECT_FALSE(sk::ReadScreen(R"({"elements": [}")", "hud.json", theme, error));
    EXPECT_EQ(error.rfind("hud.json: parse error at line 1, column 15", 0), 0u) << error;
}

TEST(ScreenReader, RefusesABadThemeNamingTheEntry) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"palette": {"plate": "plate"}})",
         R"(theme.json: palette/plate: bad value: unknown colour "plate")"},
        {R"({"palette": {"plate": "#12345"}})",
         R"(theme.json: palette/plate: bad value: "#12345" is not #rrggbb or #rrggbbaa)"},
        {R"({"styles": {"big": {"fontsize": 40}}})",
         R"(theme.json: styles/big: unknown field "fontsize")"},
        {R"({"colours": {}})", R"(theme.json: unknown field "colours")"},
    };
    for (const Case& c : cases) {
        sk::UiTheme theme;
        std::string error;
        EXPECT_FALSE(sk::ReadTheme(c.text, "theme.json", theme, error)) << c.text;
        EXPECT_EQ(error, c.message);
    }
}

class ScreenBuild : public uitest::UiTest {};

// Styles and their overrides, palette colours with a new alpha, insets,
// repeats, a captioned button, a slider's fill and an inactive element.
TEST_F(ScreenBuild, BuildsTheTreeTheFileDescribes) {
    const sk::UiTheme theme = Theme();
    const std::string text = R"({
      // Comments are allowed.
      "styles": {"big": {"style": "label", "fontSize": 40}},
      "elements": [
        {"name": "Panel", "style": "plate", "color": "plate@0.5", "stretch": [10, 20, 30, 40],
         "children": [
           {"name": "Title", "style": "big", "text": "Hi", "anchor": [0.5, 1], "pivot": [0.5, 1],
            "pos": [0, -5], "size": [300, 50], "bold": false},
           {"name": "Dot{n}", "type": "image", "repeat": {"count": 3, "first": 6, "step": [30, 0]},
            "anchor": [0, 0], "pivot": [0, 0], "pos": [5, 5], "size": [20, 20], "color": "go"}
         ]},
        {"name": "Hint", "style": "label", "text": "Tap GO to start"},
        {"name": "Go", "style": "plate", "type": "button", "raycast": true, "caption": "GO {n}",
         "escape": true,
         "captionSize": 28, "anchor": [0, 0], "pivot": [0, 0], "size": [200, 60], "active": false},
        {"name": "Bar", "type": "slider", "direction": "bottomToTop", "min": 1, "max": 3, "value": 2,
         "interactable": false, "fill": "Area/Fill",
         "children": [{"name": "Area", "type": "group", "stretch": true,
                       "children": [{"name": "Fill", "type": "image"}]}]}
      ]})";
    std::string error;
    const auto doc = sk::ReadScreen(text, "t.json", theme, error);
    ASSERT_TRUE(doc) << error;
    sk::BuildElements(doc->elements, canvas.gameObject(), theme);
    sk::GameObject& root = canvas.gameObject();

    sk::GameObject* panel = root.Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetComponent<sk::RectTransform>()->canvasRect(),
              (Rect{10.f, 20.f, 1240.f, 660.f}));
    const sk::Image& plate = *panel->GetComponent<sk::Image>();
    EXPECT_EQ(plate.color, (sk::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(plate.sprite.name, "box");
    EXPECT_EQ(plate.type, sk::Image::Type::Sliced);
    EXPECT_FALSE(plate.raycastTarget);

    const sk::Text& title = *root.Find("Panel/Title")->GetComponent<sk::Text>();
    EXPECT_EQ(title.text, "Hi");
    EXPECT_EQ(title.fontSize, 40);  // the screen's style over the theme's
    EXPECT_FALSE(title.bold);       // the element over its style
    EXPECT_EQ(title.color, sk::Color::White());
    EXPECT_EQ(root.Find("Panel/Title")->GetComponent<sk::RectTransform>()->canvasRect(),
              (Rect{480.f, 625.f, 300.f, 50.f}));

    EXPECT_EQ(root.Find("Panel/Dot5"), nullptr);
    EXPECT_EQ(root.Find("Panel/Dot9"), nullptr);
    ASSERT_NE(root.Find("Panel/Dot8"), nullptr);
    EXPECT_EQ(root.Find("Panel/Dot8")->GetComponent<sk::RectTransform>()->canvasRect(),
              (Rect{75.f, 25.f, 20.f, 20.f}));
    EXPECT_EQ(root.Find("Panel/Dot6")->GetComponent<sk::Image>()->color,
              (sk::Color{0.f, 1.f, 0.f, 1.f}));

    sk::GameObject* go = root.Find("Go");
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->activeSelf());
    const sk::Button& button = *go->GetComponent<sk::Button>();
    EXPECT_EQ(button.targetGraphic.get(), go->GetComponent<sk::Image>());
    EXPECT_TRUE(go->GetComponent<sk::Image>()->raycastTarget);
    const sk::Text& caption = *root.Find("Go/Label")->GetComponent<sk::Text>();
    EXPECT_EQ(caption.text, "GO {n}");  // "{n}" is replaced in repeats only
    EXPECT_EQ(caption.fontSize, 28);
    EXPECT_EQ(caption.alignment, sk::TextAnchor::MiddleCenter);
    EXPECT_TRUE(caption.bold);
    // Esc presses the marked control; a touch word is fitted to the pointer in use.
    EXPECT_NE(go->GetComponent<sk::EscapeControl>(), nullptr);
    EXPECT_EQ(root.Find("Bar")->GetComponent<sk::EscapeControl>(), nullptr);
    EXPECT_NE(root.Find("Hint")->GetComponent<sk::PointerWording>(), nullptr);
    EXPECT_EQ(root.Find("Panel/Title")->GetComponent<sk::PointerWording>(), nullptr);

    const sk::Slider& slider = *root.Find("Bar")->GetComponent<sk::Slider>();
    EXPECT_EQ(slider.direction, sk::Slider::Direction::BottomToTop);
    EXPECT_EQ(slider.minValue(), 1.f);
    EXPECT_EQ(slider.maxValue(), 3.f);
    EXPECT_EQ(slider.value(), 2.f);
    EXPECT_FALSE(slider.interactable);
    EXPECT_EQ(slider.fillRect.get(), root.Find("Bar/Area/Fill")->GetComponent<sk::RectTransform>());

    // Builders take what they wire by path; a path or component the file lacks is named.
    EXPECT_EQ(&sk::ScreenComponent<sk::Slider>(root, "Bar"), &slider);
    EXPECT_THROW(sk::ScreenObject(root, "Panel/Nope"), std::logic_error);
    EXPECT_THROW(sk::ScreenComponent<sk::Slider>(root, "Panel"), std::logic_error);
}

// A temporary UI folder of this test's own.
class ScreenFolder : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("spotkick_screens_" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
};

TEST_F(ScreenFolder, LoadsEveryScreenAndChecksTheDeclaredNames) {
    Write("theme.json", kTheme);
    Write("menu.json", Screen(R"({"name": "Play", "style": "plate", "children": [
                                   {"name": "Label", "style": "label"}]})"));
    sk::ScreenLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(dir, Theme().sprites, error)) << error;

    sk::ScreenNames good{"menu.json"};
    good.Declare("Play");
    EXPECT_EQ(good.Declare("Play", "Label"), "Label");  // for a lookup below "Play"
    EXPECT_EQ(good.paths(), (std::vector<std::string>{"Play", "Play/Label"}));
    EXPECT_EQ(library.Check(good), "");

    sk::ScreenNames missing{"menu.json"};
    const std::string quit = missing.Declare("Quit/Label");
    EXPECT_EQ(quit, "Quit/Label");
    const std::string fault =
        (dir / "menu.json").string() + ": declared name \"Quit/Label\" is missing";
    EXPECT_EQ(library.Check(missing), fault);
    EXPECT_EQ(library.CheckAll(), fault);  // every declaration of the program is checked
    sk::World world;
    sk::GameObject& parent = world.Create("Parent");
    EXPECT_THROW(library.Build(missing, parent), std::logic_error);

    sk::ScreenNames absent{"shop.json"};
    EXPECT_EQ(library.Check(absent), "shop.json: no such screen among the loaded ones");
}

TEST_F(ScreenFolder, ABadScreenStopsTheLoadNamingItsFile) {
    Write("theme.json", kTheme);
    Write("a.json", Screen(R"({"name": "A", "type": "group"})"));
    Write("b.json", Screen(R"({"name": "B", "type": "group", "children": [
                                 {"name": "C", "type": "label", "colour": "white"}]})"));
    sk::ScreenLibrary library;
    std::string error;
    EXPECT_FALSE(library.Load(dir, Theme().sprites, error));
    EXPECT_EQ(error, (dir / "b.json").string() + ": B/C: unknown field \"colour\" for a label");

    // A directory where a screen belongs is named, not read.
    std::filesystem::remove(dir / "b.json");
    std::filesystem::create_directory(dir / "c.json");
    EXPECT_FALSE(library.Load(dir, Theme().sprites, error));
    EXPECT_EQ(error, (dir / "c.json").string() + ": a directory, not a file");

    std::filesystem::remove(dir / "theme.json");
    EXPECT_FALSE(library.Load(dir, Theme().sprites, error));
    EXPECT_EQ(error, (dir / "theme.json").string() + ": No such file or directory");
}

TEST_F(ScreenFolder, ReadsTheFirstScreensNowAndTheRestWhenWanted) {
    Write("theme.json", kTheme);
    Write("menu.json", Screen(R"({"name": "Play", "type": "group"})"));
    Write("hub.json", Screen(R"({"name": "Back", "type": "group"})"));
    sk::ScreenNames hubNames{"hub.json"};
    hubNames.Declare("Back");
    sk::ScreenLibrary library;
    std::string error;
    // Whether the rest is read by the other thread or on the first lookup, it arrives whole.
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "read beside" : "read on first use");
        ASSERT_TRUE(library.Load(dir, Theme().sprites, error, {"menu.json"})) << error;
        const sk::ScreenDoc* menu = library.Find("menu.json");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(library.TakeRest(error)) << error;  // not started: nothing read yet
        if (started) {
            library.StartReadingRest();
            EXPECT_TRUE(library.TakeRest(error, true)) << error;
        }
        EXPECT_EQ(library.Check(hubNames), "");
        ASSERT_NE(library.Find("hub.json"), nullptr);
        EXPECT_EQ(library.Find("hub.json")->elements.front().name, "Back");
        EXPECT_EQ(library.Find("menu.json"), menu);  // screens handed out stay where they are
        EXPECT_TRUE(library.TakeRest(error)) << error;
    }
}

TEST_F(ScreenFolder, AFaultInAScreenLeftForLaterIsReportedWhenItIsTakenIn) {
    Write("theme.json", kTheme);
    Write("a.json", Screen(R"({"name": "A", "type": "group"})"));
    Write("b.json", Screen(R"({"name": "B", "type": "group"})"));
    const std::string bad = Screen(R"({"name": "C", "type": "label", "colour": "white"})");
    struct Case {
        std::string file, text, fault;
    };
    const Case cases[] = {
        {"c.json", bad, (dir / "c.json").string() + ": C: unknown field \"colour\" for a label"},
        {"b.json", Screen(R"({"name": "Other", "type": "group"})"),
         (dir / "b.json").string() + ": declared name \"B\" is missing"},
    };
    sk::ScreenNames bNames{"b.json"};
    bNames.Declare("B");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(c.file, c.text);
        sk::ScreenLibrary library;
        std::string error;
        // Left for later, the fault does not stop the first screens.
        ASSERT_TRUE(library.Load(dir, Theme().sprites, error, {"a.json"})) << error;
        EXPECT_NE(library.Find("a.json"), nullptr);
        library.StartReadingRest();
        EXPECT_FALSE(library.TakeRest(error, true));
        EXPECT_EQ(error, c.fault);
        EXPECT_FALSE(library.TakeRest(error));  // and it stays refused
        EXPECT_EQ(error, c.fault);
        if (c.file == "c.json") {
            EXPECT_EQ(library.Check(bNames), "");  // the files before the bad one were read
            std::filesystem::remove(dir / c.file);
        }
    }
}

}  // namespace
