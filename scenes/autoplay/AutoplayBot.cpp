/*
 * Plays tournaments unattended by clicking interface elements by path, and prints lines on rounds,
 * matches and results. LateUpdate first sits out the last click's cooldown, then deals with an
 * advertisement, then the rating prompt, and only then hands over to Menu, Hub or Match by active
 * scene. Menu and Hub look afresh at what is visible and test it in a fixed order, while member
 * flags carry progress from one frame to the next. Random choices share one seeded generator, so
 * adding, dropping or reordering a draw changes the rest of a run.
 */
#include "scenes/autoplay/AutoplayBot.hpp"

#include <cstdio>

#include "career/LoadoutSc.hpp"
#include "career/RoundTable.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/Device.hpp"
#include "platform/services/ads/AdCardScreen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "scenes/autoplay/AutoplayLines.hpp"
#include "scenes/hub/HubScreens.hpp"
#include "scenes/match/MatchBot.hpp"
#include "scenes/menu/MenuScreens.hpp"
#include "scenes/tournament/TournamentScreens.hpp"
#include "state/GameManager.hpp"
#include "state/MatchResult.hpp"
#include "state/Scene.hpp"
#include "state/TeamsList.hpp"
#include "tournament/ManagerMode.hpp"
#include "tournament/ManagerModeCont.hpp"
#include "tournament/Playoffs.hpp"
#include "tournament/Ranking.hpp"

namespace {

constexpr int kClickFrames = 3;  // a click lands over the next two frames
const std::string kMenu = "MenuCanvas/";
const std::string kHub = "Hub/";
const std::string kAdCard = "AdCard";
const std::string kAdClose = "AdCard/Close";
const std::string kMatchNext = "HUD/MatchEnd/Card/NextButton";
// The clock's start: any fixed local date, so runs of one seed agree.
const sk::DateTime kClockStart = sk::DateTime::FromFields(2026, 7, 1, 12, 0, 0);
// A player waiting for a ball comes back this much later (seconds a frame).
constexpr double kWaitStep = 60.0;
// Frames a requested advertisement has to show before it counts as none.
constexpr int kAdWaitFrames = 30;
// One rewarded card in this many is closed before its reward.
constexpr int kImpatientOneIn = 6;

}  // namespace

sk::World& AutoplayBot::World() const {
    return *gameObject().world();
}

// The seed must be set before this runs, as AddAutoplayBot does. The clock is pinned here and from
// then on moved by hand, in LateUpdate and WaitForBall.
void AutoplayBot::Start() {
    rng_.seed(seed);
    sk::Clock::SetFixed(kClockStart);
    matchBot_ = gameObject().GetComponent<MatchBot>();
}

void AutoplayBot::Print(const std::string& line) const {
    // With no print function set, the lines are dropped and play goes on.
    if (print) print(line);
}

bool AutoplayBot::Visible(const std::string& path) const {
    return sk::UiDriver(World()).IsVisible(path);
}

// Only a click that lands starts the cooldown; after a failed one the bot may try again in the
// next frame. A click in frame 10 sets 3, frames 11 to 13 count it down, and frame 14 is the first
// to act again.
bool AutoplayBot::Click(const std::string& path) {
    if (!sk::UiDriver(World()).Click(path)) return false;
    cooldown_ = kClickFrames;
    return true;
}

// Labels may carry the long or the short name, so either matches. The result is an index into the
// team list, or -1 when no team has that name.
int AutoplayBot::TeamNamed(const std::string& name) const {
    for (int t = 0; t < kTeamCount; ++t) {
        const TeamsScriptable& team = *teamsList->teams[static_cast<size_t>(t)];
        if (team.flagName == name || team.flagNameShort == name) return t;
    }
    return -1;
}

void AutoplayBot::LateUpdate() {
    // Game time, not the wall clock, moves the local clock.
    sk::Clock::Advance(sk::Time::unscaledDeltaTime);
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    // An advertisement card covers every scene: watched until it can be closed.
    if (sk::GameObject* card = World().Find(kAdCard)) {
        const auto* screen = card->GetComponent<sk::ads::AdCardScreen>();
        const bool earned = screen && screen->rewardEarned();
        // Patience is drawn once, in the first frame that sees the card, and only for a rewarded
        // one. A draw in each frame would sooner or later close nearly every card early.
        if (!cardSeen_) {
            cardSeen_ = true;
            impatient_ = pendingReward_ >= 0 && OneIn(kImpatientOneIn);
        }
        // A rewarded card is watched to its reward before it is closed, unless the bot has
        // lost patience with it.
        if (pendingReward_ >= 0 && !earned && !impatient_) return;
        // The state is cleared only when the close click lands; until the button is visible, the
        // bot comes back here frame after frame.
        if (Visible(kAdClose) && Click(kAdClose)) {
            Print(autoplay::AdLine(pendingReward_, pendingReward_ < 0 || earned));
            // Only noted here: Hub prints the new state when it next gets its turn.
            if (pendingReward_ >= 0 && earned) grantedReward_ = true;
            pendingReward_ = -1;
            cardSeen_ = false;
        }
        return;
    }
    // Frames spent in the cooldown or under a card are not counted. The wait allows 30 counted
    // frames; the 31st gives up and lets the bot carry on in the same frame.
    if (pendingReward_ >= 0 && ++rewardWait_ > kAdWaitFrames) {
        // Asked for, and nothing came to show.
        Print(autoplay::AdLine(pendingReward_, false, true));
        pendingReward_ = -1;
    }
    // Waiting for the asked-for card to come up.
    if (pendingReward_ >= 0) return;
    // The rating prompt (over the match's end panel or the menu): asked never again.
    if (Visible("RateUs/" + scenes::ratescreen::kNever)) {
        Click("RateUs/" + scenes::ratescreen::kNever);
        return;
    }
    switch (World().activeScene()) {
        case SceneIndex(Scene::MainMenu):
            Menu();
            break;
        case SceneIndex(Scene::CareerHub):
            if (LoadoutSc* hub = World().FindObjectOfType<LoadoutSc>()) Hub(*hub);
            break;
        case SceneIndex(Scene::PenaltyMatch):
            Match();
            break;
        default:
            break;
    }
}

void AutoplayBot::Menu() {
    if (Visible("AgeGate/" + scenes::agescreen::kOk)) {
        Click("AgeGate/" + scenes::agescreen::kOk);
        return;
    }
    if (Visible(kMenu + "Champions/" + scenes::champions_ui::kClose)) {
        Click(kMenu + "Champions/" + scenes::champions_ui::kClose);
        return;
    }
    if (Visible(kMenu + scenes::menuscreen::kWait)) return;
    // Hub raises ended_ before it clicks back to the menu, so the last result is already printed
    // when the bot quits. A target of zero quits at once.
    if (ended_ >= tournaments) {
        sk::Device::Quit();
        return;
    }
    const std::string teams = kMenu + "TeamChoice/";
    // The shop gets its turn only while the team choice is closed, and a true result ends this
    // frame's turn.
    if (!Visible(teams + scenes::teamscreen::kStart) && Shop()) return;
    if (!Visible(teams + scenes::teamscreen::kStart)) {
        // Forgets the last tournament's team, so that the choice page starts with a new pick.
        chosen_ = -1;
        Click(kMenu + scenes::menuscreen::kNewTournament);
        return;
    }
    if (chosen_ < 0) {
        // A locked team's button is hidden: the open teams are the clickable ones.
        std::vector<int> open;
        for (int t = 0; t < kTeamCount; ++t)
            if (Visible(teams + scenes::TeamCell(t) + "/Button")) open.push_back(t);
        if (open.empty()) return;
        // The draw is made even when a fixed team replaces it on the next line, so the generator
        // moves on either way.
        int pick = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng_)];
        if (team >= 0) pick = team;
        // A fixed team may still be locked, with its button hidden. The run is then marked as
        // failed and quits instead of playing another team.
        if (!Click(teams + scenes::TeamCell(pick) + "/Button")) {
            std::fprintf(stderr, "spotkick: team %d is not open\n", pick);
            failed_ = true;
            sk::Device::Quit();
            return;
        }
        chosen_ = pick;
        return;
    }
    // Reached in a later frame than the pick, after its cooldown. Only a start click that lands
    // counts the tournament and resets the markers to -1; without the reset, a round number
    // matching the last tournament's would not be printed again.
    if (Click(teams + scenes::teamscreen::kStart)) {
        ++started_;
        roundPrinted_ = bracketPrinted_ = settledRound_ = careRound_ = -1;
        Print(autoplay::TournamentLine(started_, chosen_));
    }
}

void AutoplayBot::Match() {
    // The kicks belong to MatchBot; this only leaves the match once that bot has finished and the
    // button is visible.
    if (matchBot_ && matchBot_->finished() && Visible(kMatchNext)) Click(kMatchNext);
}

void AutoplayBot::WaitForBall() {
    // Moves the clock by a minute a call, so a wait of half an hour passes in 30 calls.
    sk::Clock::Advance(kWaitStep);
}

// The reward must be zero or more, because LateUpdate takes a negative value to mean that none is
// pending. Until the card is closed or the wait runs out, the bot makes no other move.
void AutoplayBot::AskedFor(int reward) {
    pendingReward_ = reward;
    rewardWait_ = 0;
}

bool AutoplayBot::OneIn(int n) {
    // Draws evenly from 1 to n, so n must be at least 1; with n = 6 about one call in six is true.
    return std::uniform_int_distribution<int>(1, n)(rng_) == 1;
}

// Handles one situation a frame and returns, so the order of the tests decides which panel wins
// when several are visible. The next round is asked for only at the very end, when nothing above
// had a claim on the frame.
void AutoplayBot::Hub(LoadoutSc& hub) {
    using namespace scenes;
    GameManager& gm = *GameManager::manager;
    if (Visible(kHub + hub_panels_screen::kWait)) return;
    if (grantedReward_) {
        grantedReward_ = false;
        PrintState();
    }
    // Set by the click on Continue below. Printing waits for that click's cooldown and for the
    // wait cover to go, so the line shows the state after the click and not before it.
    if (settling_) {
        settling_ = false;
        matchPrinted_ = false;
        skipped_ = false;
        PrintState();
        if (settledRound_ == rounds::kGroupRound3) PrintTables();
        return;
    }
    const bool champion = Visible(kHub + hub_panels_screen::kChampion);
    if (champion || Visible(kHub + hub_panels_screen::kEliminated)) {
        // ended_ is one behind started_ while a tournament runs. The first pass makes them equal,
        // so a repeated menu click neither counts nor prints the end twice.
        if (ended_ < started_) {
            if (champion) ++titles_;
            ++ended_;
            Print(autoplay::EndLine(ended_, champion, gm.currentRound, titles_));
        }
        Click(kHub +
              (champion ? hub_panels_screen::kChampionMenu : hub_panels_screen::kEliminatedMenu));
        return;
    }
    if (Visible(kHub + after_match_screen::kPanel)) {
        if (!matchPrinted_) {
            PrintMatch(hub);
            matchPrinted_ = true;
            boxTried_ = false;
        }
        // The offered double-reward box, taken through its rewarded advertisement.
        for (int k = 0; k < 3 && !boxTried_; ++k) {
            if (!Visible(kHub + after_match_screen::kDoubles[k])) continue;
            // Set before the click, so one box is tried per match even if the click fails; the bot
            // then goes on to Continue.
            boxTried_ = true;
            if (Click(kHub + after_match_screen::kDoubles[k])) {
                // The three rewards are numbered in a row from kRewardCashX3, in the order of the
                // boxes: the third box, k = 2, asks for kRewardCashX3 + 2.
                AskedFor(LoadoutSc::kRewardCashX3 + k);
                return;
            }
        }
        if (Click(kHub + after_match_screen::kContinue)) {
            settling_ = true;
            // Kept now because currentRound may have moved on by the time the settling step asks
            // whether the third group round was the one just played.
            settledRound_ = gm.currentRound;
        }
        return;
    }
    const std::string mm = kHub + "ManagerMode/";
    if (Visible(mm + managermode_ui::kFinished)) {
        Click(mm + managermode_ui::kFinished);
        // The next match has to have its speed set anew.
        speedSet_ = false;
        return;
    }
    // Until the speed click lands, each frame ends in this branch, pressing play first if the
    // speed control is not up yet. After that the bot falls through to the line that only watches.
    if (Visible(mm + managermode_ui::kPlay) && !speedSet_) {
        if (Visible(mm + managermode_ui::kSpeedUp)) {
            speedSet_ = Click(mm + managermode_ui::kSpeed);
        } else if (Visible(mm + managermode_ui::kPlayI)) {
            Click(mm + managermode_ui::kPlay);
        }
        return;
    }
    if (Visible(mm + managermode_ui::kPlay)) return;  // watching
    if (Visible(kHub + match_day_screen::kPanel)) {
        const auto text = sk::UiDriver(World()).TextOf(kHub + match_day_screen::kCountry2);
        // Assumes the second name is the opponent, then corrects it if the first is not the user's
        // team. For user 5 shown second against 9, this gives 5 and the next test makes it 9.
        // PrintMatch needs the result for a skipped match.
        opponent_ = text ? TeamNamed(*text) : -1;
        if (const auto first = sk::UiDriver(World()).TextOf(kHub + match_day_screen::kCountry1);
            first && TeamNamed(*first) != gm.selectedCountry)
            opponent_ = TeamNamed(*first);
        skipped_ = skip;
        Click(kHub + (skip ? match_day_screen::kSkip : match_day_screen::kPlay));
        return;
    }
    const std::string fixturesStart = kHub + "Tours/Groups/" + fixtures_ui::kStart;
    if (Visible(fixturesStart)) {
        Click(fixturesStart);
        return;
    }
    for (const char* page : {"Tours/Playoffs/", "Tours/RoundOf16/"}) {
        if (Visible(kHub + page + knockout_ui::kOk)) {
            // The marker keeps the bracket to one line a round, even when OK has to be clicked
            // again.
            if (bracketPrinted_ != gm.currentRound) {
                PrintBracket(hub);
                bracketPrinted_ = gm.currentRound;
            }
            Click(kHub + page + knockout_ui::kOk);
            return;
        }
    }
    if (Visible(kHub + hub_panels_screen::kNextRound)) return;
    if (hub.tours && hub.tours->activeSelf()) {
        Click(kHub + "Tours/" + tours_back_screen::kBack);
        return;
    }
    // Comes after the panels and before the next round, so the team is looked after while the hub
    // is otherwise idle; true means the frame is used up.
    if (Care(hub)) return;
    // A ball advertisement that came to nothing leaves its panel open.
    if (Visible(kHub + hub_panels_screen::kWatchAds)) {
        Click(kHub + hub_panels_screen::kWatchClose);
        return;
    }
    if (gm.hak1 && gm.hak2) {
        NoBall();
        return;
    }
    ballChoice_ = BallChoice::Undecided;
    // The click comes first in the condition, so it is made even when the round's line is already
    // out; the marker only stops a second line.
    if (Click(kHub + hub_screen::kNextRound) && roundPrinted_ != gm.currentRound) {
        roundPrinted_ = gm.currentRound;
        Print(autoplay::RoundLine(gm.currentRound));
    }
}

// The final's teams come from the tournament state, the other rounds' from the Playoffs page whose
// finals flag fits the round. For the quarter-finals that is the finals page and its round2Teams.
// If no page fits, the line is printed with an empty list.
void AutoplayBot::PrintBracket(LoadoutSc& hub) {
    const GameManager& gm = *GameManager::manager;
    const int round = gm.currentRound;
    std::vector<int> teams;
    if (round == rounds::kFinal) {
        teams.assign(gm.gs->finalTeams.begin(), gm.gs->finalTeams.end());
    } else {
        const bool finals = round >= rounds::kRoundOf16;
        for (Playoffs* page : hub.tours->GetComponentsInChildren<Playoffs>(true)) {
            if (page->finals != finals) continue;
            if (round == rounds::kPlayoffsRound1 || round == rounds::kRoundOf16)
                teams.assign(page->playoffTeams.begin(), page->playoffTeams.end());
            else if (round == rounds::kPlayoffsRound2 || round == rounds::kQuarterFinals)
                teams.assign(page->round2Teams.begin(), page->round2Teams.end());
            else
                teams.assign(page->winners.begin(), page->winners.end());
        }
    }
    Print(autoplay::BracketLine(round, teams));
}

// Each kind of match leaves its result elsewhere: a group match in the manager mode's labels and
// scores, a skipped one in the opponent noted on match day, a played one in MatchBot's kicks. The
// record is told from the user's side, with the selected country as team1.
void AutoplayBot::PrintMatch(LoadoutSc& hub) {
    const GameManager& gm = *GameManager::manager;
    const int round = gm.currentRound;
    autoplay::MatchRecord m;
    m.round = round;
    m.team1 = gm.selectedCountry;
    m.result = gm.matchResult;
    if (rounds::IsGroupRound(round)) {
        m.kind = autoplay::MatchKind::Group;
        ManagerModeCont* mm = hub.gameObject().GetComponentInChildren<ManagerModeCont>(true);
        // Falls back to a search of the whole world when the hub's own children hold no manager
        // mode.
        if (mm == nullptr) mm = World().FindObjectOfType<ManagerModeCont>();
        ManagerMode* user = mm ? (mm->whichMatch ? mm->match1() : mm->match2()) : nullptr;
        if (user) {
            const std::string base =
                std::string("ManagerMode/") + (mm->whichMatch ? "Match1/" : "Match2/");
            const auto n1 = sk::UiDriver(World()).TextOf(kHub + base + "T1Name");
            const auto n2 = sk::UiDriver(World()).TextOf(kHub + base + "T2Name");
            const int t1 = n1 ? TeamNamed(*n1) : -1;
            const int t2 = n2 ? TeamNamed(*n2) : -1;
            // The screen may list the user second, so teams and goals are swapped together. If
            // team 7 leads the user's team 3 by 2-1 on screen, the record reads 3 against 7 with
            // goals 1 and 2.
            const bool userFirst = t1 == gm.selectedCountry;
            m.team2 = userFirst ? t2 : t1;
            m.goals1 = userFirst ? user->team1Score : user->team2Score;
            m.goals2 = userFirst ? user->team2Score : user->team1Score;
        }
    } else if (skipped_) {
        m.kind = autoplay::MatchKind::Skipped;
        m.team2 = opponent_;
        // A skipped match is decided without a score: the line names the winner by 1-0.
        m.goals1 = gm.matchResult == MatchResult::kWon ? 1 : 0;
        m.goals2 = gm.matchResult == MatchResult::kWon ? 0 : 1;
    } else {
        m.kind = autoplay::MatchKind::Played;
        m.team2 = gm.playingTeam1 == gm.selectedCountry ? gm.playingTeam2 : gm.playingTeam1;
        if (matchBot_ && !matchBot_->kicks().empty()) {
            // The last kick holds the final score; if none was recorded, the goals keep the
            // record's defaults.
            const MatchBot::Kick& last = matchBot_->kicks().back();
            m.goals1 = last.team1Goals;
            m.goals2 = last.team2Goals;
        }
    }
    Print(autoplay::MatchLine(m));
}

void AutoplayBot::PrintTables() const {
    const GameManager& gm = *GameManager::manager;
    for (int g = 0; g < TournamentProgress::kGroups; ++g) {
        const auto& grp = gm.gs->grp[static_cast<size_t>(g)];
        const FourTeamRanking ranked = RankFourTeams(*teamsList, grp[0], grp[1], grp[2], grp[3]);
        for (int r = 0; r < 4; ++r) {
            // The order holds team indices with first place at 0, hence r + 1 for the printed
            // place, while the group number is passed on counting from 0.
            const int t = ranked.order[static_cast<size_t>(r)];
            Print(autoplay::TableLine(g, r + 1, t,
                                      teamsList->teams[static_cast<size_t>(t)]->groupScores));
        }
    }
}

void AutoplayBot::PrintState() const {
    const GameManager& gm = *GameManager::manager;
    const TeamsScriptable& user = *teamsList->teams[static_cast<size_t>(gm.selectedCountry)];
    // Each set flag takes one ball away: both set leave 0, one leaves 1, none leaves 2.
    const int balls = gm.hak1 && gm.hak2 ? 0 : gm.hak1 || gm.hak2 ? 1 : 2;
    Print(autoplay::StateLine(
        {gm.currentRound, gm.cash, gm.gem, gm.exp, gm.level, user.tired, user.motivation, balls}));
}

namespace autoplay {

// Both bots sit on one object because Start looks for MatchBot beside itself, and both get the
// same seed. The fields are filled in before the build ends, ahead of Start. The object must
// outlast scene changes, since the counters and flags of a run live in it.
AutoplayBot& AddAutoplayBot(sk::World& world, const Settings& settings) {
    world.BeginBuild();
    sk::GameObject& o = world.Create("Autoplay");
    auto& match = o.AddComponent<MatchBot>();
    match.seed = settings.seed;
    match.speed = 3;
    auto& bot = o.AddComponent<AutoplayBot>();
    bot.tournaments = settings.tournaments;
    bot.team = settings.team;
    bot.skip = settings.skip;
    bot.seed = settings.seed;
    bot.teamsList = settings.teamsList;
    bot.print = settings.print;
    world.DontDestroyOnLoad(o);
    world.EndBuild();
    return bot;
}

}  // namespace autoplay
