#include <gtest/gtest.h>

#include "state/GroupSchedule.hpp"
#include "state/TeamsList.hpp"
#include "tools/ShippedTeams.hpp"
#include "tournament/Bracket.hpp"
#include "tournament/GroupsScriptable.hpp"

namespace {

TEST(Bracket, PartnersAndPlaces) {
    const std::array<std::int32_t, 8> list = {3, 9, 14, 2, 7, 21, 0, 30};
    struct Case {
        int team, index, partnerIndex;
    };
    const Case cases[] = {{3, 0, 1}, {9, 1, 0}, {21, 5, 4}, {7, 4, 5}, {30, 7, 6}, {11, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(IndexInBracket(list, c.team), c.index) << c.team;
        if (c.index >= 0) {
            EXPECT_EQ(PartnerIndex(c.index), c.partnerIndex) << c.team;
        }
    }
}

// The qualifiers of the play-offs' second round enter groups F, E, D, C; their
// new opponents learn them in the entry of the stage in which they meet slot 3.
TEST(Bracket, QualifiersPlacedAndTheirOpponentsFollowTheSchedule) {
    TeamAssetsResult loaded = LoadShippedTeams();
    ASSERT_NE(loaded.assets, nullptr) << loaded.error;
    auto records = loaded.assets->records;
    TeamsList teams(records);
    GroupsScriptable gs;
    gs.StartingGroupsSet();

    const std::array<std::int32_t, 4> qualifiers = {11, 4, 25, 1};
    PlaceQualifiers(gs, teams, qualifiers);
    gs.GroupTeamsSort();
    const std::array<std::int32_t, 24> expected = {33, 17, 35, 32, 7,  9,  2,  26, 20, 34, 0,  1,
                                                   8,  5,  6,  25, 30, 31, 23, 4,  24, 10, 12, 11};
    EXPECT_EQ(gs.groupTeamsSort, expected);

    for (int g = 0; g < kScheduleGroups; ++g) {
        for (int stage = 0; stage < kScheduleStages; ++stage) {
            for (const SlotPair& m : kGroupSchedule[stage][g]) {
                const int a = gs.grp[g][m.first];
                const int b = gs.grp[g][m.second];
                EXPECT_EQ(records[a].groupOppos[stage], b) << "group " << g << " stage " << stage;
                EXPECT_EQ(records[b].groupOppos[stage], a) << "group " << g << " stage " << stage;
            }
        }
    }
}

}  // namespace
