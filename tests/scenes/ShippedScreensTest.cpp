#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "match/HudScreen.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/TextLayout.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScreenNames.hpp"
#include "platform/ui/ScreenReader.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/LoadingOverlay.hpp"
#include "scenes/hub/HubScreens.hpp"
#include "scenes/menu/MenuScreens.hpp"
#include "scenes/tournament/TournamentScreens.hpp"
#include "state/TeamsScriptable.hpp"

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

// A label and the texts it may show; each must fit on one line of it (a text that wraps runs
// into the line under it).
struct OneLine {
    const sk::ScreenNames& screen;
    const std::string& label;
    std::vector<std::string> texts;
};

// Each text laid out in the label's own face (bold or regular) at its size and alignment.
void ExpectEachFitsOnOneLine(const std::vector<OneLine>& shown) {
    std::string error;
    const auto content = scenes::GameContent::Load(SPOTKICK_ASSET_DIR, error);
    ASSERT_TRUE(content) << error;
    std::shared_ptr<sk::Font> faces[2];  // regular, bold
    const char* files[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int bold = 0; bold < 2; ++bold) {
        const std::string path = sk::Font::FindFile(files[bold]);
        ASSERT_FALSE(path.empty()) << files[bold];
        faces[bold] = sk::Font::Load(path, &error);
        ASSERT_NE(faces[bold], nullptr) << error;
    }

    sk::World world;
    world.BeginBuild();
    sk::Canvas& canvas = sk::CreateCanvas(world, "Canvas");
    std::vector<sk::GameObject*> roots;
    for (const OneLine& s : shown) {
        sk::GameObject& root = sk::AddUiChild(canvas.gameObject(), s.screen.file()).gameObject();
        root.GetComponent<sk::RectTransform>()->SetStretch();
        content->screens.Build(s.screen, root);
        roots.push_back(&root);
    }
    world.EndBuild();
    for (size_t i = 0; i < shown.size(); ++i) {
        const sk::GameObject* o = roots[i]->Find(shown[i].label);
        ASSERT_NE(o, nullptr) << shown[i].label;
        const sk::Text* text = o->GetComponent<sk::Text>();
        ASSERT_NE(text, nullptr) << shown[i].label;
        sk::Font& face = *faces[text->bold ? 1 : 0];
        const sk::Rect box = o->GetComponent<sk::RectTransform>()->canvasRect();
        ASSERT_FALSE(shown[i].texts.empty()) << shown[i].label;
        for (const std::string& t : shown[i].texts) {
            std::vector<sk::GlyphQuad> quads;
            const sk::Vector2 size =
                sk::LayoutText(face, t, text->fontSize, box, text->alignment, false, quads);
            EXPECT_LE(size.x, box.width)
                << shown[i].screen.file() << ": " << shown[i].label << ": " << t;
        }
    }
}

// The player's name, at its longest and in its widest letters, fits every label that shows
// it: the team choice's field, the hub's team card and the match day.
TEST(ShippedScreens, ThePlayersLongestNameFitsWhereItIsShown) {
    const std::vector<std::string> widest{std::string(scenes::teamscreen::kPlayerNameLength, 'W')};
    ExpectEachFitsOnOneLine({
        {scenes::teamscreen::screen, scenes::teamscreen::kPlayerNameText, widest},
        {hub_screen::screen, hub_screen::kTeamName, widest},
        {match_day_screen::screen, match_day_screen::kPlayer1, widest},
    });
}

const TeamAssets& ShippedTeams() {
    static const std::unique_ptr<scenes::GameContent> content = [] {
        std::string error;
        return scenes::GameContent::Load(SPOTKICK_ASSET_DIR, error);
    }();
    return content->teams;
}

// Every team's full name fits where it is shown whole: the hub's team card and next opponent,
// the match day, the shoot-out's score bug and line-up headers, the menu's team choice and
// shop offer, the play-off bracket and the final.
TEST(ShippedScreens, EveryTeamsFullNameFitsOnOneLineWhereItIsShown) {
    std::vector<std::string> names;
    for (const TeamsScriptable& team : ShippedTeams().records) names.push_back(team.flagName);
    ASSERT_EQ(names.size(), 36u);
    const std::string& round1 = scenes::playoffs_ui::kRound1[0].name;
    const std::string& round2 = scenes::playoffs_ui::kRound2[0].name;
    const std::string& qualified = scenes::playoffs_ui::kQualified[0].name;
    ExpectEachFitsOnOneLine({
        {hub_screen::screen, hub_screen::kFlagName, names},
        {hub_screen::screen, hub_screen::kOpponentName, names},
        {match_day_screen::screen, match_day_screen::kCountry1, names},
        {match_day_screen::screen, match_day_screen::kCountry2, names},
        {hud_ui::screen, hud_ui::kBugName1, names},
        {hud_ui::screen, hud_ui::kBugName2, names},
        {hud_ui::screen, hud_ui::kHeaderName1, names},
        {hud_ui::screen, hud_ui::kHeaderName2, names},
        {scenes::teamscreen::screen, scenes::teamscreen::kName, names},
        {scenes::shopscreen::screen, scenes::shopscreen::kName, names},
        {scenes::playoffs_ui::screen, round1, names},
        {scenes::playoffs_ui::screen, round2, names},
        {scenes::playoffs_ui::screen, qualified, names},
        {scenes::knockout_ui::screen, scenes::knockout_ui::kFinalTeam1, names},
        {scenes::knockout_ui::screen, scenes::knockout_ui::kFinalTeam2, names},
    });
}

// Every player's name fits the kick's name plates and the line-up's rows.
TEST(ShippedScreens, EveryPlayersNameFitsOnOneLineInTheShootOut) {
    std::vector<std::string> names;
    for (const TeamsScriptable& team : ShippedTeams().records) {
        for (const auto& shooter : team.squad.shooters) names.push_back(shooter.actorName);
        names.push_back(team.squad.keeper.actorName);
    }
    const std::string row1 = "MatchAwake/Team1/Row1/Name";
    const std::string row2 = "MatchAwake/Team2/Row10/Name";
    ExpectEachFitsOnOneLine({
        {hud_ui::screen, hud_ui::kActor1, names},
        {hud_ui::screen, hud_ui::kActor2, names},
        {hud_ui::screen, row1, names},
        {hud_ui::screen, row2, names},
    });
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
