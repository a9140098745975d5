#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "CraftedSave.hpp"
#include "SaveCases.hpp"
#include "state/save/PlayerDataCodec.hpp"
#include "state/save/SaveFile.hpp"
#include "tools/TempDirectory.hpp"

namespace {

namespace fs = std::filesystem;
using nrbf::BinaryType;
using nrbf::PrimitiveType;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> Entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct BadFile {
    std::string name;
    // Part of the reason the reader must give; empty when any reason will do.
    std::string reason;
    std::vector<uint8_t> bytes;
};

BadFile Encoded(std::string name, std::string reason, void (*spoil)(PlayerData&)) {
    PlayerData record = SaveCases()[1].record;
    spoil(record);
    return {std::move(name), std::move(reason), EncodePlayerData(record)};
}

// One member replaced by a member of the same name declared and written differently.
BadFile Redeclared(std::string name, std::string reason, std::string_view member,
                   nrbf::MemberInfo info, std::function<void(nrbf::Writer&)> value,
                   std::function<void(nrbf::Writer&)> objects = {}) {
    CraftOptions options;
    options.omit = {member};
    info.name = member;
    options.extras = {ExtraMember(info, std::move(value), std::move(objects))};
    return {std::move(name), std::move(reason), CraftSave(SaveCases()[1].record, options)};
}

BadFile Crafted(std::string name, std::string reason, void (*change)(CraftOptions&)) {
    CraftOptions options;
    change(options);
    return {std::move(name), std::move(reason), CraftSave(SaveCases()[1].record, options)};
}

// Files the game must refuse whole. Each is checked to be refused through the real file path,
// leaving the record and the file as they were.
std::vector<BadFile> BadFiles() {
    const std::vector<uint8_t> valid = EncodePlayerData(SaveCases()[1].record);
    const std::string outside = "outside";
    const std::string size = "array size";
    std::vector<BadFile> files = {
        {"Empty", "end of file", {}},
        {"HeaderOnly", "end of file", {valid.begin(), valid.begin() + 17}},
        Encoded("SelectedCountry99", outside, [](PlayerData& d) { d.selectedCountry = 99; }),
        Encoded("SelectedCountryNegative", outside, [](PlayerData& d) { d.selectedCountry = -1; }),
        Encoded("GroupWinnerTeam36", outside, [](PlayerData& d) { d.groupWinners[15] = 36; }),
        Encoded("GroupSlotNegative", outside, [](PlayerData& d) { d.groups.At(5, 3) = -1; }),
        Encoded("FinalistTeam36", outside, [](PlayerData& d) { d.finalTeams[1] = 36; }),
        Encoded("RoundOneMatch8", outside, [](PlayerData& d) { d.roundOneWhichMatch = 8; }),
        Encoded("RoundTwoMatch4", outside, [](PlayerData& d) { d.roundTwoWhichMatch = 4; }),
        Encoded("FinalMatch2", outside, [](PlayerData& d) { d.finalMatchNum = 2; }),
        Encoded("Shooter10", outside, [](PlayerData& d) { d.savedFormation[9] = 10; }),
        Encoded("UpgradeLevel4", outside, [](PlayerData& d) { d.tirDownLvl = 4; }),
        Encoded("RoundOneWinners7", size, [](PlayerData& d) { d.roundOneWinners.pop_back(); }),
        Encoded("BuyedFlags37", size, [](PlayerData& d) { d.buyedFlags.push_back(true); }),
        Encoded("SavedFormationEmpty", size, [](PlayerData& d) { d.savedFormation.clear(); }),
        Encoded("GroupScores24By7", size, [](PlayerData& d) { d.groupScores = IntGrid(24, 7); }),
        // Same number of cells, other shape.
        Encoded("Champions1By36", size, [](PlayerData& d) { d.champions = IntGrid(1, 36); }),
        Redeclared("CashAsString", "cash has the wrong type", "cash", {"", BinaryType::String},
                   [](nrbf::Writer& w) { w.WriteObjectString(40, "1234"); }),
        // The 24 cells of the group draw as a flat array instead of 6 by 4.
        Redeclared(
            "GroupsAsIntArray", size, "groups",
            {"", BinaryType::PrimitiveArray, PrimitiveType::Int32},
            [](nrbf::Writer& w) { w.WriteMemberReference(41); },
            [](nrbf::Writer& w) { w.WriteIntArray(41, std::vector<int32_t>(24, 1)); }),
        Redeclared(
            "BuyedFlagsAsInts", "right type", "buyedFlags",
            {"", BinaryType::PrimitiveArray, PrimitiveType::Int32},
            [](nrbf::Writer& w) { w.WriteMemberReference(42); },
            [](nrbf::Writer& w) { w.WriteIntArray(42, std::vector<int32_t>(36, 1)); }),
        Redeclared("SavedFormationNull", "savedFormation", "savedFormation",
                   {"", BinaryType::PrimitiveArray, PrimitiveType::Int32},
                   [](nrbf::Writer& w) { w.WriteObjectNull(); }),
        Redeclared("DanglingReference", "missing object", "finalTeams",
                   {"", BinaryType::PrimitiveArray, PrimitiveType::Int32},
                   [](nrbf::Writer& w) { w.WriteMemberReference(12345); }),
        Redeclared("DateBeyondYear9999", "saveDate1", "saveDate1",
                   {"", BinaryType::Primitive, PrimitiveType::DateTime},
                   [](nrbf::Writer& w) {
                       w.WriteDateTime({DateTime::kMaxTicks + 1, DateTimeKind::Utc});
                   }),
        Crafted("OtherRootClass", "root record",
                [](CraftOptions& o) { o.className = "TeamsScriptable"; }),
        Crafted("ObjectIdUsedTwice", "used twice", [](CraftOptions& o) { o.idStep = 0; }),
        Crafted("MemberTwice", "appears twice",
                [](CraftOptions& o) {
                    o.extras = {ExtraMember({"level", BinaryType::Primitive, PrimitiveType::Int32},
                                            [](nrbf::Writer& w) { w.WriteInt32(3); })};
                }),
        // A length field promising a huge array in a tiny file: refused before any allocation.
        {"HugeArrayLength", "larger than the file", {0x00, 1, 0, 0, 0,    0xff, 0xff, 0xff, 0xff,
                                                     1,    0, 0, 0, 0,    0,    0,    0,    0x0f,
                                                     1,    0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 0x08}},
    };
    // Large files: one that cost a reader memory with the square of its size, and one a byte
    // over the cap (read no further than that).
    files.push_back(
        {"OneLongClassManyRecords", "root record", CraftOneLongClassManyRecords(256 << 10)});
    BadFile overCap{"LargerThanTheCap", "too large", valid};
    overCap.bytes.resize(SaveFile::kMaxBytes + 1);
    files.push_back(overCap);
    BadFile trailing{"DataAfterTheEnd", "after the end", valid};
    trailing.bytes.push_back(0);
    files.push_back(trailing);
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        BadFile noise{"RandomBytes" + std::to_string(seed), "", {}};
        noise.bytes.resize(std::uniform_int_distribution<size_t>(1, 4096)(random));
        for (uint8_t& b : noise.bytes) b = static_cast<uint8_t>(random());
        // Half of them behind a real header and library, so the noise reaches the records.
        const size_t headerAndLibrary = 17 + 6 + kSaveAssemblyName.size();
        if (seed % 2 == 0) {
            noise.bytes.insert(noise.bytes.begin(), valid.begin(),
                               valid.begin() + headerAndLibrary);
        }
        files.push_back(std::move(noise));
    }
    for (size_t length = 1; length < valid.size(); ++length) {
        files.push_back({"TruncatedTo" + std::to_string(length),
                         "",
                         {valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(length)}});
    }
    return files;
}

class SaveFileTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(dir_.Path().empty()); }

    TempDirectory dir_;
    fs::path path_ = SaveFile::PathIn(dir_.Path());
};

TEST_F(SaveFileTest, BadFilesAreRefusedWholeAndLeftOnDisk) {
    const PlayerData current = DistinctRecord();
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        WriteBytes(path_, bad.bytes);
        PlayerData record = current;
        std::string why;
        EXPECT_EQ(SaveFile::Read(path_, record, &why), SaveReadResult::Unreadable);
        EXPECT_FALSE(why.empty());
        EXPECT_NE(why.find(bad.reason), std::string::npos) << why;
        EXPECT_EQ(record, current);
        EXPECT_EQ(ReadBytes(path_), bad.bytes);
    }
}

TEST_F(SaveFileTest, MissingFileIsToldApartFromAnUnreadableOne) {
    PlayerData record = DistinctRecord();
    EXPECT_EQ(SaveFile::Read(path_, record), SaveReadResult::Missing);
    fs::create_directory(path_);
    EXPECT_EQ(SaveFile::Read(path_, record), SaveReadResult::Unreadable);
    EXPECT_EQ(record, DistinctRecord());
}

TEST_F(SaveFileTest, WriteReplacesTheOldFileAndLeavesNoTemporaryFile) {
    const PlayerData first = SaveCases()[1].record;
    const PlayerData second = SaveCases()[2].record;
    ASSERT_TRUE(SaveFile::Write(path_, first));
    ASSERT_TRUE(SaveFile::Write(path_, second));

    EXPECT_EQ(Entries(dir_.Path()), std::vector<std::string>{"playerInfo.dat"});
    EXPECT_EQ(ReadBytes(path_), EncodePlayerData(second));
    PlayerData read;
    EXPECT_EQ(SaveFile::Read(path_, read), SaveReadResult::Ok);
    EXPECT_EQ(read, second);
}

TEST_F(SaveFileTest, FailedWriteReturnsFalseAndKeepsTheOldFile) {
    EXPECT_FALSE(SaveFile::Write(dir_.Path() / "no-such-dir" / "playerInfo.dat", PlayerData{}));
    WriteBytes(dir_.Path() / "plain-file", {1, 2, 3});
    EXPECT_FALSE(SaveFile::Write(dir_.Path() / "plain-file" / "playerInfo.dat", PlayerData{}));
    fs::remove(dir_.Path() / "plain-file");

    ASSERT_TRUE(SaveFile::Write(path_, SaveCases()[1].record));
    const std::vector<uint8_t> before = ReadBytes(path_);
    // A directory that cannot be written to; root ignores permissions, so the check needs a
    // normal user.
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0500), 0);
    if (::geteuid() != 0) {
        EXPECT_FALSE(SaveFile::Write(path_, SaveCases()[2].record));
    }
    ::chmod(dir_.Path().c_str(), 0700);
    EXPECT_EQ(ReadBytes(path_), before);
    EXPECT_EQ(Entries(dir_.Path()), std::vector<std::string>{"playerInfo.dat"});

    // The save's own name taken by a directory: the rename fails, the temporary file goes.
    const fs::path blocked = dir_.Path() / "blocked";
    fs::create_directories(blocked / "playerInfo.dat");
    EXPECT_FALSE(SaveFile::Write(SaveFile::PathIn(blocked), PlayerData{}));
    EXPECT_EQ(Entries(blocked), std::vector<std::string>{"playerInfo.dat"});
}

// The player's choices about the file survive a save: its permissions, and a link that puts it
// elsewhere (the link stays a link, the file it names gets the new save).
TEST_F(SaveFileTest, WriteKeepsTheModeAndWritesThroughALink) {
    ASSERT_TRUE(SaveFile::Write(path_, SaveCases()[1].record));
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    ASSERT_TRUE(SaveFile::Write(path_, SaveCases()[2].record));
    EXPECT_EQ(fs::status(path_).permissions(), fs::perms(0640));

    const fs::path elsewhere = dir_.Path() / "elsewhere";
    fs::create_directory(elsewhere);
    fs::rename(path_, elsewhere / "real.dat");
    fs::create_symlink(fs::path("elsewhere") / "real.dat", path_);
    ASSERT_TRUE(SaveFile::Write(path_, SaveCases()[3].record));
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(ReadBytes(elsewhere / "real.dat"), EncodePlayerData(SaveCases()[3].record));
    EXPECT_EQ(fs::status(elsewhere / "real.dat").permissions(), fs::perms(0640));
    EXPECT_EQ(Entries(elsewhere), std::vector<std::string>{"real.dat"});
}

TEST_F(SaveFileTest, UnreadableSavesAreSetAsideAndOnlyTheNewestFewKept) {
    // Stamps out of order, two in the same second.
    const std::vector<std::string> stamps = {
        "20261224-100000", "20261224-090000", "20261224-110000", "20261224-110000",
        "20261223-235959", "20261224-120000", "20261224-110000"};
    std::vector<std::string> copies;
    for (size_t i = 0; i < stamps.size(); ++i) {
        WriteBytes(path_, {static_cast<uint8_t>(i)});
        std::string why;
        const fs::path copy = SaveFile::SetAside(path_, stamps[i], &why);
        ASSERT_FALSE(copy.empty()) << why;
        EXPECT_EQ(ReadBytes(copy), std::vector<uint8_t>{static_cast<uint8_t>(i)});
        EXPECT_FALSE(fs::exists(path_));
        copies.push_back(copy.filename().string());
    }
    EXPECT_EQ(copies[3], "playerInfo.dat.unreadable-20261224-110000-2");
    EXPECT_EQ(copies[6], "playerInfo.dat.unreadable-20261224-110000-3");
    EXPECT_EQ(Entries(dir_.Path()), (std::vector<std::string>{
                                        "playerInfo.dat.unreadable-20261224-100000",
                                        "playerInfo.dat.unreadable-20261224-110000",
                                        "playerInfo.dat.unreadable-20261224-110000-2",
                                        "playerInfo.dat.unreadable-20261224-110000-3",
                                        "playerInfo.dat.unreadable-20261224-120000",
                                    }));
    std::string why;
    EXPECT_TRUE(SaveFile::SetAside(path_, stamps[0], &why).empty());
    EXPECT_FALSE(why.empty());
}

TEST_F(SaveFileTest, LeftoversOfKilledWritesGoAndOthersStay) {
    // Above the largest process id Linux hands out, so certainly no running process.
    const std::string dead = "playerInfo.dat.tmp-4194305-0";
    const std::string running = "playerInfo.dat.tmp-" + std::to_string(::getpid()) + "-7";
    const std::vector<std::string> kept = {"playerInfo.dat",
                                           "playerInfo.dat.unreadable-20261224-100000",
                                           "playerInfo.dat.tmp-x-1", "other.XXXXXX", running};
    for (const std::string& name : kept) WriteBytes(dir_.Path() / name, {1});
    for (const std::string& name : {dead, std::string("playerInfo.dat.Ab12Cd")})
        WriteBytes(dir_.Path() / name, {2});
    SaveFile::RemoveLeftovers(path_);
    std::vector<std::string> sorted = kept;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Entries(dir_.Path()), sorted);
}

}  // namespace
