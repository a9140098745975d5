#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "state/TeamsList.hpp"
#include "state/TeamsScriptable.hpp"
#include "tournament/GroupsScriptable.hpp"
#include "tournament/MatchOdds.hpp"

// How far a team got in one tournament.
enum class Stage : std::uint8_t {
    Playoffs,  // out in the play-offs
    GroupStage,
    RoundOf16,
    QuarterFinals,
    SemiFinals,
    Final,
    Champion,
};

// One simulated tournament, kept in fixed storage.
struct TournamentOutcome {
    static constexpr int kMatches = 12 + 36 + 15;  // play-offs, group matches, knock-outs
    struct Match {
        std::int8_t first, second;
    };
    std::array<Stage, kTeamCount> reached{};
    std::array<Match, kMatches> matches{};  // every pairing played, in order
    int matchCount = 0;
    std::array<GroupResult, 36> groupResults{};  // the group matches, stage by stage
    std::array<int, 4> thirdGroups{};            // groups whose third went on, in drawing order
    int champion = -1;
};

// Plays whole tournaments with the game's rules and no scene: the play-offs, the
// three group rounds of the fixture schedule, the round-of-16 bracket with its
// drawn thirds, and the knock-out rounds. Without a user's team no user bonus
// applies and every team's condition stays 50. With one, its matches are
// decided as the skip control decides them (the user's match last in each
// round, as the OK control leaves it), and after each match it goes on from
// (every group match) it takes the after-match change with no upgrades; once
// it is out, the rest of the tournament is played without it.
class TournamentRun {
  public:
    static constexpr int kTiredPerMatch = 50;
    static constexpr int kMotivationPerMatch = 35;

    TournamentRun(const std::array<TeamsScriptable, kTeamCount>& authored,
                  std::optional<int> userTeam, std::uint64_t seed);
    TournamentRun(const TournamentRun&) = delete;
    TournamentRun& operator=(const TournamentRun&) = delete;

    // Plays one tournament into `out` (which it resets). Allocates nothing.
    void Play(TournamentOutcome& out);
    // A team's record as the last tournament left it (the user's condition).
    const TeamsScriptable& Record(int team) const { return records_[team]; }

  private:
    void Reset(TournamentOutcome& out);
    int Decide(TournamentOutcome& out, int first, int second);
    // Plays the matches of a knock-out list into `winners` (pairs 2m, 2m + 1),
    // the user's match last.
    template <std::size_t N>
    void KnockOutRound(TournamentOutcome& out, const std::array<std::int32_t, 2 * N>& list,
                       std::array<std::int32_t, N>& winners, bool lastRound);
    void AfterUserMatch();
    UserSide User() const { return {userTeam_, sessionMotivation_}; }

    std::array<TeamsScriptable, kTeamCount> records_;
    TeamsList teams_;
    GroupsScriptable gs_;
    TournamentRng rng_;
    int userTeam_ = -1;
    int sessionMotivation_ = 50;
    bool userOut_ = false;
};

// Totals over many tournaments.
struct TournamentStats {
    static constexpr int kMaxGoals = 4;
    struct TeamCounts {
        std::int64_t titles = 0, finals = 0, semiFinals = 0, quarterFinals = 0, roundOf16 = 0,
                     groupStage = 0;
    };
    std::int64_t tournaments = 0;
    std::array<TeamCounts, kTeamCount> teams{};
    std::int64_t groupMatches = 0;
    std::int64_t groupDraws = 0;
    // scores[a][b]: group matches the first team ended with a goals, the second with b.
    std::array<std::array<std::int64_t, kMaxGoals + 1>, kMaxGoals + 1> scores{};
    std::array<std::int64_t, GroupsScriptable::kGroups> thirdsOn{};

    void Add(const TournamentOutcome& t);
};
