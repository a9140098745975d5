#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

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
