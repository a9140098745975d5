/*
 * Gives the career tests a working hub with fake tournament pages and a fake achievement service.
 * SetUp() loads the shipped teams and installs the recorder and a fixed clock; the test then fills
 * in the session, and BuildHub() assembles the hub, whose opening logic has run by the time it
 * returns. From there tests call the hub and read its labels and panels, or the calls and
 * arguments the fakes kept. The hub works on the fixture's own groups and team list, so changes
 * show on either side.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "career/Achs.hpp"
#include "career/HubPages.hpp"
#include "career/LoadoutSc.hpp"
#include "career/Upgrade.hpp"
#include "platform/services/Achievements.hpp"
#include "platform/services/Clock.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "state/TeamsList.hpp"
#include "tools/SessionFixture.hpp"
#include "tools/ShippedTeams.hpp"

// A bracket page that records what the hub asks of it.
struct FakeBracket : sk::Behaviour, BracketPage {
    // BuildHub() fills this for the play-off page; on the knock-out page it stays zero.
    std::array<std::int32_t, 16> playoffTeams{};
    // Calls in order, with the flag spelled out, so a test can check the last one or search the
    // whole log. Opening the hub can add entries before the test makes its first call.
    std::vector<std::string> calls;
    std::array<std::int32_t, 8> fiTeams{};
    std::array<std::int32_t, 4> winners{};
    // What SkipMatchButton decides.
    int skipResult = 1;
    // Not owned. While it is null, SkipMatchButton() is logged but decides nothing; BuildHub()
    // points it at gm.
    GameManager* session = nullptr;

    void IsItMenu(bool menu) override {
        calls.push_back(menu ? "IsItMenu(true)" : "IsItMenu(false)");
    }
    void InitFourTeams() override { calls.push_back("InitFourTeams"); }
    void InitFiTeams(const std::array<std::int32_t, 8>& t) override {
        fiTeams = t;
        calls.push_back("InitFiTeams");
    }
    void InitWinners(const std::array<std::int32_t, 4>& t) override {
        winners = t;
        calls.push_back("InitWinners");
    }
    void InitFinalTeams() override { calls.push_back("InitFinalTeams"); }
    // Takes the place of playing the match: the result goes straight into the session, where the
    // hub's settlement finds it. With skipResult 2 the hub then reports a loss.
    void SkipMatchButton() override {
        calls.push_back("SkipMatchButton");
        if (session) session->matchResult = skipResult;
    }
    const std::array<std::int32_t, 16>& PlayoffTeams() const override { return playoffTeams; }
    void StopEachFrame() override { calls.push_back("StopEachFrame"); }
};

// The group page's counterpart to FakeBracket. The fixtures pointer must be set before Fixtures()
// is called, because that returns a reference through it.
struct FakeGroups : sk::Behaviour, GroupPage {
    std::vector<std::string> calls;
    sk::GameObject* fixtures = nullptr;
    void OpenGroups(bool menu) override {
        calls.push_back(menu ? "OpenGroups(true)" : "OpenGroups(false)");
    }
    void ChangePage() override { calls.push_back("ChangePage"); }
    void SetGroupsWinners() override { calls.push_back("SetGroupsWinners"); }
    sk::GameObject& Fixtures() override { return *fixtures; }
};

struct FakeFinals : sk::Behaviour, FinalsPage {
    // Team numbers start at 0, so -1 marks a final that has not been set up.
    int team1 = -1, team2 = -1;
    void InitTheFinals(int a, int b) override {
        team1 = a;
        team2 = b;
    }
};

struct FakeManagerMatch : sk::Behaviour, ManagerModeMatch {
    // Starts at -1 so that a view that was not called can be told from one that was given zeros.
    std::array<int, 4> got{-1, -1, -1, -1};
    void MatchStatistics(int a, int b, int sa, int sb) override { got = {a, b, sa, sb}; }
};

// A service that only records what is reported.
struct RecordingAchievements : sk::AchievementService {
    bool signedIn = true;
    std::vector<std::string> reported;
    int listShown = 0;
    bool IsSignedIn() const override { return signedIn; }
    void ReportProgress(const std::string& id, double percent,
                        const std::function<void(bool)>& done) override {
        // Partial progress is dropped: 50 percent leaves the list as it was, yet done still gets
        // true, so the caller sees a success.
        if (percent >= 100.0) reported.push_back(id);
        if (done) done(true);
    }
    void ShowList() override { ++listShown; }
};

// The session state, the shipped team records and a hub object with the hub's controller,
// the market's value controller, the achievements reporter and fake tournament pages, each
// panel and label a plain object the tests can read. Set the session up, then BuildHub().
class HubFixture : public SessionFixture {
  protected:
    // The records behind the team list, kept here so that they live as long as the list built from
    // them.
    std::unique_ptr<TeamAssets> assets;
    TeamsList teams;
    // Plain pointers to objects owned elsewhere: the service holds the recorder, the world holds
    // the components. They go stale at TearDown() and are set anew by SetUp() and BuildHub().
    RecordingAchievements* achievements = nullptr;
    LoadoutSc* hub = nullptr;
    Upgrade* upgrade = nullptr;
    FakeBracket* playoffsPage = nullptr;
    FakeBracket* knockoutPage = nullptr;
    FakeGroups* groupsPage = nullptr;
    FakeFinals* finalsPage = nullptr;
    std::array<FakeManagerMatch*, 2> managerMatches{};

    void SetUp() override {
        SessionFixture::SetUp();
        auto loaded = LoadShippedTeams();
        // A failed load ends SetUp() here with its reason in the message, since the team list
        // below needs the records.
        ASSERT_TRUE(loaded.assets) << loaded.error;
        assets = std::move(loaded.assets);
        teams = TeamsList(assets->records);
        auto service = std::make_unique<RecordingAchievements>();
        // Taken before the move, because the unique_ptr is empty afterwards.
        achievements = service.get();
        sk::AchievementService::SetCurrent(std::move(service));
        sk::Clock::SetFixed(sk::DateTime::FromFields(2026, 5, 1, 10, 0, 0));
        // The amount the tables count from: 500 less a massage at 200 leaves 300.
        gm->cash = 500;
        gm->continueTour = true;
    }
    void TearDown() override {
        // Recorder and clock are process-wide, so they are put back here and do not carry over
        // into the next test.
        sk::AchievementService::SetCurrent(nullptr);
        sk::Clock::UseSystem();
        SessionFixture::TearDown();
    }

    // A fresh session, records and hub for the next case of a table.
    void Reset() {
        // The order matters: the old session is closed before its files are deleted, and they are
        // gone before SetUp(), so the next case cannot load this one's save. Pointers such as hub
        // are stale until BuildHub() is called again.
        TearDown();
        for (const auto& file : std::filesystem::directory_iterator(dataDir))
            std::filesystem::remove_all(file.path());
        // SetUp() does not touch the groups, so the scores and winners of the last case are
        // cleared here.
        groups = GroupsScriptable();
        SetUp();
    }

    TeamsScriptable& Team(int t) { return *teams.teams[static_cast<size_t>(t)]; }
    // Follows selectedCountry at the moment of the call, so choose the country first.
    TeamsScriptable& User() { return Team(gm->selectedCountry); }

    sk::Ref<sk::Text> Label(sk::GameObject& parent, const std::string& name) {
        return &parent.AddChild(name).AddComponent<sk::Text>();
    }
    // Hidden by default, so a panel found active later was opened by the hub.
    sk::Ref<sk::GameObject> Panel(sk::GameObject& parent, const std::string& name,
                                  bool active = false) {
        sk::GameObject& o = parent.AddChild(name);
        o.SetActive(active);
        return &o;
    }
    // A missing label gives a readable marker that shows up in a failed comparison.
    std::string TextOf(const sk::Ref<sk::Text>& t) const { return t ? t->text : "<none>"; }

    void BuildHub() {
        // Objects are created and wired between BeginBuild() and EndBuild(), so the components
        // find their references in place when they start.
        world->BeginBuild();
        sk::GameObject& root = world->Create("Hub");
        sk::GameObject& market = root.AddChild("Market");
        upgrade = &market.AddComponent<Upgrade>();
        // Kept hidden so that Upgrade wakes only when a test shows the market, after adding the
        // buttons it wires.
        market.SetActive(false);
        hub = &root.AddComponent<LoadoutSc>();
        root.AddComponent<Achs>().teams = &teams;
        LoadoutSc& h = *hub;
        h.gs = &groups;
        h.teamsList = &teams;
        h.upgrade = upgrade;
        for (int i = 0; i < 4; ++i) {
            h.atts[static_cast<size_t>(i)] =
                &root.AddChild("Att" + std::to_string(i)).AddComponent<sk::Slider>();
            h.atts[static_cast<size_t>(i)]->SetMaxValue(100000.f);
            h.attValue[static_cast<size_t>(i)] = Label(root, "AttValue" + std::to_string(i));
        }
        for (int i = 0; i < 3; ++i)
            h.doubles[static_cast<size_t>(i)] = Panel(root, "Double" + std::to_string(i));
        h.levelSli = &root.AddChild("LevelSlider").AddComponent<sk::Slider>();
        // The first entry spells out std::pair and so fixes the element type for the braced ones
        // after it, which works because these fields share one type. A new panel needs just a row
        // here, unless it has another parent or carries a component.
        for (auto [field, name] : {std::pair{&LoadoutSc::waitP, "Wait"},
                                   {&LoadoutSc::hak1, "Hak1"},
                                   {&LoadoutSc::hak2, "Hak2"},
                                   {&LoadoutSc::saving, "Saving"},
                                   {&LoadoutSc::dialogue, "Dialogue"},
                                   {&LoadoutSc::nextRound, "NextRound"},
                                   {&LoadoutSc::eliminated, "Eliminated"},
                                   {&LoadoutSc::champion, "Champion"},
                                   {&LoadoutSc::tours, "Tours"},
                                   {&LoadoutSc::matchDay, "MatchDay"},
                                   {&LoadoutSc::afterMatch, "AfterMatch"},
                                   {&LoadoutSc::watchAdsP, "WatchAds"}})
            h.*field = Panel(root, name);
        // The three pages are children of Tours, so activeInHierarchy() is true for a page only
        // when Tours is shown as well.
        h.playoffs = Panel(*h.tours, "Playoffs");
        h.groups = Panel(*h.tours, "Groups");
        h.roundOf16 = Panel(*h.tours, "RoundOf16");
        h.managerMode = Panel(root, "ManagerMode");
        // No hub field receives the fakes; they sit as components on the panels for the hub to
        // find there. The two brackets have the same type but separate logs, which is how a test
        // tells which page was used.
        playoffsPage = &h.playoffs->AddComponent<FakeBracket>();
        playoffsPage->playoffTeams = GroupsScriptable::kPlayoffBracket;
        knockoutPage = &h.roundOf16->AddComponent<FakeBracket>();
        finalsPage = &h.roundOf16->AddChild("Finals").AddComponent<FakeFinals>();
        groupsPage = &h.groups->AddComponent<FakeGroups>();
        groupsPage->fixtures = &h.groups->AddChild("Fixtures");
        // Skipping on either page has to write its result to the same session.
        playoffsPage->session = knockoutPage->session = gm;
        // Match1 receives the first four values of OpenManagerMode(), Match2 the last four.
        managerMatches[0] = &h.managerMode->AddChild("Match1").AddComponent<FakeManagerMatch>();
        managerMatches[1] = &h.managerMode->AddChild("Match2").AddComponent<FakeManagerMatch>();
        for (auto [field, name] : {std::pair{&LoadoutSc::dialogueText, "DialogueText"},
                                   {&LoadoutSc::nextRoundText, "NextRoundText"},
                                   {&LoadoutSc::teamName, "TeamName"},
                                   {&LoadoutSc::flagName, "FlagName"},
                                   {&LoadoutSc::cash, "Cash"},
                                   {&LoadoutSc::gem, "Gem"},
                                   {&LoadoutSc::level, "Level"},
                                   {&LoadoutSc::roundName, "RoundName"},
                                   {&LoadoutSc::nextOpponentText, "NextOpponent"},
                                   {&LoadoutSc::nextOpOv, "NextOpOv"},
                                   {&LoadoutSc::mDT1T, "MD1"},
                                   {&LoadoutSc::mDT2T, "MD2"},
                                   {&LoadoutSc::mDT1PN, "MD1PN"},
                                   {&LoadoutSc::mDT2PN, "MD2PN"},
                                   {&LoadoutSc::mDRoundName, "MDRound"},
                                   {&LoadoutSc::afterMCT, "AfterCash"},
                                   {&LoadoutSc::afterMET, "AfterExp"},
                                   {&LoadoutSc::afterMGT, "AfterGem"},
                                   {&LoadoutSc::afterRes, "AfterRes"},
                                   {&LoadoutSc::afterMotDownT, "AfterMot"},
                                   {&LoadoutSc::afterTirDownT, "AfterTir"},
                                   {&LoadoutSc::tirCostText, "TirCost"},
                                   {&LoadoutSc::motCostText, "MotCost"},
                                   {&LoadoutSc::tirValText, "TirVal"},
                                   {&LoadoutSc::modValText, "ModVal"},
                                   {&LoadoutSc::hak1text, "Hak1Text"},
                                   {&LoadoutSc::hak2text, "Hak2Text"},
                                   {&LoadoutSc::totalHak, "TotalHak"}})
            h.*field = Label(root, name);
        // The hub has opened by the end of this call, and tests read its labels right after it.
        // Session values set later miss the opening.
        world->EndBuild();
    }
};
