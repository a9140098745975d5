#pragma once

#include <array>
#include <cstdint>

namespace sk {
class GameObject;
}

// What the career hub calls of the tournament pages it hosts. The pages are behaviours of the
// tournament folder; each implements the face the hub needs, so the hub's round flow and
// settlement run (and are tested) with small fakes in their place.

// A knock-out bracket page: the play-off page and the knock-out page.
class BracketPage {
  public:
    virtual ~BracketPage() = default;
    // The OK control shown (false) or hidden for viewing only (true).
    virtual void IsItMenu(bool menu) = 0;
    // Shows the sixteen first-round teams.
    virtual void InitFourTeams() = 0;
    // Stores and shows the eight second-round teams.
    virtual void InitFiTeams(const std::array<std::int32_t, 8>& teams) = 0;
    // Stores and shows the four winners of the second round (the play-off page also places
    // them in the groups).
    virtual void InitWinners(const std::array<std::int32_t, 4>& teams) = 0;
    // The knock-out page's first round from the group winners, then InitFourTeams.
    virtual void InitFinalTeams() = 0;
    // Decides the user's pending match by simulation and sets the session's matchResult.
    virtual void SkipMatchButton() = 0;
    // The sixteen teams of the first round in bracket order.
    virtual const std::array<std::int32_t, 16>& PlayoffTeams() const = 0;
    // Stops the page's per-frame step (the play-off page once the play-offs are over).
    virtual void StopEachFrame() = 0;
};

// The group page with its tables and fixtures.
class GroupPage {
  public:
    virtual ~GroupPage() = default;
    // Shows the page; `menu` true hides the fixtures part with its start control.
    virtual void OpenGroups(bool menu) = 0;
    virtual void ChangePage() = 0;
    // Ranks the groups and fills the round-of-16 bracket.
    virtual void SetGroupsWinners() = 0;
    virtual sk::GameObject& Fixtures() = 0;
};

// The finals panel of the knock-out page.
class FinalsPage {
  public:
    virtual ~FinalsPage() = default;
    virtual void InitTheFinals(int team1, int team2) = 0;
};

// One match of the manager-mode view ("Match1" and "Match2").
class ManagerModeMatch {
  public:
    virtual ~ManagerModeMatch() = default;
    virtual void MatchStatistics(int team1, int team2, int score1, int score2) = 0;
};
