#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "SaveCases.hpp"
#include "state/save/SaveDump.hpp"
#include "state/save/SaveFile.hpp"
#include "tools/TempDirectory.hpp"

namespace {

using Json = nlohmann::ordered_json;

TEST(SaveDump, PrintsEveryMemberAsJson) {
    TempDirectory dir;
    const auto path = SaveFile::PathIn(dir.Path());
    const PlayerData record = SaveCases()[3].record;
    ASSERT_TRUE(SaveFile::Write(path, record));

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunSaveDump(path, out, err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    auto json = Json::parse(out.str());

    ASSERT_EQ(json.size(), kPlayerDataMemberCount);
    auto member = json.begin();
    for (const PlayerDataMember& expected : PlayerDataMembers()) {
        EXPECT_EQ(member.key(), expected.name);
        ++member;
    }
    EXPECT_EQ(json["selectedCountry"], 20);
    EXPECT_EQ(json["teamName"], *record.teamName);
    EXPECT_EQ(json["continueTour"], true);
    EXPECT_EQ(json["roundTwoWinners"], Json({11, 4, 25, 1}));
    EXPECT_EQ(json["groups"][2], Json({20, 34, 0, 1}));
    EXPECT_EQ(json["champions"].size(), 36u);
    EXPECT_EQ(json["champions"][20], Json({2}));
    EXPECT_EQ(json["buyedFlags"][33], true);
    EXPECT_EQ(json["saveDate1"]["ticks"], record.saveDate1.ticks);
    EXPECT_EQ(json["saveDate1"]["kind"], "local");
    EXPECT_EQ(json["saveDate1"]["text"], "2024-03-10T14:30:00.0000000");
    EXPECT_EQ(json["saveDate2"]["text"], "2024-03-10T14:30:00.0000001");
    EXPECT_EQ(json["saveDate2"]["kind"], "utc");
}

TEST(SaveDump, ShowsAMissingNameAndTheLastDate) {
    TempDirectory dir;
    const auto path = SaveFile::PathIn(dir.Path());
    PlayerData record;
    record.saveDate1 = DateTime{DateTime::kMaxTicks, DateTimeKind::Unspecified};
    ASSERT_TRUE(SaveFile::Write(path, record));

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunSaveDump(path, out, err), 0) << err.str();
    auto json = Json::parse(out.str());
    EXPECT_TRUE(json["teamName"].is_null());
    EXPECT_EQ(json["saveDate1"]["text"], "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(json["saveDate2"]["text"], "0001-01-01T00:00:00.0000000");
}

TEST(SaveDump, ExplainsAMissingOrUnreadableFile) {
    TempDirectory dir;
    const auto path = SaveFile::PathIn(dir.Path());
    struct Case {
        bool createFile;
        std::string message;
    };
    for (const Case& c : {Case{false, "no save file at "}, Case{true, "is not a readable save"}}) {
        if (c.createFile) std::ofstream(path) << "not a save";
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunSaveDump(path, out, err), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(path.string()), std::string::npos) << err.str();
    }
}

}  // namespace
