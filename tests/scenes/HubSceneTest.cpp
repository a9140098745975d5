#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "career/Achs.hpp"
#include "career/LoadoutSc.hpp"
#include "platform/render/OffscreenGl.hpp"
#include "platform/services/Achievements.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/Storage.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/GameContent.hpp"
#include "scenes/hub/HubScene.hpp"
#include "scenes/hub/HubScreens.hpp"
#include "state/GameManager.hpp"
#include "tools/TempDirectory.hpp"

namespace {

// The hub scene as the game builds it, with a session in the group stage, drawn at 1280x720
// in its main states; the pictures go to screenshots/ (hub, match_day, after_match, market,
// achievements).
class HubSceneTest : public OffscreenGl {
  protected:
    TempDirectory data{"hub-scene"};
    std::unique_ptr<scenes::GameContent> content;
    LoadoutSc* hub = nullptr;
    GameManager* gm = nullptr;
    std::unique_ptr<sk::UiDriver> driver;

    void SetUp() override {
        Open(1280, 720);
        if (IsSkipped()) return;
        sk::Storage::SetDataDirectory(data.Path());
        sk::Clock::SetFixed(sk::DateTime::FromFields(2026, 6, 1, 18, 0, 0));
        sk::AchievementService::SetCurrent(std::make_unique<sk::LocalAchievements>(
            data / "achievements.json",
            sk::LocalAchievements::LoadCatalogue(sk::LocalAchievements::DefaultCatalogueFile(),
                                                 std::cerr),
            true, std::cerr));
        GameManager::manager.reset();
        std::string error;
        content = scenes::GameContent::Load(SPOTKICK_ASSET_DIR, error);
        ASSERT_TRUE(content) << error;
        scenes::CreateSessionState(world, *content);
        gm = GameManager::manager.get();
        gm->selectedCountry = 12;
        gm->teamName = "Lions";
        gm->cash = 1250;
        gm->gem = 23;
        gm->exp = 5400;
        gm->currentRound = 3;
        gm->continueTour = true;
        gm->playedGames = 4;
        gm->hak1 = true;
        gm->saveDate1 = {sk::DateTime::FromFields(2026, 6, 1, 17, 41, 30).Ticks(),
                         DateTimeKind::Local};
        gm->tirCostLvl = 1;
        gm->motUpLvl = 2;
        gm->Save();  // the hub reloads the save when it opens in round 3
        scenes::HubSceneBuilder (*content)(world);
        hub = world.FindObjectOfType<LoadoutSc>();
        ASSERT_NE(hub, nullptr);
        driver = std::make_unique<sk::UiDriver>(world);
        Frames(300);  // the wait cover goes after 1.5 s, the unlock notices after theirs
    }
    void TearDown() override {
        world.Step(0.02f);
        GameManager::manager.reset();
        sk::AchievementService::SetCurrent(nullptr);
        sk::Clock::UseSystem();
        sk::Storage::ClearDataDirectory();
        OffscreenGl::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    // A click through the real input; it lands over the next two frames.
    void Click(const std::string& path) {
        ASSERT_TRUE(driver->Click("Hub/" + path)) << path;
        Frames(2);
    }
    std::string Text(const std::string& path) {
        return driver->TextOf("Hub/" + path).value_or("?");
    }
};

TEST_F(HubSceneTest, TheHubAndItsPanelsThroughTheirControls) {
    EXPECT_FALSE(driver->IsVisible("Hub/" + hub_panels_screen::kWait));
    EXPECT_EQ(Text(hub_screen::kCash), "1250");
    EXPECT_EQ(Text(hub_screen::kLevel), "4");
    EXPECT_EQ(Text(hub_screen::kRoundName), "Group Stage Round 2");
    EXPECT_EQ(Text(hub_screen::kMassagePrice), "160");
    EXPECT_EQ(Text(hub_screen::kSpeechEffect), "+40 Motivation");
    EXPECT_EQ(Text(hub_screen::kBallCount), "1");
    EXPECT_EQ(Text(hub_screen::kBall1Text), "11:30 >");
    Frame("hub");

    // The massage through its control: paid, tiredness down, the message shown.
    Click(hub_screen::kMassage);
    EXPECT_EQ(Text(hub_panels_screen::kDialogueText), "-15 Tiredness");
    EXPECT_EQ(Text(hub_screen::kCash), "1090");
    Frame("hub_message");
    Click(hub_panels_screen::kDialogueOk);
    EXPECT_FALSE(driver->IsVisible("Hub/" + hub_panels_screen::kDialogue));

    hub->MatchDay(12, 20);
    Frames(1);
    EXPECT_EQ(Text(match_day_screen::kPlayer1), "Lions");
    EXPECT_EQ(Text(match_day_screen::kPlayer2), "COM");
    Frame("match_day");
    world.FindObjectOfType<LoadoutSc>()
        ->gameObject()
        .Find(match_day_screen::kPanel)
        ->SetActive(false);

    gm->matchResult = 1;
    hub->AfterMatchValues();
    Frames(1);
    EXPECT_EQ(Text(after_match_screen::kResult), "You Win!");
    EXPECT_EQ(Text(after_match_screen::kCash), "400");
    Frame("after_match");
    Click(after_match_screen::kContinue);
    EXPECT_EQ(gm->currentRound, 4);
    EXPECT_EQ(Text(hub_screen::kRoundName), "Group Stage Round 3");
    // The standings after the round are shown; the way back leads to the hub.
    EXPECT_TRUE(driver->IsVisible("Hub/Tours/Groups"));
    Frame("hub_after_group_round");
    Click("Tours/" + tours_back_screen::kBack);
    EXPECT_FALSE(driver->IsVisible("Hub/Tours"));

    Click(hub_screen::kMarket);
    Click(market_screen::kRows[3] + "/Level1");
    EXPECT_EQ(Text(market_screen::kDescription), "Tiredness -20 per Massage");
    EXPECT_EQ(Text(market_screen::kPriceText), "5");
    Frame("market");
    Click(market_screen::kBuy);
    EXPECT_EQ(gm->tirUpLvl, 1);
    EXPECT_EQ(Text(market_screen::kGems), "26");  // 23 + 8 won - 5
    Click(market_screen::kClose);

    Click(hub_screen::kAchievements);
    Frames(1);
    EXPECT_TRUE(driver->IsVisible("Hub/" + achievements_screen::kPanel));
    EXPECT_EQ(Text(achievements_screen::Row(2) + "/Title"), "First Match");
    EXPECT_EQ(Text(achievements_screen::Row(2) + "/State"), "UNLOCKED");
    EXPECT_EQ(Text(achievements_screen::Row(3) + "/State"), "LOCKED");
    Frame("achievements");
}

TEST_F(HubSceneTest, WithNoBallLeftTheNextRoundShakesTheBallsAndOpensNothing) {
    gm->hak2 = true;
    gm->saveDate2 = gm->saveDate1;
    Frames(1);
    Click(hub_screen::kNextRound);
    Frames(10);
    EXPECT_FALSE(driver->IsVisible("Hub/" + hub_panels_screen::kNextRound));
    gm->hak2 = false;
    Frames(30);
    Click(hub_screen::kNextRound);
    Frames(20);
    EXPECT_TRUE(driver->IsVisible("Hub/" + hub_panels_screen::kNextRound));
    Frame("hub_next_round");
    Frames(80);  // the banner's animation ends: the round's page opens
    EXPECT_FALSE(driver->IsVisible("Hub/" + hub_panels_screen::kNextRound));
    EXPECT_TRUE(hub->gameObject().Find("Tours")->activeSelf());
}

// The ball advertisement is offered only while it has a ball to give back; with both balls
// ready its control says so instead of opening a WATCH that would do nothing.
TEST_F(HubSceneTest, TheBallAdvertisementIsOfferedOnlyWhileABallRecharges) {
    struct Case {
        bool hak1, hak2;
        bool offered;
    };
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, true},
                         Case{false, true, true}}) {
        SCOPED_TRACE(std::to_string(c.hak1) + std::to_string(c.hak2));
        gm->hak1 = c.hak1;
        gm->hak2 = c.hak2;
        Frames(1);
        Click(hub_screen::kBallAd);
        EXPECT_EQ(driver->IsVisible("Hub/" + hub_panels_screen::kWatchAds), c.offered);
        EXPECT_EQ(driver->IsVisible("Hub/" + hub_panels_screen::kDialogue), !c.offered);
        if (c.offered) {
            Click(hub_panels_screen::kWatchClose);
        } else {
            EXPECT_EQ(Text(hub_panels_screen::kDialogueText), "Both balls are ready");
            Click(hub_panels_screen::kDialogueOk);
        }
    }
}

// A refused purchase's notice covers no level button, and goes as soon as the player picks
// another level or closes the market.
TEST_F(HubSceneTest, TheMarketsRefusalCoversNoLevelAndGoesWithTheNextPick) {
    using namespace market_screen;
    gm->gem = 0;
    const std::string refused = "Hub/" + kRefused;
    const auto refuse = [&] {
        Click(kRows[3] + "/Level1");  // massage strength, not bought yet
        Click(kBuy);
        ASSERT_TRUE(driver->IsVisible(refused));
        Frame("market_refused");
        EXPECT_FALSE(driver->IsVisible("Hub/" + kBuy)) << "the refusal clears the offer";
    };
    Click(hub_screen::kMarket);
    // The last upgrade's levels, nearest the notice, are reached with it up, and picking one
    // takes it away.
    for (const std::string& level : {kRowLevels[1], kRowLevels[0]}) {
        refuse();
        ASSERT_TRUE(driver->Click("Hub/" + kRows[5] + "/" + level)) << level;
        Frames(2);
        EXPECT_FALSE(driver->IsVisible(refused)) << level;
    }
    EXPECT_TRUE(driver->IsVisible("Hub/" + kBuy)) << "level 1 is the next one: it is offered";

    refuse();
    Click(kClose);
    Click(hub_screen::kMarket);
    EXPECT_FALSE(driver->IsVisible(refused)) << "a market opened again starts without it";
    EXPECT_EQ(gm->gem, 0);
}

// A match abandoned earlier in the run: the next round's page opens, then the elimination panel.
TEST_F(HubSceneTest, AfterAnAbandonedMatchTheNextRoundEndsTheTournament) {
    gm->eliminated = true;
    Click(hub_screen::kNextRound);
    Frames(100);
    EXPECT_TRUE(hub->gameObject().Find("Tours")->activeSelf());
    EXPECT_TRUE(driver->IsVisible("Hub/" + hub_panels_screen::kEliminated));
    EXPECT_FALSE(gm->continueTour);
    Frame("hub_eliminated");
}

// A screen that replaces the hub hides it whole: around its own content nothing of the hub
// (the round it would play next, its opponent, its controls) shows through. The end of the
// tournament, and a tournament page opened from the hub.
TEST_F(HubSceneTest, ScreensOverTheHubHideItWhole) {
    struct Case {
        const char* picture;
        std::string shown;  // what must be up
        std::function<void()> show;
        std::vector<std::string> behind;  // hub labels its content leaves uncovered
    };
    const std::vector<std::string> everywhere{hub_screen::kRoundName, hub_screen::kFlagName,
                                              hub_screen::kMarket, hub_screen::kExit};
    const Case cases[] = {
        {"hub_eliminated_over_the_hub", hub_panels_screen::kEliminated, [&] { hub->Eliminated(); },
         everywhere},
        {"hub_champion", hub_panels_screen::kChampion, [&] { hub->champion->SetActive(true); },
         everywhere},
        {"hub_view_groups",
         "Tours/Groups",
         [&] { hub->OpenToursPage(true); },
         // The page's own words fill all but its lower left, over the hub's bottom bar.
         {hub_screen::kMarket, hub_screen::kAchievements}},
    };
    for (const Case& c : cases) {
        c.show();
        Frames(2);
        ASSERT_TRUE(driver->IsVisible("Hub/" + c.shown)) << c.picture;
        const auto frame = Frame(c.picture);
        for (const std::string& behind : c.behind) {
            const auto centre = driver->ScreenCenterOf("Hub/" + behind);
            ASSERT_TRUE(centre) << behind;
            float lo = 1.f, hi = 0.f;
            for (int dx = -60; dx <= 60; ++dx)
                for (int dy = -8; dy <= 8; ++dy) {
                    const float l = Luma(frame->GetPixel(static_cast<int>(centre->x) + dx,
                                                         static_cast<int>(centre->y) + dy));
                    lo = std::min(lo, l);
                    hi = std::max(hi, l);
                }
            EXPECT_LT(hi - lo, 0.02f) << c.picture << ": " << behind << " shows through";
        }
        world.Find("Hub/" + c.shown)->SetActive(false);
    }
}

// On a tournament page and on the manager-mode view no text runs into a control it is not
// part of: not the page's own words, not the saving indicator that shows over it after each
// round, and the notice of a new achievement that comes up over it covers neither.
TEST_F(HubSceneTest, NothingOverATournamentPageRunsIntoItsControlsOrWords) {
    hub->saving->SetActive(true);
    sk::GameObject* notice = world.Find("Hub/" + achievements_screen::kNotice);
    ASSERT_NE(notice, nullptr);
    notice->SetActive(true);
    const sk::Rect noticeAt = notice->GetComponent<sk::RectTransform>()->canvasRect();
    const auto rectOf = [](const sk::Component& c) {
        return c.GetComponent<sk::RectTransform>()->canvasRect();
    };
    const auto overlap = [](const sk::Rect& a, const sk::Rect& b) {
        constexpr float kSlack = 1.f;  // canvas units: touching edges are no overlap
        return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
               a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
    };
    sk::GameObject* const pages[] = {hub->playoffs.get(), hub->roundOf16.get(), hub->groups.get(),
                                     hub->managerMode.get()};
    for (sk::GameObject* page : pages) {
        ASSERT_NE(page, nullptr);
        for (sk::GameObject* other : pages) other->SetActive(other == page);
        hub->tours->SetActive(page != hub->managerMode.get());
        Frames(2);
        sk::GameObject& screen = page == hub->managerMode.get() ? *page : *hub->tours;
        const std::vector<sk::Text*> words = page->GetComponentsInChildren<sk::Text>();
        std::vector<const sk::Text*> over(words.begin(), words.end());
        over.push_back(hub->saving->GetComponent<sk::Text>());
        for (const sk::Button* button : screen.GetComponentsInChildren<sk::Button>()) {
            const sk::Rect b = rectOf(*button);
            EXPECT_FALSE(overlap(noticeAt, b))
                << page->name << ": the notice covers " << button->gameObject().name;
            for (const sk::Text* text : over) {
                if (text->text.empty() || text->transform().IsChildOf(button->transform()))
                    continue;
                EXPECT_FALSE(overlap(rectOf(*text), b))
                    << page->name << ": \"" << text->text << "\" runs into "
                    << button->gameObject().name;
            }
        }
        for (const sk::Text* text : words)
            if (!text->text.empty())
                EXPECT_FALSE(overlap(noticeAt, rectOf(*text)))
                    << page->name << ": the notice covers \"" << text->text << "\"";
    }
}

// The notice of a new achievement comes up over whatever the hub shows: it must leave every
// text of the hub's main screen readable, the card captions at the top included.
TEST_F(HubSceneTest, TheUnlockNoticeCoversNoTextOfTheHub) {
    sk::GameObject* notice = world.Find("Hub/" + achievements_screen::kNotice);
    ASSERT_NE(notice, nullptr);
    notice->SetActive(true);
    Frames(1);
    const sk::Rect at = notice->GetComponent<sk::RectTransform>()->canvasRect();
    std::vector<const sk::Transform*> cards;
    for (const char* card : {"TopBar", "Team", "Round", "Care", "Balls", "BottomBar"}) {
        const sk::GameObject* o = world.Find(std::string("Hub/") + card);
        ASSERT_NE(o, nullptr) << card;
        cards.push_back(&o->transform());
    }
    int texts = 0;
    for (const sk::Text* text : world.FindObjectsOfType<sk::Text>()) {
        const sk::Transform& t = text->gameObject().transform();
        if (text->text.empty() ||
            std::none_of(cards.begin(), cards.end(),
                         [&](const sk::Transform* c) { return t.IsChildOf(*c); }))
            continue;
        ++texts;
        const sk::Rect r = text->rectTransform()->canvasRect();
        const bool overlap = r.x < at.x + at.width && at.x < r.x + r.width &&
                             r.y < at.y + at.height && at.y < r.y + r.height;
        EXPECT_FALSE(overlap) << "covers \"" << text->text << "\"";
    }
    EXPECT_GT(texts, 20);
}

}  // namespace
