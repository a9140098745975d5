#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

#include "state/GroupSchedule.hpp"
#include "state/TeamDataLoader.hpp"
#include "tools/ShippedTeams.hpp"
#include "tournament/GroupsScriptable.hpp"

namespace {

TEST(GroupSchedule, EveryPairMeetsOnceAndEachSlotPlaysOncePerStage) {
    for (int g = 0; g < kScheduleGroups; ++g) {
        std::set<std::pair<int, int>> pairs;
        for (int stage = 0; stage < kScheduleStages; ++stage) {
            std::set<int> slots;
            for (const SlotPair& m : kGroupSchedule[stage][g]) {
                slots.insert(m.first);
                slots.insert(m.second);
                pairs.insert(std::minmax(m.first, m.second));
            }
            EXPECT_EQ(slots.size(), 4u) << "group " << g << " stage " << stage;
        }
        EXPECT_EQ(pairs.size(), 6u) << "group " << g;
    }
    // Match 1 of stage 1 is slot 1 of group A against slot 0; match 11 is slot 0 of
    // group F against slot 3.
    EXPECT_EQ(kGroupSchedule[0][0][0].first, 1);
    EXPECT_EQ(kGroupSchedule[0][0][0].second, 0);
    EXPECT_EQ(kGroupSchedule[0][5][0].first, 0);
    EXPECT_EQ(kGroupSchedule[0][5][0].second, 3);
}

// Where the play-off page writes qualifier q of group g into the other three teams'
// groupOppos: {slot, entry} for each of them.
struct QualifierEntries {
    int group;
    std::array<std::pair<int, int>, 3> slotEntry;
};
const std::array<QualifierEntries, 4> kQualifierEntries = {{
    {2, {{{2, 0}, {1, 1}, {0, 2}}}},
    {3, {{{2, 0}, {0, 1}, {1, 2}}}},
    {4, {{{2, 0}, {1, 1}, {0, 2}}}},
    {5, {{{0, 0}, {1, 1}, {2, 2}}}},
}};

TEST(GroupSchedule, QualifierEntriesFollowTheSchedule) {
    for (const QualifierEntries& q : kQualifierEntries) {
        for (const auto& [slot, entry] : q.slotEntry) {
            EXPECT_EQ(OpponentSlot(q.group, slot, entry), 3)
                << "group " << q.group << " slot " << slot;
        }
    }
}

// With every possible set of qualifiers placed as the play-off page does, the
// authored groupNum and groupOppos (patched where the page patches them) name the
// schedule's opponent of every group team in every stage.
TEST(GroupSchedule, AuthoredOpponentsAgreeForEveryQualifierDraw) {
    TeamAssetsResult loaded = LoadShippedTeams();
    ASSERT_NE(loaded.assets, nullptr) << loaded.error;

    for (int pick = 0; pick < 256; ++pick) {
        auto records = loaded.assets->records;
        GroupsScriptable gs;
        gs.StartingGroupsSet();
        for (int m = 0; m < 4; ++m) {
            const int choice = (pick >> (2 * m)) & 3;
            const std::int32_t qualifier = GroupsScriptable::kPlayoffBracket[4 * m + choice];
            const int group = 5 - m;
            gs.grp[group][3] = qualifier;
            for (const QualifierEntries& q : kQualifierEntries) {
                if (q.group != group) continue;
                for (const auto& [slot, entry] : q.slotEntry) {
                    records[gs.grp[group][slot]].groupOppos[entry] = qualifier;
                }
            }
        }
        for (int g = 0; g < kScheduleGroups; ++g) {
            for (int k = 0; k < 4; ++k) ASSERT_EQ(records[gs.grp[g][k]].groupNum, g);
            for (int stage = 0; stage < kScheduleStages; ++stage) {
                for (const SlotPair& m : kGroupSchedule[stage][g]) {
                    const int a = gs.grp[g][m.first];
                    const int b = gs.grp[g][m.second];
                    ASSERT_EQ(records[a].groupOppos[stage], b) << "draw " << pick;
                    ASSERT_EQ(records[b].groupOppos[stage], a) << "draw " << pick;
                }
            }
        }
    }
}

}  // namespace
