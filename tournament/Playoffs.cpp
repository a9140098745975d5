/*
 * Shows a knock-out bracket and moves it forward one round at a time. OnEnable rebuilds the view
 * from the stored winners up to the current round and finds the user's opponent on the way.
 * OkButton then simulates the matches without the user, notes which match is the user's and hands
 * over to the hub; SkipMatchButton can later simulate that noted match too. Slots 2m and 2m + 1 of
 * a round meet in match m, and the winner goes to slot m of the next round. The results live in
 * gs, so they have to be there before a later round is shown.
 */
#include "tournament/Playoffs.hpp"

#include <span>

#include "platform/core/Color.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/MatchResult.hpp"
#include "state/TeamsList.hpp"
#include "tournament/Bracket.hpp"
#include "tournament/Finals.hpp"
#include "tournament/GroupsScriptable.hpp"
#include "tournament/Matches.hpp"
#include "tournament/TeamFlag.hpp"
#include "tournament/TournamentHub.hpp"

namespace {

const sk::Color kUserYellow{1.f, 0.92f, 0.016f, 1.f};

// The values are compared with GameManager's currentRound. Rounds 2 to 4 have no name here:
// OnEnable shows nothing for them and OkButton takes its default case.
enum Round : int {
    kPlayoffsRound1 = 0,
    kPlayoffsRound2 = 1,
    kRoundOf16 = 5,
    kQuarterFinals = 6,
    kSemiFinals = 7,
    kFinal = 8,
};

}  // namespace

void Playoffs::Awake() {
    if (sk::GameObject* o = sk::FindWithTag("GameController"))
        gameManager = o->GetComponent<GameManager>();
    matches = GetComponentInParent<Matches>();
    // The fallback reads matches, so that lookup has to come first; an authored list is kept.
    if (teamsList == nullptr && matches) teamsList = matches->teamsList;
    finalsSc_ = gameObject().GetComponentInChildren<Finals>(true);
    if (ok) {
        if (auto* button = ok->GetComponent<sk::Button>())
            button->onClick.AddListener([this] { OkButton(); });
    }
}

Finals* Playoffs::finalsSc() const {
    return finalsSc_.get();
}

int Playoffs::UserTeam() const {
    return gameManager ? gameManager->selectedCountry : -1;
}

TournamentHub* Playoffs::Hub() const {
    return GetComponentInParent<TournamentHub>();
}

// The pointer reaches into the team record's own text and holds only while that name is unchanged,
// so callers should use it at once, as ShowTeam does.
const char* Playoffs::NameOf(int team) const {
    const TeamsScriptable& t = *teamsList->teams[team];
    return (finals ? t.flagNameShort : t.flagName).c_str();
}

void Playoffs::ShowTeam(const sk::Ref<sk::Text>& label, const sk::Ref<sk::Image>& flag, int team,
                        const char* name) const {
    if (label) label->text = name;
    ShowFlag(flag, *teamsList->teams[team]);
}

void Playoffs::OnEnable() {
    if (!gameManager || gs == nullptr || teamsList == nullptr) return;
    const int round = gameManager->currentRound;
    if (round == kPlayoffsRound1 || round == kPlayoffsRound2) {
        InitFourTeams();
        if (round == kPlayoffsRound2) InitFiTeams(gs->roundOneWinners);
    } else if (round >= kRoundOf16 && round <= kFinal) {
        // Rounds are filled in from the earliest to the latest because each one the user reached
        // overwrites opponentTeamNum. In the quarter-finals InitFourTeams first sets the round of
        // 16 opponent, then InitFiTeams replaces it with the current one.
        InitFinalTeams();
        InitFourTeams();
        if (round >= kQuarterFinals) InitFiTeams(gs->roundOneWinners);
        if (round >= kSemiFinals) InitWinners(gs->roundTwoWinners);
        if (round == kFinal && finalsSc_)
            finalsSc_->InitTheFinals(gs->finalTeams[0], gs->finalTeams[1]);
    }
}

void Playoffs::InitFourTeams() {
    if (teamsList == nullptr) return;
    for (int i = 0; i < 16; ++i) {
        const int team = playoffTeams[i];
        // In the finals the name is looked up from the stored group winners while the flag follows
        // playoffTeams; InitFinalTeams makes the two lists equal first.
        const int named = finals && gs ? gs->groupWinners[i] : team;
        ShowTeam(GFoText[i], GFoI[i], team, NameOf(named));
        if (team == UserTeam()) {
            if (GFoText[i]) GFoText[i]->color = kUserYellow;
            isPlayerPlay_ = true;
            opponentTeamNum = playoffTeams[PartnerIndex(i)];
        }
    }
}

void Playoffs::InitFiTeams(const std::array<std::int32_t, 8>& teams) {
    round2Teams = teams;
    if (teamsList == nullptr) return;
    for (int i = 0; i < 8; ++i) {
        const int team = round2Teams[i];
        ShowTeam(GFiText[i], GFiI[i], team, NameOf(team));
        if (team == UserTeam()) {
            if (GFiText[i]) GFiText[i]->color = kUserYellow;
            // The user's presence among these eight is itself the proof that round one was passed,
            // so the flag is derived again each time the list is shown.
            if (gs) gs->roundOnePassed = true;
            isPlayerPlay_ = true;
            opponentTeamNum = round2Teams[PartnerIndex(i)];
        }
    }
    if (TournamentHub* hub = Hub()) hub->NextOpponentFinder(round2Teams);
}

void Playoffs::InitWinners(const std::array<std::int32_t, 4>& teams) {
    winners = teams;
    if (teamsList == nullptr) return;
    for (int i = 0; i < 4; ++i) {
        ShowTeam(WinnersText[i], WinnerI[i], winners[i], NameOf(winners[i]));
        if (winners[i] == UserTeam() && gs) gs->roundTwoPassed = true;
    }
    TournamentHub* hub = Hub();
    // In the finals the four winners play on, so the hub only looks for the next opponent.
    // Otherwise they are qualifiers, which are placed in gs before the hub's Save is called.
    if (finals) {
        if (hub) hub->NextOpponentFinder(winners);
        return;
    }
    if (gs) PlaceQualifiers(*gs, *teamsList, winners);
    if (hub) hub->Save();
}

void Playoffs::InitFinalTeams() {
    if (gs) playoffTeams = gs->groupWinners;
    InitFourTeams();
}

void Playoffs::IsItMenu(bool menu) {
    if (ok) ok->SetActive(!menu);
}

// Simulates the eight matches except the user's, whose index is returned, or -1 if there is none.
// With the user in slot 7, match 3 (slots 6 and 7) is passed over and roundOneWinners[3] keeps its
// old value until that match is settled.
int Playoffs::PlayRoundOfEight(const std::array<std::int32_t, 16>& pairs, int user) {
    int userMatch = -1;
    for (int m = 0; m < 8; ++m) {
        if (pairs[2 * m] == user || pairs[2 * m + 1] == user) {
            userMatch = m;
            continue;
        }
        gs->roundOneWinners[m] = matches->AiMatch(pairs[2 * m], pairs[2 * m + 1]);
    }
    return userMatch;
}

void Playoffs::OkButton() {
    if (!gameManager || gs == nullptr || !matches) return;
    TournamentHub* hub = Hub();
    const int user = UserTeam();
    switch (gameManager->currentRound) {
        case kPlayoffsRound1:
        case kRoundOf16: {
            // Passing -1 for a user who is not playing matches no pair, so all eight matches are
            // simulated and the hub gets NonPlayoffTeams instead of a match day.
            const int userMatch = PlayRoundOfEight(playoffTeams, isPlayerPlay_ ? user : -1);
            if (!isPlayerPlay_) {
                if (hub) hub->NonPlayoffTeams();
                return;
            }
            if (userMatch >= 0) gs->roundOneWhichMatch = userMatch;
            if (hub) hub->MatchDay(user, opponentTeamNum);
            return;
        }
        case kPlayoffsRound2:
        case kQuarterFinals: {
            // With the user in play the pairs are those InitFiTeams showed, the same list
            // opponentTeamNum came from; otherwise the stored winners of the previous round are
            // read directly.
            const auto& pairs = isPlayerPlay_ ? round2Teams : gs->roundOneWinners;
            for (int m = 0; m < 4; ++m) {
                if (isPlayerPlay_ && (pairs[2 * m] == user || pairs[2 * m + 1] == user)) {
                    gs->roundTwoWhichMatch = m;
                    continue;
                }
                gs->roundTwoWinners[m] = matches->AiMatch(pairs[2 * m], pairs[2 * m + 1]);
            }
            if (!isPlayerPlay_) {
                if (hub) hub->NonPlayoffTeams();
                return;
            }
            if (hub) hub->MatchDay(user, opponentTeamNum);
            return;
        }
        case kSemiFinals: {
            // Slots 0 and 1 form the first semi-final, 2 and 3 the second. A user in slot 1 has
            // finalTeams[1] filled from the other pair, and finalMatchNum 0 marks the match still
            // to be settled.
            if (winners[0] == user || winners[1] == user) {
                gs->finalTeams[1] = matches->AiMatch(winners[2], winners[3]);
                gs->finalMatchNum = 0;
            } else {
                gs->finalTeams[0] = matches->AiMatch(winners[0], winners[1]);
                gs->finalMatchNum = 1;
            }
            // A negative index means the user is not among the winners; opponentTeamNum then keeps
            // its earlier value.
            const int i = IndexInBracket(winners, user);
            if (i >= 0) opponentTeamNum = winners[PartnerIndex(i)];
            if (hub) hub->MatchDay(user, opponentTeamNum);
            return;
        }
        case kFinal:
            if (hub) hub->MatchDay(gs->finalTeams[0], gs->finalTeams[1]);
            return;
        default:
            if (sk::Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
            return;
    }
}

// A knock-out match has no draw, so any winner other than the user's team counts as lost. The
// caller must have checked gameManager.
void Playoffs::SettleSkip(int winner) {
    gameManager->matchResult = winner == UserTeam() ? MatchResult::kWon : MatchResult::kLost;
}

void Playoffs::SkipMatchButton() {
    if (!gameManager || gs == nullptr || !matches) return;
    switch (gameManager->currentRound) {
        case kPlayoffsRound1:
        case kRoundOf16: {
            // The index was stored by OkButton, which has to run first. For match 5 the teams are
            // in slots 10 and 11, and the winner fills the one entry OkButton left open.
            const int m = gs->roundOneWhichMatch;
            gs->roundOneWinners[m] = matches->AiMatch(playoffTeams[2 * m], playoffTeams[2 * m + 1]);
            SettleSkip(gs->roundOneWinners[m]);
            return;
        }
        case kPlayoffsRound2:
        case kQuarterFinals: {
            const int m = gs->roundTwoWhichMatch;
            gs->roundTwoWinners[m] = matches->AiMatch(round2Teams[2 * m], round2Teams[2 * m + 1]);
            SettleSkip(gs->roundTwoWinners[m]);
            return;
        }
        case kSemiFinals: {
            // The settlement writes the user's team into finalTeams when it won.
            const int m = gs->finalMatchNum;
            // finalMatchNum 0 picks slots 0 and 1, and 1 picks slots 2 and 3, the pair OkButton
            // did not simulate.
            SettleSkip(matches->AiMatch(winners[2 * m], winners[2 * m + 1]));
            return;
        }
        case kFinal:
            SettleSkip(matches->AiMatch(gs->finalTeams[0], gs->finalTeams[1]));
            return;
        default:
            return;
    }
}
