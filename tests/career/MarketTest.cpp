/*
 * Checks the market, where gems buy upgrade levels. Buttons 1 to 18 stand for six upgrades with
 * three levels each, so button 13 is the first level of the fifth. A purchase takes two steps:
 * UpgradeButton() records a selection or clears it to -1, then the confirm control checks level
 * and gems, raises the level and clears the selection. The session changes at once, while the save
 * file waits for the exit control.
 */
#include <gtest/gtest.h>

#include "career/HubFixture.hpp"
#include "career/MarketButtons.hpp"
#include "career/UpgradeTable.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace {

// The market panel with its labels, confirm control and refusal notice, and the values
// controller wired to them.
class MarketTest : public HubFixture {
  protected:
    sk::GameObject* market = nullptr;
    std::array<MarketButtons*, 18> buttons{};

    void OpenMarket() {
        BuildHub();
        market = &upgrade->gameObject();
        // A second build adds the controls that BuildHub() leaves out. The market is still hidden,
        // so Upgrade has not woken and finds them when it does.
        world->BeginBuild();
        upgrade->okBut = &market->AddChild("Ok").AddComponent<sk::Button>();
        upgrade->exitBut = &market->AddChild("Exit").AddComponent<sk::Button>();
        upgrade->okText = &market->AddChild("OkText").AddComponent<sk::Text>();
        upgrade->whiches = &market->AddChild("Whiches").AddComponent<sk::Text>();
        upgrade->tirCostText = &market->AddChild("TirCost").AddComponent<sk::Text>();
        upgrade->neg = &market->AddChild("Neg");
        upgrade->neg->SetActive(false);
        upgrade->motUpWay1 = &market->AddChild("Way1").AddComponent<sk::Image>();
        upgrade->motUpWay2 = &market->AddChild("Way2").AddComponent<sk::Image>();
        upgrade->motUp2 = &market->AddChild("Mark2").AddComponent<sk::Image>();
        upgrade->motUp3 = &market->AddChild("Mark3").AddComponent<sk::Image>();
        world->EndBuild();
        // The panel wakes (and wires its confirm and exit controls) when first shown.
        market->SetActive(true);
        Frames(1);
    }
    // A level button, then the confirm control the market wired.
    void Buy(int upNum) {
        upgrade->UpgradeButton(upNum);
        // A refused button leaves -1 and confirming is skipped, so a refusal shows up as an
        // unchanged level.
        if (upgrade->selectedUp != -1) upgrade->okBut->onClick.Invoke();
    }
};

TEST_F(MarketTest, AtLevelZeroOnlyTheFirstLevelOfEachUpgradeSelects) {
    OpenMarket();
    // A remainder of 1 marks a first level: 1, 4, 7, 10, 13 and 16. The button after each of these
    // must also clear the selection just made.
    for (int n = 1; n <= 18; ++n) {
        upgrade->UpgradeButton(n);
        const bool first = n % 3 == 1;
        EXPECT_EQ(upgrade->selectedUp, first ? n : -1) << n;
        // Showing or hiding the confirm control is left to a frame, so one has to pass before the
        // check.
        Frames(1);
        EXPECT_EQ(upgrade->okBut->gameObject().activeSelf(), first) << n;
        if (first) {
            EXPECT_EQ(upgrade->whiches->text, MarketRowFor(n)->description);
        }
    }
    upgrade->UpgradeButton(19);
    upgrade->UpgradeButton(0);
    EXPECT_EQ(upgrade->selectedUp, -1);
}

TEST_F(MarketTest, EveryPurchasePath) {
    struct Case {
        int gems;
        int level;  // current level of the upgrade bought
        int upNum;
        bool bought;
        int gemsAfter;
    };
    // The three levels cost 5, 10 and 20 gems. Apart from too few gems, a purchase fails when it
    // would skip a level, as button 2 at level 0, or when the level is already reached, as button
    // 3 at level 3. Buying adds one to the current level, so -1 ends at 0.
    const Case cases[] = {
        {5, 0, 1, true, 0},      {4, 0, 1, false, 4},     {10, 1, 2, true, 0},
        {9, 1, 2, false, 9},     {20, 2, 3, true, 0},     {100, 0, 2, false, 100},
        {100, 3, 3, false, 100}, {100, -1, 13, true, 95}, {100, 2, 18, true, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.upNum) + " at level " + std::to_string(c.level));
        Reset();
        gm->gem = c.gems;
        const MarketRow& row = *MarketRowFor(c.upNum);
        // LevelField() gives access to the session's own field, so the level is in place before
        // the market opens.
        LevelField(*gm, row.kind) = c.level;
        OpenMarket();
        upgrade->selectedUp = c.upNum;  // a selection made while the level allowed it
        upgrade->okBut->onClick.Invoke();
        EXPECT_EQ(gm->gem, c.gemsAfter);
        EXPECT_EQ(LevelOf(*gm, row.kind), c.bought ? c.level + 1 : c.level);
        EXPECT_EQ(upgrade->neg->activeSelf(), !c.bought);
        EXPECT_EQ(upgrade->selectedUp, -1);
    }
}

TEST_F(MarketTest, ABoughtLevelChangesTheValuesAtOnceAndTheMarksFollowTheLevel) {
    // Enough for the purchases below: 5 for button 13, then 5 + 10 + 20 for the speech, 40 in
    // total.
    gm->gem = 100;
    OpenMarket();
    Buy(13);
    EXPECT_EQ(upgrade->tirCost, 160);
    EXPECT_EQ(upgrade->tirCostText->text, "160");
    Frames(1);
    EXPECT_EQ(hub->tirCostText->text, "160");
    // Speech strength through its three levels: segments lit, marks hidden.
    struct Look {
        bool way2, mark2, mark3;
    };
    // Indexed by the level less one. Level 2 lights the second segment and hides its mark; level 3
    // keeps that and hides the third mark too.
    const Look looks[] = {{false, true, true}, {true, false, true}, {true, false, false}};
    for (int level = 1; level <= 3; ++level) {
        Buy(level);
        Frames(1);
        EXPECT_EQ(gm->motUpLvl, level);
        EXPECT_TRUE(upgrade->motUpWay1->gameObject().activeSelf());
        const Look& l = looks[level - 1];
        EXPECT_EQ(upgrade->motUpWay2->gameObject().activeSelf(), l.way2);
        EXPECT_EQ(upgrade->motUp2->gameObject().activeSelf(), l.mark2);
        EXPECT_EQ(upgrade->motUp3->gameObject().activeSelf(), l.mark3);
    }
    EXPECT_EQ(upgrade->motUp, 50);
    // At the top level none of the upgrade's three buttons can be selected again.
    for (int n = 1; n <= 3; ++n) {
        upgrade->UpgradeButton(n);
        EXPECT_EQ(upgrade->selectedUp, -1);
    }
    // Massage strength level 3 removes 45 although its button reads 40.
    EXPECT_EQ(MarketRowFor(12)->description, "Tiredness -40 per Massage");
    EXPECT_EQ(kUpgradeValues[static_cast<size_t>(UpgradeKind::TirUp)][3], 45);
}

TEST_F(MarketTest, APurchaseReachesTheSaveOnlyWhenTheMarketCloses) {
    gm->gem = 5;
    gm->Save();
    OpenMarket();
    // Uses up the 5 gems. The second purchase below works because the reload gives them back.
    Buy(7);
    EXPECT_EQ(gm->motDownLvl, 1);
    gm->Load();  // a reload before closing takes it back
    EXPECT_EQ(gm->motDownLvl, 0);
    EXPECT_EQ(gm->gem, 5);
    Buy(7);
    upgrade->exitBut->onClick.Invoke();
    gm->Load();
    EXPECT_EQ(gm->motDownLvl, 1);
    EXPECT_EQ(gm->gem, 0);
}

TEST_F(MarketTest, ALevelButtonSelectsItsNumber) {
    gm->gem = 5;
    OpenMarket();
    world->BeginBuild();
    // Button and MarketButtons share one object, and a frame passes before the click so that the
    // number is wired to it. Button 16 is a first level, so it can be selected at level 0.
    sk::GameObject& o = market->AddChild("Level16");
    o.AddComponent<sk::Button>();
    o.AddComponent<MarketButtons>().upButNum = 16;
    world->EndBuild();
    Frames(1);
    o.GetComponent<sk::Button>()->onClick.Invoke();
    EXPECT_EQ(upgrade->selectedUp, 16);
}

}  // namespace
