/*
 * Simulates a whole tournament in one call and adds up the results of many. Play resets the
 * working records, then runs the play-offs, the group stage and the knock-out rounds in order,
 * each stage filling the team lists the next one reads. Every pairing is logged in the outcome,
 * and a team's reached stage is overwritten as it advances. The random generator and the user's
 * condition are shared by all the steps, so changing the order of matches changes the results
 * drawn for a given seed.
 */
#include "tournament/TournamentRun.hpp"

#include <algorithm>

#include "state/GroupSchedule.hpp"
#include "tournament/Bracket.hpp"
#include "tournament/Ranking.hpp"

// teams_ is built from records_, so records_ has to stay declared before it in the class. A
// missing user's team is stored as -1.
TournamentRun::TournamentRun(const std::array<TeamsScriptable, kTeamCount>& authored,
                             std::optional<int> userTeam, std::uint64_t seed)
    : records_(authored), teams_(records_), rng_(seed), userTeam_(userTeam.value_or(-1)) {}

// Puts condition, standings and groups back to their starting state, but not rng_: repeated calls
// to Play go on through one random sequence, so the second tournament depends on the first having
// been played. Group results and drawn thirds are not cleared here because Play overwrites them.
void TournamentRun::Reset(TournamentOutcome& out) {
    out.reached.fill(Stage::Playoffs);
    out.matchCount = 0;
    out.champion = -1;
    for (TeamsScriptable& t : records_) {
        t.tired = 50;
        t.motivation = 50;
    }
    teams_.ResetScores();
    gs_.ResetRounds();
    gs_.StartingGroupsSet();
    sessionMotivation_ = 50;
    userOut_ = userTeam_ < 0;
}

int TournamentRun::Decide(TournamentOutcome& out, int first, int second) {
    // The log has no bounds check. It relies on the 12 play-off, 36 group and 15 knock-out matches
    // adding up to kMatches, and on Reset setting the count to zero first.
    out.matches[out.matchCount++] = {static_cast<std::int8_t>(first),
                                     static_cast<std::int8_t>(second)};
    return DecideWinner(teams_, first, second, User(), rng_);
}

// The after-match condition change with no upgrades; the session's copy of the
// motivation follows the record's, as the hub's save takes it.
void TournamentRun::AfterUserMatch() {
    TeamsScriptable& t = records_[userTeam_];
    // Both values are clamped: from 50, tiredness goes to 100 and stays there, while motivation
    // goes to 15 and then to 0.
    t.tired = std::min(100, t.tired + kTiredPerMatch);
    t.motivation = std::max(0, t.motivation - kMotivationPerMatch);
    sessionMotivation_ = t.motivation;
}

// The winner of pair m goes to slot m, which keeps the bracket order for the next round: entries 6
// and 7 play for slot 3, whose team then meets the one in slot 2. The user's slot is filled only
// after the loop. A defeat marks the user as out, and a win brings the condition change unless
// this is the last round.
template <std::size_t N>
void TournamentRun::KnockOutRound(TournamentOutcome& out,
                                  const std::array<std::int32_t, 2 * N>& list,
                                  std::array<std::int32_t, N>& winners, bool lastRound) {
    int userMatch = -1;
    for (std::size_t m = 0; m < N; ++m) {
        if (!userOut_ && (list[2 * m] == userTeam_ || list[2 * m + 1] == userTeam_)) {
            userMatch = static_cast<int>(m);
            continue;
        }
        winners[m] = Decide(out, list[2 * m], list[2 * m + 1]);
    }
    if (userMatch < 0) return;
    winners[userMatch] = Decide(out, list[2 * userMatch], list[2 * userMatch + 1]);
    if (winners[userMatch] != userTeam_) {
        userOut_ = true;
    } else if (!lastRound) {
        AfterUserMatch();
    }
}

void TournamentRun::Play(TournamentOutcome& out) {
    Reset(out);

    // Play-offs: sixteen teams for the last slot of groups C to F. A user's team
    // that starts in a group has no match here; one that loses is out.
    KnockOutRound<8>(out, GroupsScriptable::kPlayoffBracket, gs_.roundOneWinners, false);
    KnockOutRound<4>(out, gs_.roundOneWinners, gs_.roundTwoWinners, false);
    // The four play-off winners must be in their groups before the group loops below read the
    // slots.
    PlaceQualifiers(gs_, teams_, gs_.roundTwoWinners);

    // Group stage: three rounds of twelve matches on fresh standings; the
    // user's team takes the condition change after each.
    teams_.ResetScores();
    // Teams beaten in the play-offs are in no group, so they keep the Playoffs stage given by
    // Reset.
    for (const auto& group : gs_.grp)
        for (std::int32_t t : group) out.reached[t] = Stage::GroupStage;
    for (int stage = 0; stage < kScheduleStages; ++stage) {
        for (int g = 0; g < kScheduleGroups; ++g) {
            for (int k = 0; k < 2; ++k) {
                const SlotPair pair = kGroupSchedule[stage][g][k];
                const int a = gs_.grp[g][pair.first];
                const int b = gs_.grp[g][pair.second];
                out.matches[out.matchCount++] = {static_cast<std::int8_t>(a),
                                                 static_cast<std::int8_t>(b)};
                // Twelve results per stage and two per group: stage 1, group 2, second match lands
                // at 12 + 4 + 1 = 17.
                out.groupResults[12 * stage + 2 * g + k] =
                    PlayGroupMatch(teams_, a, b, User(), rng_);
            }
        }
        if (!userOut_) AfterUserMatch();
    }

    // Round of 16 from the ranked groups and four thirds drawn by chance.
    GroupRanking ranked{};
    for (int g = 0; g < GroupsScriptable::kGroups; ++g) {
        const auto& s = gs_.grp[g];
        ranked[g] = RankFourTeams(teams_, s[0], s[1], s[2], s[3]).order;
    }
    out.thirdGroups = DrawQualifyingThirds(rng_);
    // The play-offs used the same round arrays, which the knock-out rounds now fill again.
    gs_.ResetRounds();
    gs_.groupWinners = RoundOf16Bracket(ranked, out.thirdGroups);
    // A user's team that finished last, or third without being drawn, is not in the bracket and is
    // out from here on.
    if (!userOut_ && IndexInBracket(gs_.groupWinners, userTeam_) < 0) userOut_ = true;
    for (std::int32_t t : gs_.groupWinners) out.reached[t] = Stage::RoundOf16;

    KnockOutRound<8>(out, gs_.groupWinners, gs_.roundOneWinners, false);
    for (std::int32_t t : gs_.roundOneWinners) out.reached[t] = Stage::QuarterFinals;
    KnockOutRound<4>(out, gs_.roundOneWinners, gs_.roundTwoWinners, false);
    for (std::int32_t t : gs_.roundTwoWinners) out.reached[t] = Stage::SemiFinals;
    KnockOutRound<2>(out, gs_.roundTwoWinners, gs_.finalTeams, false);
    for (std::int32_t t : gs_.finalTeams) out.reached[t] = Stage::Final;
    std::array<std::int32_t, 1> champion{};
    KnockOutRound<1>(out, gs_.finalTeams, champion, true);
    out.champion = champion[0];
    out.reached[out.champion] = Stage::Champion;
}

// The comparisons depend on Stage being declared from earliest to furthest. A beaten semi-finalist
// adds one to groupStage, roundOf16, quarterFinals and semiFinals, but not to finals or titles;
// the champion adds one to all six.
void TournamentStats::Add(const TournamentOutcome& t) {
    ++tournaments;
    for (int team = 0; team < kTeamCount; ++team) {
        TeamCounts& c = teams[team];
        const Stage s = t.reached[team];
        c.groupStage += s >= Stage::GroupStage;
        c.roundOf16 += s >= Stage::RoundOf16;
        c.quarterFinals += s >= Stage::QuarterFinals;
        c.semiFinals += s >= Stage::SemiFinals;
        c.finals += s >= Stage::Final;
        c.titles += s == Stage::Champion;
    }
    for (const GroupResult& r : t.groupResults) {
        ++groupMatches;
        groupDraws += r[2] == r[3];
        // Entries 2 and 3 are the two sides' goals and index the table directly, so neither may
        // exceed kMaxGoals.
        ++scores[r[2]][r[3]];
    }
    for (int g : t.thirdGroups) ++thirdsOn[g];
}
