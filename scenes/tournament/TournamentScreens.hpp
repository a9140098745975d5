/*
 * Registers the element paths of six screen files, one ScreenNames object per namespace, and keeps
 * what Declare returns as constants for looking elements up. Small helpers build the repeated
 * parts, so a table's index follows from the loops that fill it; numbered paths count from 1,
 * table entries from 0. The constants are inline variables, one shared copy across the program,
 * set up during static initialization in the order they are written. Within a namespace `screen`
 * must therefore come first, and names used as prefixes (kPages, kOverview, kPanel) must come
 * before the tables built from them.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/ScreenNames.hpp"

// The names the tournament pages' builders look up in their screen files.
namespace scenes {

// One team's place on a page: its name label and its flag image.
struct SlotNames {
    std::string name;
    std::string flag;
};

// Appends two fixed child names: slot "Round1/Pair1/A" declares "Round1/Pair1/A/Name" and
// "Round1/Pair1/A/Flag". It suits a parent that holds a single team; the fixtures fill SlotNames
// by hand because one match there holds both teams.
inline SlotNames DeclareSlot(sk::ScreenNames& screen, const std::string& slot) {
    return {screen.Declare(slot + "/Name"), screen.Declare(slot + "/Flag")};
}

// The slots of `pairs` pairs "<list>/Pair<n>" (n from 1), each with slots A and B, in
// bracket order: pair m's A is entry 2m, its B entry 2m + 1.
inline std::vector<SlotNames> DeclarePairs(sk::ScreenNames& screen, const std::string& list,
                                           int pairs) {
    std::vector<SlotNames> out;
    // The path number runs from 1 but the entries from 0: "Round1/Pair3/B" is entry 5, and 8 pairs
    // give 16 entries. The side loop must stay the inner one, or the two opponents would no longer
    // be neighbours.
    for (int m = 1; m <= pairs; ++m) {
        for (const char* side : {"/A", "/B"})
            out.push_back(DeclareSlot(screen, list + "/Pair" + std::to_string(m) + side));
    }
    return out;
}

// Takes `a` by value so that a temporary list is moved in, extended and moved out again. The
// entries of `b` start at index a.size(), which is what makes the right half of a bracket continue
// the numbering of the left.
inline std::vector<SlotNames> Joined(std::vector<SlotNames> a, const std::vector<SlotNames>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

namespace playoffs_ui {
inline sk::ScreenNames screen{"playoffs.json"};
inline const std::vector<SlotNames> kRound1 = DeclarePairs(screen, "Round1", 8);
inline const std::vector<SlotNames> kRound2 = DeclarePairs(screen, "Round2", 4);
// Each place keeps its team one level deeper, under "Team", and has no opponent, so DeclarePairs
// does not fit. "Qualified/Place4/Team/Name" ends up in entry 3.
inline const std::vector<SlotNames> kQualified = [] {
    std::vector<SlotNames> out;
    for (int n = 1; n <= 4; ++n)
        out.push_back(DeclareSlot(screen, "Qualified/Place" + std::to_string(n) + "/Team"));
    return out;
}();
inline const std::string kOk = screen.Declare("OK");
}  // namespace playoffs_ui

namespace knockout_ui {
inline sk::ScreenNames screen{"knockout.json"};
// The round of 16: matches 0-3 on the left, 4-7 on the right; likewise inwards.
inline const std::vector<SlotNames> kRound16 =
    Joined(DeclarePairs(screen, "Round16L", 4), DeclarePairs(screen, "Round16R", 4));
// Pair numbers restart at 1 on the right side, the entries do not: "QuarterR/Pair1/B" is entry 5,
// the second team of match 2.
inline const std::vector<SlotNames> kQuarterFinals =
    Joined(DeclarePairs(screen, "QuarterL", 2), DeclarePairs(screen, "QuarterR", 2));
inline const std::vector<SlotNames> kSemiFinals =
    Joined(DeclarePairs(screen, "SemiL", 1), DeclarePairs(screen, "SemiR", 1));
inline const std::string kFinals = screen.Declare("Finals");
// The finalists' labels and flags lie side by side under "Finals" instead of in a parent per team,
// so they are declared singly and not through DeclareSlot.
inline const std::string kFinalTeam1 = screen.Declare("Finals/Team1");
inline const std::string kFinalTeam1Flag = screen.Declare("Finals/Team1Flag");
inline const std::string kFinalTeam2 = screen.Declare("Finals/Team2");
inline const std::string kFinalTeam2Flag = screen.Declare("Finals/Team2Flag");
inline const std::string kOk = screen.Declare("OK");
}  // namespace knockout_ui

namespace groups_ui {
inline sk::ScreenNames screen{"groups.json"};
inline const std::array<std::string, 6> kPages = [] {
    std::array<std::string, 6> out;
    // The explicit std::string matters: a literal plus a char would move the pointer instead of
    // appending. The cast matters too, since 'A' + g is an int; g = 2 gives "GrC".
    for (int g = 0; g < 6; ++g) out[g] = screen.Declare(std::string("Gr") + char('A' + g));
    return out;
}();
// Per page and rank: the team's short name and flag, and (for the check only:
// the page finds them itself) its standings labels.
inline const std::array<std::array<SlotNames, 4>, 6> kRows = [] {
    std::array<std::array<SlotNames, 4>, 6> out;
    for (int g = 0; g < 6; ++g) {
        for (int r = 0; r < 4; ++r) {
            // Reuses the page's declared name as prefix: g = 1, r = 2 gives
            // "GrB/Group/Teams/Team3", stored at [1][2].
            const std::string row = kPages[g] + "/Group/Teams/Team" + std::to_string(r + 1);
            out[g][r] = DeclareSlot(screen, row);
            screen.Declare(row + "/Scores");
        }
    }
    return out;
}();
inline const std::string kLeft = screen.Declare("Left");
inline const std::string kRight = screen.Declare("Right");
// The overview of all groups: per group and rank, the team's row.
inline const std::string kOverview = screen.Declare("Overview");
struct OverviewRow {
    SlotNames team;
    std::string goalDifference, points;
};
// Indexed by group, then rank, like kRows, but the paths spell the group differently: [2][0] is
// "Overview/GroupC/Team1" here and lies under "GrC" there.
inline const std::array<std::array<OverviewRow, 4>, 6> kOverviewRows = [] {
    std::array<std::array<OverviewRow, 4>, 6> out;
    for (int g = 0; g < 6; ++g) {
        for (int r = 0; r < 4; ++r) {
            const std::string row =
                kOverview + "/Group" + char('A' + g) + "/Team" + std::to_string(r + 1);
            // Filled by position. Both extra fields are strings, so swapping the two Declare calls
            // would still compile and exchange goal difference and points.
            out[g][r] = {DeclareSlot(screen, row), screen.Declare(row + "/GD"),
                         screen.Declare(row + "/Pts")};
        }
    }
    return out;
}();
}  // namespace groups_ui

namespace fixtures_ui {
inline sk::ScreenNames screen{"fixtures.json"};
inline const std::string kPanel = screen.Declare("Fixtures");
inline const std::string kRound = screen.Declare("Fixtures/Round");
inline const std::string kStart = screen.Declare("Fixtures/Start");
// Match k (from 0): its first team at 2k, its second at 2k + 1.
inline const std::vector<SlotNames> kTeams = [] {
    std::vector<SlotNames> out;
    // Two matches share a block, so the 12 matches fill Block1 to Block6. Match k = 5 is
    // "Fixtures/Block3/M2", with its teams in entries 10 and 11.
    for (int k = 0; k < 12; ++k) {
        const std::string match =
            kPanel + "/Block" + std::to_string(k / 2 + 1) + "/M" + std::to_string(k % 2 + 1);
        out.push_back({screen.Declare(match + "/Name1"), screen.Declare(match + "/Flag1")});
        out.push_back({screen.Declare(match + "/Name2"), screen.Declare(match + "/Flag2")});
    }
    return out;
}();
}  // namespace fixtures_ui

namespace managermode_ui {
inline sk::ScreenNames screen{"managermode.json"};
// DeclareMatch fills the strings by position, so the order of the fields must match its
// initializer list; a mismatch between two strings would compile unnoticed.
struct MatchNames {
    std::string root, goal, buttons, clock, score1, score2, t1Name, t2Name, t1Icon, t2Icon;
    std::string t1Goal, t2Goal, t1At1, t1At2, t2At1, t2At2, progress;
    std::array<std::string, 3> attackFill, attackCover;
};
inline MatchNames DeclareMatch(const std::string& root) {
    // Puts the match's own root before each path, which lets both matches share one layout:
    // "Clock" becomes "Match1/Clock" or "Match2/Clock".
    const auto d = [&](const char* path) { return screen.Declare(root + "/" + path); };
    MatchNames m{screen.Declare(root), d("Goal"),     d("Buttons"), d("Clock"),  d("Score1"),
                 d("Score2"),          d("T1Name"),   d("T2Name"),  d("T1Icon"), d("T2Icon"),
                 d("T1Goal"),          d("T2Goal"),   d("T1At1"),   d("T1At2"),  d("T2At1"),
                 d("T2At2"),           d("Progress"), {},           {}};
    // The position here is the index into both attackFill and attackCover: 0 left, 1 centre, 2
    // right. For Match1, entry 1 of attackFill is "Match1/Buttons/AttackCentre/Fill".
    const char* attacks[3] = {"AttackLeft", "AttackCentre", "AttackRight"};
    for (int i = 0; i < 3; ++i) {
        m.attackFill[i] = screen.Declare(m.buttons + "/" + attacks[i] + "/Fill");
        m.attackCover[i] = screen.Declare(m.buttons + "/" + attacks[i] + "/Cover");
    }
    return m;
}
inline const MatchNames kMatch1 = DeclareMatch("Match1");
inline const MatchNames kMatch2 = DeclareMatch("Match2");
inline const std::string kPlay = screen.Declare("Play");
inline const std::string kPlayI = screen.Declare("Play/PlayI");
inline const std::string kStopI = screen.Declare("Play/StopI");
inline const std::string kSpeed = screen.Declare("Speed");
inline const std::string kSpeedUp = screen.Declare("Speed/SpeedUp");
inline const std::string kSpeedDown = screen.Declare("Speed/SpeedDown");
inline const std::string kFinished = screen.Declare("Finished");
}  // namespace managermode_ui

namespace champions_ui {
inline sk::ScreenNames screen{"champions.json"};
inline constexpr int kRows = 12;
struct RowNames {
    std::string row, name, count;
};
// Line i belongs to "Row" i + 1, so the last entry, 11, is "Card/Rows/Row12". The row itself is
// declared as well as its two labels.
inline const std::vector<RowNames> kLines = [] {
    std::vector<RowNames> out;
    for (int n = 1; n <= kRows; ++n) {
        const std::string row = "Card/Rows/Row" + std::to_string(n);
        out.push_back(
            {screen.Declare(row), screen.Declare(row + "/Name"), screen.Declare(row + "/Count")});
    }
    return out;
}();
inline const std::string kClose = screen.Declare("Card/Close");
}  // namespace champions_ui

}  // namespace scenes
