#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/ui/ScreenNames.hpp"
#include "platform/ui/ScreenReader.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/LoadingOverlay.hpp"

namespace {

// The shipped assets read as the game reads them at start: every screen file
// in assets/ui against the theme, and every name the program declares for a
// screen present in it.
TEST(ShippedScreens, EveryScreenReadsAndHoldsEveryDeclaredName) {
    std::string error;
    const auto content = scenes::GameContent::Load(SPOTKICK_ASSET_DIR, error);
    ASSERT_TRUE(content) << error;
    ASSERT_FALSE(sk::ScreenNames::All().empty());
    for (const sk::ScreenNames* names : sk::ScreenNames::All())
        EXPECT_EQ(content->screens.Check(*names), "") << names->file();

    sk::World world;
    world.BeginBuild();
    sk::GameObject& overlay = world.Instantiate(content->loadingOverlay);
    world.EndBuild();
    const sk::GameObject* label = overlay.Find(scenes::loading::kLabel);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<sk::Text>()->text, "Loading...");
}

// A panel that opens over another screen shows it on an opaque card: the market over the
// hub, the match day over the bracket, the end panel over the stadium.
TEST(ShippedScreens, EveryCardOverAnotherScreenIsOpaque) {
    std::string error;
    const auto content = scenes::GameContent::Load(SPOTKICK_ASSET_DIR, error);
    ASSERT_TRUE(content) << error;
    int cards = 0;
    std::function<void(const std::vector<sk::ElementDoc>&, const std::string&)> walk =
        [&](const std::vector<sk::ElementDoc>& elements, const std::string& where) {
            for (const sk::ElementDoc& e : elements) {
                const std::string path = where + "/" + e.name;
                if (e.name == "Card") {
                    ++cards;
                    EXPECT_EQ(e.color.a, 1.f) << path;
                }
                walk(e.children, path);
            }
        };
    for (const sk::ScreenNames* names : sk::ScreenNames::All())
        if (const sk::ScreenDoc* doc = content->screens.Find(names->file()))
            walk(doc->elements, names->file());
    EXPECT_GE(cards, 17);  // every panel's card was looked at
}

// The example the folder's README gives authors reads as it says.
TEST(ShippedScreens, TheReadmeExampleIsAValidScreen) {
    std::string error;
    const auto content = scenes::GameContent::Load(SPOTKICK_ASSET_DIR, error);
    ASSERT_TRUE(content) << error;
    std::ifstream in(std::string(SPOTKICK_ASSET_DIR) + "/ui/README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const size_t begin = text.find("```json\n");
    ASSERT_NE(begin, std::string::npos);
    const size_t end = text.find("```", begin + 8);
    ASSERT_NE(end, std::string::npos);
    const auto doc = sk::ReadScreen(text.substr(begin + 8, end - begin - 8), "example.json",
                                    content->screens.theme(), error);
    ASSERT_TRUE(doc) << error;
    for (const char* path :
         {"Card/Title", "Card/Yes/Label", "Card/Row2/Text", "Card/Amount/Area/Fill"})
        EXPECT_NE(sk::FindElement(doc->elements, path), nullptr) << path;
}

}  // namespace
