/*
 * Plays one tournament from the play-offs to the final through the real page objects, without
 * playing the shoot-outs: the user's wins are written straight into the shared GroupsScriptable
 * and the round number is set on the GameManager. Pages are shown, their buttons invoked, and
 * their texts, requests to the host and rendered pixels checked. PageHost takes the hub's place,
 * keeping the match-day request and opening the manager mode view when the fixtures start. The
 * order of the steps matters, because each stage builds on the winners, groups and scores the
 * stage before left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Random.hpp"
#include "platform/render/OffscreenGl.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/tournament/ChampionsPanel.hpp"
#include "scenes/tournament/ManagerModeView.hpp"
#include "scenes/tournament/TournamentPages.hpp"
#include "scenes/tournament/TournamentScreens.hpp"
#include "state/GameManager.hpp"
#include "tools/TempDirectory.hpp"
#include "tournament/Champions.hpp"
#include "tournament/Finals.hpp"
#include "tournament/Fixtures.hpp"
#include "tournament/Groups.hpp"
#include "tournament/ManModeButtons.hpp"
#include "tournament/ManagerMode.hpp"
#include "tournament/ManagerModeCont.hpp"
#include "tournament/Playoffs.hpp"
#include "tournament/TournamentHub.hpp"

namespace {

// Hosts the pages as the hub does, as far as the pages ask: it remembers the
// match-day request and opens the manager mode with the user's group.
class PageHost : public sk::Behaviour, public TournamentHub {
  public:
    // Must be set before a fixture is started: OpenManagerMode uses it without a null check.
    ManagerModeCont* view = nullptr;
    // -1 matches no team, so a comparison can't succeed before a page has asked for a match; each
    // later request overwrites the pair.
    int matchDayTeam1 = -1, matchDayTeam2 = -1;

    void MatchDay(int team1Num, int team2Num) override {
        matchDayTeam1 = team1Num;
        matchDayTeam2 = team2Num;
    }
    void NonPlayoffTeams() override {}
    void NextOpponentFinder(std::span<const std::int32_t>) override {}
    void Save() override {}
    void OpenManagerMode(int team1, int team2, int score1, int score2, int team3, int team4,
                         int score3, int score4) override {
        // The first four arguments describe one match and the last four the other; the user's may
        // be either, so the test asks whichMatch.
        view->gameObject().SetActive(true);
        view->match1()->MatchStatistics(team1, team2, score1, score2);
        view->match2()->MatchStatistics(team3, team4, score3, score4);
    }
};

// Compares channel by channel and ignores alpha. The default of 0.06 allows about 15 of 255
// levels; InkOf passes 0.12, about 30 levels, to accept pixels slightly blended at the edge of a
// glyph.
bool Near(const sk::Color& a, const sk::Color& b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// A whole tournament played through the pages with the shipped teams, each page
// drawn at 1280x720 when it has something to show; the pictures land in
// screenshots/ to be looked at.
class TournamentPagesRenderTest : public OffscreenGl {
  protected:
    TempDirectory dataHome{"pages"};
    std::unique_ptr<scenes::GameContent> content;
    GameManager* gm = nullptr;
    PageHost* host = nullptr;
    scenes::TournamentPages pages;
    ManagerModeCont* managerMode = nullptr;
    scenes::ChampionsPanel champions;
    std::unique_ptr<sk::UiDriver> driver;

    void SetUp() override {
        Open(1280, 720);
        // A skip inside Open returns only from Open, so SetUp has to stop by itself before it
        // touches the content.
        if (IsSkipped()) return;
        std::string error;
        content = scenes::GameContent::Load(SPOTKICK_ASSET_DIR, error);
        ASSERT_TRUE(content) << error;
        // Checking the names first turns a missing element into a message with the screen's file
        // name, before the builders look for it.
        for (const sk::ScreenNames* s :
             {&scenes::playoffs_ui::screen, &scenes::knockout_ui::screen,
              &scenes::groups_ui::screen, &scenes::fixtures_ui::screen,
              &scenes::managermode_ui::screen, &scenes::champions_ui::screen})
            ASSERT_EQ(content->screens.Check(*s), "") << s->file();
        // The GameManager reads and writes its save while the scene is built, so storage is
        // redirected first. The static reference is cleared too, or the new GameManager would take
        // itself for a later copy and be destroyed.
        sk::Storage::SetDataDirectory(dataHome.Path());
        GameManager::manager.reset();
        // A fixed seed makes the random results the same on each run.
        sk::Random::Seed(2026);

        world.BeginBuild();
        sk::GameObject& session = world.Create("GameManager");
        session.tag = "GameController";
        gm = &session.AddComponent<GameManager>();
        // Points at the content's own object, so the GameManager and the test work on one
        // tournament state. It has to be set before EndBuild, when the components start their
        // work.
        gm->gs = &content->groups;
        sk::Canvas& canvas = sk::CreateCanvas(world, "Hub", 0);
        host = &canvas.gameObject().AddComponent<PageHost>();
        pages = scenes::BuildTournamentPages(canvas.gameObject(), *content);
        managerMode = &scenes::BuildManagerModeView(canvas.gameObject(), *content);
        host->view = managerMode;
        champions = scenes::BuildChampionsPanel(canvas.gameObject(), *content);
        world.EndBuild();
        driver = std::make_unique<sk::UiDriver>(world);
        // Done after EndBuild, so the tournament starts from the reset state whatever the
        // GameManager did to the groups while waking.
        content->groups.ResetRounds();
        content->groups.StartingGroupsSet();
        gm->currentRound = 0;
    }
    // Also runs when SetUp was skipped or failed, so nothing here may rely on content, gm or
    // driver being set.
    void TearDown() override {
        GameManager::manager.reset();
        sk::Storage::ClearDataDirectory();
        OffscreenGl::TearDown();
    }

    // Shows one page of the container (hiding the others), running its display steps.
    void ShowPage(sk::Behaviour& page) {
        pages.tours->SetActive(true);
        // All three pages go off before the wanted one goes on, so a page already showing is
        // switched off and on again, as the knock-out page is for rounds 5 to 8. The casts give
        // the list a single element type.
        for (sk::Behaviour* p : {static_cast<sk::Behaviour*>(pages.playoffs),
                                 static_cast<sk::Behaviour*>(pages.groups),
                                 static_cast<sk::Behaviour*>(pages.roundOf16)})
            p->gameObject().SetActive(false);
        page.gameObject().SetActive(true);
        world.Step(0.02f);
    }
    // Invokes the handler directly, without a pointer hit test, so it doesn't show that the button
    // can be reached on screen. The assertion leaves only this helper; the calling test carries
    // on.
    void Click(sk::GameObject* control) {
        ASSERT_NE(control, nullptr);
        control->GetComponent<sk::Button>()->onClick.Invoke();
        world.Step(0.02f);
    }
    // Pixels of `colour` along the middle line of a label: its ink.
    int InkOf(const sk::Texture& frame, const sk::Text& label, const sk::Color& colour) {
        const auto centre = driver->ScreenCenterOf(PathOf(label.gameObject()));
        EXPECT_TRUE(centre);
        if (!centre) return 0;
        int ink = 0;
        // Samples 241 by 7 pixels around the label's centre, 1687 in all, so text far from the
        // centre isn't counted.
        for (int dx = -120; dx <= 120; ++dx) {
            for (int dy = -3; dy <= 3; ++dy)
                ink += Near(frame.GetPixel(static_cast<int>(centre->x) + dx,
                                           static_cast<int>(centre->y) + dy),
                            colour, 0.12f);
        }
        return ink;
    }
    // Walks up the parents and puts each name in front: a label L below P below root R gives
    // "R/P/L", the form in which the driver is asked for it.
    static std::string PathOf(const sk::GameObject& o) {
        std::string path = o.name;
        for (const sk::Transform* t = o.transform().parent(); t; t = t->parent())
            path = t->gameObject().name + "/" + path;
        return path;
    }
    // The user's side of a knock-out match is won, as a played shoot-out would.
    template <std::size_t N>
    void UserWins(std::array<std::int32_t, N>& winners, int index) {
        // Callers take the index from the tournament state after clicking OK, so the win lands in
        // the match the page has just sent the user to.
        winners[index] = gm->selectedCountry;
    }
};

// currentRound selects the stage: 0 and 1 are the play-offs, 2 to 4 the group rounds and 5 to 8
// the knock-out.
TEST_F(TournamentPagesRenderTest, EveryPageWithATournamentsRealData) {
    GroupsScriptable& gs = content->groups;

    // Play-offs with the user's team (Hungary) in the first pair: both rounds.
    gm->selectedCountry = 14;
    ShowPage(*pages.playoffs);
    EXPECT_EQ(pages.playoffs->GFoText[0]->text, "Hungary");
    Click(pages.playoffs->ok.get());
    EXPECT_EQ(host->matchDayTeam1, 14);
    EXPECT_EQ(host->matchDayTeam2, 11) << "Hungary meets Georgia";
    UserWins(gs.roundOneWinners, gs.roundOneWhichMatch);
    pages.playoffs->InitFiTeams(gs.roundOneWinners);
    gm->currentRound = 1;
    Click(pages.playoffs->ok.get());
    UserWins(gs.roundTwoWinners, gs.roundTwoWhichMatch);
    // Has to follow the second win, since it carries the winners into the groups. Counting from A
    // as 0, grp[5] is group F and [3] its fourth place.
    pages.playoffs->InitWinners(gs.roundTwoWinners);
    EXPECT_EQ(gs.grp[5][3], 14) << "the first quarter's winner joins group F";
    const auto playoffs = Frame("page_playoffs");
    // Taken from the label instead of a constant, so the pixel checks follow the theme. Finding
    // none of it on another label shows that the colour marks the user's team alone, not the
    // background.
    const sk::Color yellow = pages.playoffs->GFoText[0]->color;
    EXPECT_GT(InkOf(*playoffs, *pages.playoffs->GFoText[0], yellow), 20)
        << "the user's team in yellow";
    EXPECT_EQ(InkOf(*playoffs, *pages.playoffs->GFoText[2], yellow), 0);
    EXPECT_EQ(pages.playoffs->WinnersText[0]->text, "Hungary") << "qualified for group F";

    // The group stage: the fixtures of each round, then the manager mode.
    gs.GroupTeamsSort();
    // Clearing the scores here is what lets the standings show exactly 3 matches after the three
    // rounds below.
    content->teamsList.ResetScores();
    for (int round = 2; round <= 4; ++round) {
        gm->currentRound = round;
        ShowPage(*pages.groups);
        pages.groups->OpenGroups(false);
        world.Step(0.02f);
        if (round == 3) Frame("page_fixtures");
        Fixtures* fixtures = pages.groups->fixtures()->GetComponent<Fixtures>();
        EXPECT_EQ(fixtures->roundName->text, "Stage " + std::to_string(round - 1));
        // The click reaches PageHost::OpenManagerMode, which activates the view; the next
        // assertion proves that the call came through.
        Click(&fixtures->startBut()->gameObject());
        ASSERT_TRUE(managerMode->gameObject().activeSelf());
        // Only the first round's match is run for a while; in the other rounds the view is closed
        // at once, and the standings still count those matches.
        if (round == 2) {
            managerMode->PlayButton();
            // 52 * 30 steps of 1/30 s make 52 seconds, so a match minute lasts about a second.
            for (int i = 0; i < 52 * 30; ++i) world.Step(1.f / 30);  // to about minute 50
            ManagerMode& user =
                managerMode->whichMatch ? *managerMode->match1() : *managerMode->match2();
            EXPECT_TRUE(user.thisGame);
            (managerMode->whichMatch ? managerMode->buts1 : managerMode->buts2)->ButtonClick(1);
            // 40 steps give the attack click about 1.3 seconds to take effect before the picture
            // and the checks.
            for (int i = 0; i < 40; ++i) world.Step(1.f / 30);
            Frame("page_managermode");
            EXPECT_TRUE(user.buttons->activeSelf()) << "the attack buttons on the user's match";
            EXPECT_GT(user.timeCount, 30.f);
        }
        managerMode->gameObject().SetActive(false);
        pages.groups->OpenGroups(true);
    }
    ShowPage(*pages.groups);
    pages.groups->OpenGroups(true);
    world.Step(0.02f);
    Frame("page_groups");
    for (int r = 0; r < 4; ++r) {
        const auto& labels = pages.groups->Standings(pages.groups->selectedPage(), r);
        ASSERT_EQ(labels.size(), 8u);
        EXPECT_EQ(labels[0]->text, "3") << "three matches played";
    }

    // The knock-out rounds for a group winner.
    pages.groups->SetGroupsWinners();
    // The knock-out uses the same roundOneWinners and roundTwoWinners arrays as the play-offs, so
    // they are reset before the first knock-out match.
    gs.ResetRounds();
    // The user changes to a team that did win its group, so the knock-out can be played whatever
    // results the group stage gave.
    gm->selectedCountry = gs.groupWinners[6];  // the winner of group A
    gm->currentRound = 5;
    ShowPage(*pages.roundOf16);
    Click(pages.roundOf16->ok.get());
    EXPECT_EQ(host->matchDayTeam2, gs.groupWinners[7]) << "A1 meets C2";
    UserWins(gs.roundOneWinners, gs.roundOneWhichMatch);
    gm->currentRound = 6;
    ShowPage(*pages.roundOf16);
    Click(pages.roundOf16->ok.get());
    UserWins(gs.roundTwoWinners, gs.roundTwoWhichMatch);
    gm->currentRound = 7;
    ShowPage(*pages.roundOf16);
    const auto knockout = Frame("page_knockout");
    // Compares with the yellow read on the play-off page, so both pages must mark the user's team
    // in the same colour.
    EXPECT_GT(InkOf(*knockout, *pages.roundOf16->GFoText[6], yellow), 10);
    EXPECT_EQ(InkOf(*knockout, *pages.roundOf16->GFoText[7], yellow), 0);
    Click(pages.roundOf16->ok.get());
    // Round 7 leads to the final, so its winner goes into finalTeams at finalMatchNum and not into
    // a winners array.
    gs.finalTeams[gs.finalMatchNum] = gm->selectedCountry;
    gm->currentRound = 8;
    ShowPage(*pages.roundOf16);
    Frame("page_finals");
    // The user may stand in either place of the final, so the expected name is looked up from
    // finalTeams[0].
    EXPECT_EQ(pages.roundOf16->finalsSc()->team1Text->text,
              content->teamsList.teams[gs.finalTeams[0]]->flagName);

    // The champions list after two titles with Denmark and one with the user's team.
    gm->champions[7] = 2;
    // Added, not assigned: if the user's team is itself number 7, Denmark ends with 2 + 1 = 3
    // titles, which the check below allows for.
    gm->champions[gm->selectedCountry] += 1;
    pages.tours->SetActive(false);
    champions.list->gameObject().SetActive(true);
    world.Step(0.02f);
    Frame("page_champions");
    EXPECT_GE(champions.list->filledLines(), 1);
    // Denmark is searched for among the filled lines, so the test doesn't depend on the order of
    // the list.
    bool denmark = false;
    for (int i = 0; i < champions.list->filledLines(); ++i) {
        if (champions.list->teamName[i]->text == "Denmark") {
            denmark = true;
            EXPECT_EQ(champions.list->champNum[i]->text, gm->selectedCountry == 7 ? "3" : "2");
        }
    }
    EXPECT_TRUE(denmark);
}

}  // namespace
