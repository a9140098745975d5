/*
 * Checks the hub's massage and speech treatments: what they cost, how far they move the tiredness
 * or motivation of the user's team, and what the dialogue says. One test runs a table, with a
 * fresh hub per row, and compares the session, the team record and the save file. The other reads
 * the hub's price and effect labels.
 */
#include <gtest/gtest.h>

#include "career/HubFixture.hpp"
#include "state/save/PlayerData.hpp"
#include "state/save/SaveFile.hpp"

namespace {

class ConditionTest : public HubFixture {};

TEST_F(ConditionTest, MassageAndSpeechAtTheirLimitsAndRefusals) {
    enum class Treatment { Massage, Speech };
    struct Case {
        Treatment treatment;
        int cash;
        int value;    // tiredness for a massage, motivation for a speech
        int costLvl;  // tirCostLvl or motCostLvl
        int upLvl;    // tirUpLvl or motUpLvl
        const char* message;
        int cashAfter;
        int valueAfter;
    };
    // Results stay within 0 to 100: tiredness 10 less 15 ends at 0, motivation 95 plus 20 at 100.
    // A speech at full motivation takes 5 points off instead.
    const Case cases[] = {
        {Treatment::Massage, 200, 40, 0, 0, "-15 Tiredness", 0, 25},  // money equal to the price
        {Treatment::Massage, 199, 40, 0, 0, "Not enough money", 199, 40},
        {Treatment::Massage, 500, 10, 0, 0, "-15 Tiredness", 300, 0},
        {Treatment::Massage, 500, 0, 0, 0, "0 Tiredness", 300, 0},  // paid for nothing
        {Treatment::Massage, 500, 80, 3, 3, "-45 Tiredness", 440, 35},
        {Treatment::Massage, 159, 80, 1, 0, "Not enough money", 159, 80},
        {Treatment::Speech, 200, 95, 0, 0, "+20 Motivation", 0, 100},
        {Treatment::Speech, 500, 100, 0, 0, "-5 Motivation", 300, 95},
        {Treatment::Speech, 500, 30, 2, 2, "+40 Motivation", 400, 70},
        {Treatment::Speech, 99, 30, 2, 2, "Not enough money", 99, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + std::string(" from ") + std::to_string(c.value));
        Reset();
        gm->selectedCountry = 33;
        const bool massage = c.treatment == Treatment::Massage;
        (massage ? gm->tirCostLvl : gm->motCostLvl) = c.costLvl;
        (massage ? gm->tirUpLvl : gm->motUpLvl) = c.upLvl;
        BuildHub();
        gm->cash = c.cash;
        int& value = massage ? User().tired : User().motivation;
        // Set after BuildHub(), since opening at round 0 puts tiredness and motivation back to 50.
        // The reference points into the team record, so it also shows the outcome of the
        // treatment.
        value = c.value;
        massage ? hub->Massage() : hub->Motivation();
        EXPECT_EQ(hub->dialogueText->text, c.message);
        EXPECT_TRUE(hub->dialogue->activeSelf());
        EXPECT_EQ(gm->cash, c.cashAfter);
        EXPECT_EQ(value, c.valueAfter);
        // A treatment saves; a refusal does not.
        PlayerData saved;
        ASSERT_EQ(SaveFile::Read(dataDir / "playerInfo.dat", saved), SaveReadResult::Ok);
        const bool refused = std::string(c.message) == "Not enough money";
        // Cash was changed after the hub opened, so a refusal leaves an older amount in the file
        // and the two differ. A refused row must therefore not use the fixture's 500.
        EXPECT_EQ(saved.cash == c.cashAfter, !refused);
    }
}

TEST_F(ConditionTest, TheHubShowsThePricesAndEffectsOfTheCurrentLevels) {
    gm->tirCostLvl = 1;
    gm->motUpLvl = 3;
    BuildHub();
    Frames(1);
    EXPECT_EQ(hub->tirCostText->text, "160");
    EXPECT_EQ(hub->motCostText->text, "200");
    EXPECT_EQ(hub->tirValText->text, "-15 Tired");
    EXPECT_EQ(hub->modValText->text, "+50 Motivation");
}

}  // namespace
