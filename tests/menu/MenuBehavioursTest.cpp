/*
 * Builds menu behaviours by hand in the fixture's world, drives them with direct calls and button
 * events, and checks what they leave in the session state gm, the team records, the labels and the
 * save file. Inputs are mostly written to gm before a menu opens, since opening works out from
 * them which teams are owned and which one is on offer. References are wired between BeginBuild
 * and EndBuild, and Frames then lets per-frame updates run. Loops over cases share one world and
 * one gm, so they reset the fields they test and destroy the behaviour they built before the next
 * case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "career/AdMobAds.hpp"
#include "menu/FlagSelectButtons.hpp"
#include "menu/GetAge.hpp"
#include "menu/LdSettings.hpp"
#include "menu/LoadingBall.hpp"
#include "menu/MenuScript.hpp"
#include "menu/RateUs.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Math.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "state/TeamsList.hpp"
#include "state/save/PlayerData.hpp"
#include "state/save/SaveFile.hpp"
#include "tools/SessionFixture.hpp"
#include "tools/ShippedTeams.hpp"

namespace {

// The menu behaviours on hand-made objects, over the shipped team records and a session
// state with its own save directory.
class MenuBehavioursTest : public SessionFixture {
  protected:
    // Declared before list so that it is destroyed after it. Tests read isOpened from these
    // records to see what the menu decided.
    std::unique_ptr<TeamAssets> teams;
    TeamsList list;

    void SetUp() override {
        SessionFixture::SetUp();
        TeamAssetsResult loaded = LoadShippedTeams();
        // A failed load returns from SetUp here and the test body does not run, so the tests can
        // use teams without a null check. TearDown still runs.
        ASSERT_NE(loaded.assets, nullptr) << loaded.error;
        teams = std::move(loaded.assets);
        list = TeamsList(teams->records);
        // The mode and the record are static and outlive a test. Both are set here, and TearDown
        // switches the mode off again so that it does not leak into other suites.
        sk::Browser::SetRecordOnly(true);
        sk::Browser::ClearRecord();
    }
    void TearDown() override {
        sk::Browser::SetRecordOnly(false);
        SessionFixture::TearDown();
    }

    TeamsScriptable& Team(int t) { return teams->records[t]; }

    template <class T>
    T& Make(const std::string& name) {
        return world->Create(name).AddComponent<T>();
    }

    // The menu with its offer panel; opened (woken) by the end of the build.
    struct Menu {
        // Plain pointers to objects that live in the world. They are usable only while those
        // objects exist, so script must not be touched once its object has been destroyed and a
        // frame has run.
        MenuScript* script;
        sk::Text* name;
        sk::Text* cost;
        sk::Text* lvl;
        sk::GameObject* offer;
        sk::GameObject* continueButton;
    };
    Menu OpenMenu() {
        // Everything the script reads on waking has to be assigned before EndBuild, because the
        // labels, the offer and the team states are filled in at that point. A field set later
        // would miss the opening.
        world->BeginBuild();
        Menu m{};
        m.script = &Make<MenuScript>("Menu");
        m.script->teamsList = &list;
        m.name = &Make<sk::Text>("BuyName");
        m.cost = &Make<sk::Text>("BuyCost");
        m.lvl = &Make<sk::Text>("BuyLvl");
        m.offer = &world->Create("Offer");
        m.continueButton = &world->Create("Continue");
        m.script->buyName = m.name;
        m.script->buyCost = m.cost;
        m.script->buyLvl = m.lvl;
        m.script->buySelected = m.offer;
        m.script->continueTour = m.continueButton;
        // The flag image and the buy buttons are reached through script, so Menu has no fields for
        // them.
        m.script->buyFlag = &Make<sk::Image>("BuyFlag");
        for (int t = 0; t < kTeamCount; ++t)
            m.script->buyButtons[t] = &world->Create("Buy" + std::to_string(t));
        world->EndBuild();
        return m;
    }
    std::vector<int> OpenTeams() const {
        std::vector<int> open;
        for (int t = 0; t < kTeamCount; ++t)
            if (teams->records[t].isOpened) open.push_back(t);
        return open;
    }
};

// Two states are kept apart here: owned is the flag in gm->buyedFlags, open is isOpened in the
// team's record. Opening needs both the level and, for a team with a level requirement, the
// purchase.
TEST_F(MenuBehavioursTest, TeamsOpenByLevelAndPurchaseAndFreeTeamsAreOwnedAtOnce) {
    struct Case {
        int level;
        std::vector<int> bought;  // bought before the menu opens
    };
    // At level 4 with teams 0 and 2 bought, team 0 (level 4) opens, while team 2 (level 10) stays
    // owned but closed because 4 >= 10 is false.
    const Case cases[] = {{0, {}}, {1, {3}}, {4, {0, 2}}, {10, {0, 2, 35}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        gm->buyedFlags.fill(false);
        for (int t : c.bought) gm->buyedFlags[t] = true;
        gm->level = c.level;
        // With no gems at all, a charge for the free teams would show up in the balance check
        // after the loop.
        gm->gem = 0;
        Menu m = OpenMenu();
        for (int t = 0; t < kTeamCount; ++t) {
            const TeamsScriptable& team = Team(t);
            // Taken from the case and not from gm->buyedFlags, because opening the menu has
            // already set the flags of the free teams.
            const bool wasBought = std::find(c.bought.begin(), c.bought.end(), t) != c.bought.end();
            const bool reached = c.level >= team.openLevel;
            EXPECT_EQ(team.isOpened, reached && (team.openLevel <= 0 || wasBought))
                << team.flagName;
            // A team without a level requirement is owned for nothing the first time.
            EXPECT_EQ(gm->buyedFlags[t], wasBought || team.openLevel <= 0) << team.flagName;
        }
        EXPECT_EQ(gm->gem, 0);
        EXPECT_EQ(m.lvl->text, "Level: " + std::to_string(c.level));
        // The old menu goes before the next case opens another. Its labels and buttons stay in the
        // world under the same names, which does no harm as the tests hold pointers and never look
        // them up by name.
        sk::Destroy(m.script->gameObject());
        Frames(1);
    }
}

TEST_F(MenuBehavioursTest, PurchasesAreRefusedBelowTheLevelOrTheGemsAndAllowedAtExactlyBoth) {
    // Austria (team 0) opens at level 4 for 30 gems.
    ASSERT_EQ(Team(0).openLevel, 4);
    // The case table is written around these two numbers, so a change in the shipped data stops
    // the test here and not in a confusing later check.
    ASSERT_EQ(Team(0).buyGems, 30);
    struct Case {
        int level, gems;
        std::string message;  // in the name label; empty when bought
    };
    // The refusals miss by the smallest step: level 3 of 4, or 29 gems of 30. The purchases leave
    // 30 - 30 = 0 and 31 - 30 = 1 gems.
    const Case cases[] = {
        {3, 1000, "Level 4"}, {4, 29, "Not enough gems"},
        {3, 29, "Level 4"},  // the level is asked about first
        {4, 30, ""},          {9, 31, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.gems));
        gm->buyedFlags.fill(false);
        gm->level = c.level;
        gm->gem = c.gems;
        Menu m = OpenMenu();
        // BuyFlagBut buys whichever team buyFlagNum names. With the flags cleared, that is the
        // first team in the list.
        ASSERT_EQ(m.script->buyFlagNum, 0);
        m.script->BuyFlagBut();
        if (c.message.empty()) {
            EXPECT_TRUE(gm->buyedFlags[0]);
            EXPECT_TRUE(Team(0).isOpened);
            EXPECT_EQ(gm->gem, c.gems - 30);
            EXPECT_FALSE(m.script->buyButtons[0]->activeSelf());
            EXPECT_NE(m.name->text, "Austria");  // the offer moved on
        } else {
            EXPECT_EQ(m.name->text, c.message);
            EXPECT_FALSE(gm->buyedFlags[0]);
            EXPECT_EQ(gm->gem, c.gems);
            EXPECT_TRUE(m.script->buyButtons[0]->activeSelf());
        }
        sk::Destroy(m.script->gameObject());
        Frames(1);
    }
}

TEST_F(MenuBehavioursTest, TheOfferFollowsListOrderThroughPurchasesAndHidesOnlyWhenAllWereBought) {
    gm->buyedFlags.fill(false);
    gm->level = 10;
    // Level and gems are high enough that no purchase in this test is refused.
    gm->gem = 100000;
    Menu m = OpenMenu();
    // The first team not owned: Austria, then Belgium (Belarus is free).
    EXPECT_EQ(m.name->text, "Austria");
    EXPECT_EQ(m.cost->text, "30");
    m.script->BuyFlagBut();
    EXPECT_EQ(m.name->text, "Belgium");
    // Index 1 is passed over because that free team became owned when the menu opened.
    EXPECT_EQ(m.script->buyFlagNum, 2);
    // Buying a later team the user clicked leaves the offer at the first in list order.
    m.script->BuyFlagNum(8);
    m.script->BuyFlagBut();
    EXPECT_TRUE(gm->buyedFlags[8]);
    EXPECT_EQ(m.name->text, "Belgium");
    // Only the two purchases were charged: 30 for team 0 and the price of team 8. The free teams
    // cost nothing.
    EXPECT_EQ(gm->gem, 100000 - 30 - Team(8).buyGems);
    // Buy the rest; after the last one the panel keeps its last contents.
    for (int guard = 0; guard < kTeamCount && !m.script->allBuyed; ++guard) {
        // The loop is bounded by the team count, so an offer that stops moving cannot hang the
        // test.
        const int before = m.script->buyFlagNum;
        m.script->BuyFlagBut();
        // This has to come before the check below. After the last purchase there is no team to
        // move on to, so buyFlagNum stays as it was and the check would fail. It is also the way
        // out of the loop, as allBuyed stays false until a menu is opened again.
        if (std::all_of(gm->buyedFlags.begin(), gm->buyedFlags.end(), [](bool b) { return b; }))
            break;
        ASSERT_NE(m.script->buyFlagNum, before);
    }
    // Purchases run in list order, so team 35 is the last one bought and its name remains in the
    // label.
    EXPECT_EQ(m.name->text, Team(35).flagName);
    EXPECT_TRUE(m.offer->activeSelf());
    EXPECT_FALSE(m.script->allBuyed);
    sk::Destroy(m.script->gameObject());
    Frames(1);
    // Opened again with everything owned, the menu hides the offer.
    Menu again = OpenMenu();
    EXPECT_TRUE(again.script->allBuyed);
    EXPECT_FALSE(again.offer->activeSelf());
}

TEST_F(MenuBehavioursTest, ContinueShowsOnlyForARunningTournamentNotAbandoned) {
    Menu m = OpenMenu();
    struct Case {
        bool continueTour, eliminated, shown;
    };
    for (const Case c : {Case{false, false, false}, Case{true, false, true},
                         Case{true, true, false}, Case{false, true, false}}) {
        gm->continueTour = c.continueTour;
        gm->eliminated = c.eliminated;
        // Nothing tells the menu about the change. It reads both flags during the frame, so one
        // frame is enough to show or hide the button.
        Frames(1);
        EXPECT_EQ(m.continueButton->activeSelf(), c.shown) << c.continueTour << c.eliminated;
    }
}

TEST_F(MenuBehavioursTest, TeamButtonsShowOpenTeamsOnTheChoiceScreenAndUnboughtOnesInTheShop) {
    gm->buyedFlags.fill(false);
    gm->buyedFlags[0] = true;  // Austria bought earlier
    gm->level = 4;
    // The menu must open before the screens are built: it works out isOpened, which the choice
    // screen's cells go by.
    Menu m = OpenMenu();
    struct Cell {
        FlagSelectButtons* behaviour;
        sk::GameObject* button;
    };
    sk::Text& selectedName = Make<sk::Text>("SelectedName");
    sk::Text& selectedGems = Make<sk::Text>("SelectedGems");
    auto makeScreen = [&](bool shop) {
        world->BeginBuild();
        sk::GameObject& screen = world->Create(shop ? "Shop" : "Choice");
        // Kept inactive while it is built, so that the cells first show themselves when the screen
        // is switched on below, as when a player opens it.
        screen.SetActive(false);
        std::vector<Cell> cells;
        for (int t = 0; t < kTeamCount; ++t) {
            sk::GameObject& cell = screen.AddChild("Cell" + std::to_string(t));
            sk::GameObject& button = cell.AddChild("Button");
            auto& b = button.AddComponent<sk::Button>();
            auto& f = cell.AddComponent<FlagSelectButtons>();
            f.team = &Team(t);
            f.button = &b;
            f.buyScreen = shop;
            f.selectedName = &selectedName;
            f.selectedGems = &selectedGems;
            cells.push_back({&f, &button});
        }
        world->EndBuild();
        screen.SetActive(true);  // the screen opens
        return cells;
    };
    const std::vector<Cell> choice = makeScreen(false);
    for (int t = 0; t < kTeamCount; ++t)
        EXPECT_EQ(choice[t].button->activeSelf(), Team(t).isOpened) << Team(t).flagName;
    // Team 0 needs level 4 and was bought, so it shows. Team 2 needs level 10 and is neither
    // reached nor bought.
    EXPECT_TRUE(choice[0].button->activeSelf());
    EXPECT_FALSE(choice[2].button->activeSelf());  // Belgium: level 10
    // Team 1 is pre-selected whenever its button shows.
    EXPECT_EQ(m.script->selectFlagNum, 1);
    EXPECT_EQ(selectedName.text, Team(1).flagName);

    // The shop goes by ownership alone, not by level: Belgium is offered here although level 4 is
    // too low for it, while the free teams are missing because they are already owned.
    const std::vector<Cell> shop = makeScreen(true);
    for (int t = 0; t < kTeamCount; ++t)
        EXPECT_EQ(shop[t].button->activeSelf(), !gm->buyedFlags[t]) << Team(t).flagName;
    // A click shows the team in the selection area, with its price in the shop.
    shop[2].button->GetComponent<sk::Button>()->onClick.Invoke();
    EXPECT_EQ(selectedName.text, "Belgium");
    EXPECT_EQ(selectedGems.text, "100");
}

TEST_F(MenuBehavioursTest, TheAgeGateRoundsTheYearHalvesToEvenAndStoresTheAgeIn2020) {
    int adverts = 0;
    // Takes the place of the advertising object and counts how often one is created.
    struct Counted : sk::Behaviour {
        int* count = nullptr;
        // The prefab's builder sets count after AddComponent has returned, so Awake has to run
        // later than the builder. Run any earlier, it would dereference null.
        void Awake() override { ++*count; }
    };
    sk::Prefab advert("AdMob",
                      [&](sk::GameObject& o) { o.AddComponent<Counted>().count = &adverts; });
    gm->admobP = &advert;
    struct Case {
        float slider;
        int year, age;
        sk::ads::MaxAdContentRating band;
    };
    // Both halves are exact in a float and go to the even year: 2007.5 up to 2008, 2008.5 down to
    // 2008, where rounding halves up would give 2009. The age is 2020 minus the year, so 2023
    // gives -3, which is stored as it is and rated G.
    const Case cases[] = {
        {2007.5f, 2008, 12, sk::ads::MaxAdContentRating::T},
        {2008.5f, 2008, 12, sk::ads::MaxAdContentRating::T},
        {2008.4f, 2008, 12, sk::ads::MaxAdContentRating::T},
        {2013.6f, 2014, 6, sk::ads::MaxAdContentRating::G},
        {2009.f, 2009, 11, sk::ads::MaxAdContentRating::PG},
        {2004.f, 2004, 16, sk::ads::MaxAdContentRating::MA},
        {2023.f, 2023, -3, sk::ads::MaxAdContentRating::G},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        world->BeginBuild();
        GetAge& gate = Make<GetAge>("AgeGate");
        sk::Slider& slider = Make<sk::Slider>("Slider");
        // The range is set first, so that the year already lies inside it when the value is
        // assigned.
        slider.SetMinValue(1900.f);
        slider.SetMaxValue(2030.f);
        slider.SetValue(c.slider);
        gate.ageSli = &slider;
        gate.ageText = &Make<sk::Text>("Year");
        world->EndBuild();
        // The gate copies the slider's year to its label during a frame.
        Frames(1);
        EXPECT_EQ(gate.ageText->text, std::to_string(c.year));
        // Cleared so that the flag found in the save below must come from this OkBut.
        gm->ageGeted = false;
        gate.OkBut();
        EXPECT_EQ(gm->userAge, c.age);
        EXPECT_EQ(AdMobAds::RatingForAge(gm->userAge), c.band);
        // The count runs on over the cases, so each confirmation must create exactly one
        // advertising object. The macro evaluates ++n once.
        EXPECT_EQ(adverts, ++n);
        // Saved at once, age and flag both.
        PlayerData saved;
        ASSERT_EQ(SaveFile::Read(dataDir / SaveFile::kFileName, saved), SaveReadResult::Ok);
        EXPECT_TRUE(saved.ageGeted);
        EXPECT_EQ(saved.userAge, c.age);
        sk::Destroy(gate.gameObject());
        Frames(1);
    }
    // A gate without slider or label is enough, as the link uses neither.
    GetAge& gate = Make<GetAge>("Links");
    gate.PrivacyLink();
    // The page address is the last argument of the recorded command.
    EXPECT_EQ(sk::Browser::lastCommand().back(), sk::Settings::Current().privacyPolicyPage);
}

TEST_F(MenuBehavioursTest, EveryRatingAnswerSavesAndOnlyLaterAsksAgain) {
    struct Case {
        int button;
        bool rated;
        bool storeOpened;
    };
    // Only answer 1 leaves the player unrated. The values -1 and 0 count as answered without a
    // visit to the store, while 2 and 7 open it.
    const Case cases[] = {
        {-1, true, false}, {0, true, false}, {1, false, false}, {2, true, true}, {7, true, true}};
    // One prompt takes all the answers, and no frame is run in the loop. In MenuRenderTest an
    // answered prompt has left the world after the frames of its click, so stepping here could
    // leave the reference dangling.
    RateUs& prompt = Make<RateUs>("RateUs");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Starts from the opposite value, so the check cannot pass on a leftover from the previous
        // case.
        gm->isRated = !c.rated;
        sk::Browser::ClearRecord();
        prompt.RateButtons(c.button);
        EXPECT_EQ(gm->isRated, c.rated);
        EXPECT_EQ(sk::Browser::openCount(), c.storeOpened ? 1 : 0);
        if (c.storeOpened) {
            EXPECT_EQ(sk::Browser::lastCommand().back(), sk::Settings::Current().storePage);
        }
        PlayerData saved;
        ASSERT_EQ(SaveFile::Read(dataDir / SaveFile::kFileName, saved), SaveReadResult::Ok);
        EXPECT_EQ(saved.isRated, c.rated);
    }
}

TEST_F(MenuBehavioursTest, SoundSwitchesMuteTheirSourceAndSwapTheirImagesWithinOneFrame) {
    world->BeginBuild();
    LdSettings& settings = Make<LdSettings>("Settings");
    settings.music = &Make<sk::AudioSource>("Music");
    settings.uiSound = &Make<sk::AudioSource>("UiSound");
    settings.sndOn = &Make<sk::Image>("SndOn");
    settings.sndOff = &Make<sk::Image>("SndOff");
    settings.fxOn = &Make<sk::Image>("FxOn");
    settings.fxOff = &Make<sk::Image>("FxOff");
    settings.sndOnB = &Make<sk::Button>("SndOnB");
    settings.sndOffB = &Make<sk::Button>("SndOffB");
    settings.fxOnB = &Make<sk::Button>("FxOnB");
    settings.fxOffB = &Make<sk::Button>("FxOffB");
    world->EndBuild();
    // Both switches start on, and the frame below brings the sources and images in line before the
    // first press.
    gm->soundOn = true;
    gm->fxOn = true;
    Frames(1);
    struct Step {
        sk::Button* press;
        bool soundOn, fxOn;
    };
    // Each step changes one switch and leaves the other alone, so together they pass through all
    // four combinations and end where they began.
    const Step steps[] = {{settings.sndOffB.get(), false, true},
                          {settings.fxOffB.get(), false, false},
                          {settings.sndOnB.get(), true, false},
                          {settings.fxOnB.get(), true, true}};
    for (const Step& s : steps) {
        // The test connects no listeners, so this works only because LdSettings attached its own
        // to the buttons.
        s.press->onClick.Invoke();
        Frames(1);
        EXPECT_EQ(gm->soundOn, s.soundOn);
        EXPECT_EQ(gm->fxOn, s.fxOn);
        // mute is the inverse of the flag: sound off means muted. The ON and OFF images are
        // likewise opposites.
        EXPECT_EQ(settings.music->mute, !s.soundOn);
        EXPECT_EQ(settings.uiSound->mute, !s.fxOn);
        EXPECT_EQ(settings.sndOn->enabled(), s.soundOn);
        EXPECT_EQ(settings.sndOff->enabled(), !s.soundOn);
        EXPECT_EQ(settings.fxOn->enabled(), s.fxOn);
        EXPECT_EQ(settings.fxOff->enabled(), !s.fxOn);
    }
}

TEST_F(MenuBehavioursTest, TheLoadingBallTurnsClockwiseAtEightyDegreesASecondOfGameTime) {
    world->BeginBuild();
    LoadingBall& spinner = Make<LoadingBall>("Loading");
    sk::GameObject& ball = world->Create("Ball");
    ball.AddComponent<sk::RectTransform>();
    spinner.ball = &ball.AddComponent<sk::Image>();
    world->EndBuild();
    // The fixture's frame is therefore 1/50 s, and the ball turns 80 / 50 = 1.6 degrees in each.
    Frames(50);  // one second
    // Clockwise seen on the screen is a negative turn about z.
    const float z = ball.transform().eulerAngles().z;
    // The angle may be reported as -80 or as 280. Adding 80 gives 0 or 360, and the remainder by
    // 360 is 0 for both. The tolerance of 0.5 is smaller than one frame's turn, so a single frame
    // too many or too few fails.
    EXPECT_NEAR(std::remainder(z + 80.f, 360.f), 0.f, 0.5f) << z;
}

}  // namespace
