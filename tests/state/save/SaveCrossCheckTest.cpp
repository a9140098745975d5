// Checks the save format against .NET's BinaryFormatter itself, run under Mono: the same
// values give the same bytes, and each side reads the other's file member for member.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "SaveCases.hpp"
#include "state/save/Overloaded.hpp"
#include "state/save/PlayerDataCodec.hpp"
#include "tools/TempDirectory.hpp"

namespace {

// The value lines the cross-check program reads and prints (see SaveCrossCheck.cs).
std::string CrossCheckText(const PlayerData& record) {
    std::ostringstream text;
    for (const PlayerDataMember& member : PlayerDataMembers()) {
        text << member.name;
        std::visit(Overloaded{
                       [&](int32_t PlayerData::*f) { text << ' ' << record.*f; },
                       [&](bool PlayerData::*f) { text << ' ' << (record.*f ? 1 : 0); },
                       [&](std::optional<std::string> PlayerData::*f) {
                           if (!(record.*f)) {
                               text << " null";
                               return;
                           }
                           text << " =";
                           for (unsigned char c : *(record.*f)) {
                               char hex[3];
                               std::snprintf(hex, sizeof hex, "%02x", c);
                               text << hex;
                           }
                       },
                       [&](DateTime PlayerData::*f) {
                           text << ' ' << (record.*f).ticks << ' ' << int((record.*f).kind);
                       },
                       [&](std::vector<int32_t> PlayerData::*f) {
                           text << ' ' << (record.*f).size();
                           for (int32_t v : record.*f) text << ' ' << v;
                       },
                       [&](std::vector<bool> PlayerData::*f) {
                           text << ' ' << (record.*f).size();
                           for (bool v : record.*f) text << ' ' << (v ? 1 : 0);
                       },
                       [&](IntGrid PlayerData::*f) {
                           text << ' ' << (record.*f).rows << ' ' << (record.*f).cols;
                           for (int32_t v : (record.*f).cells) text << ' ' << v;
                       },
                   },
                   member.field);
        text << '\n';
    }
    return text.str();
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    const std::string text = ReadText(path);
    return {text.begin(), text.end()};
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

class SaveCrossCheckTest : public testing::TestWithParam<SaveCase> {
  protected:
    void SetUp() override {
#if defined(SPOTKICK_MONO) && defined(SPOTKICK_SAVE_CROSSCHECK)
        ASSERT_FALSE(dir_.Path().empty());
#else
        GTEST_SKIP() << "mono and mcs were not found when the build was configured; install "
                        "mono-mcs and mono-runtime to check the save format against "
                        "BinaryFormatter";
#endif
    }

    // Runs the cross-check program with `arguments`, standard output into `output`.
    int RunCrossCheck(const std::string& arguments, const std::filesystem::path& output) {
#if defined(SPOTKICK_MONO) && defined(SPOTKICK_SAVE_CROSSCHECK)
        const std::string command = Quoted(SPOTKICK_MONO) + " " + Quoted(SPOTKICK_SAVE_CROSSCHECK) +
                                    " " + arguments + " > " + Quoted(output);
        return std::system(command.c_str());
#else
        (void)arguments;
        (void)output;
        return -1;
#endif
    }

    TempDirectory dir_;
};

TEST_P(SaveCrossCheckTest, BinaryFormatterWritesTheSameBytesAndWeReadThem) {
    const PlayerData& record = GetParam().record;
    const auto values = dir_.Path() / "values.txt";
    const auto file = dir_.Path() / "binaryformatter.dat";
    std::ofstream(values) << CrossCheckText(record);

    ASSERT_EQ(RunCrossCheck("write " + Quoted(values) + " " + Quoted(file), dir_.Path() / "log"),
              0);
    const std::vector<uint8_t> theirs = ReadBytes(file);
    EXPECT_EQ(theirs, EncodePlayerData(record));

    PlayerData read = DistinctRecord();
    std::string why;
    ASSERT_TRUE(DecodePlayerData(theirs, read, &why)) << why;
    EXPECT_EQ(read, record);
}

// BinaryFormatter's other style stores primitive members bare, without their types; the
// reader takes the types from the game's own member table.
TEST_P(SaveCrossCheckTest, WeReadBinaryFormattersFileWithoutMemberTypes) {
    const PlayerData& record = GetParam().record;
    const auto values = dir_.Path() / "values.txt";
    const auto file = dir_.Path() / "untyped.dat";
    std::ofstream(values) << CrossCheckText(record);

    ASSERT_EQ(
        RunCrossCheck("write-untyped " + Quoted(values) + " " + Quoted(file), dir_.Path() / "log"),
        0);
    PlayerData read = DistinctRecord();
    std::string why;
    ASSERT_TRUE(DecodePlayerData(ReadBytes(file), read, &why)) << why;
    EXPECT_EQ(read, record);
}

TEST_P(SaveCrossCheckTest, BinaryFormatterReadsOurFile) {
    const PlayerData& record = GetParam().record;
    const auto file = dir_.Path() / "ours.dat";
    const auto printed = dir_.Path() / "printed.txt";
    const std::vector<uint8_t> bytes = EncodePlayerData(record);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    ASSERT_EQ(RunCrossCheck("read " + Quoted(file), printed), 0);
    EXPECT_EQ(ReadText(printed), CrossCheckText(record));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveCrossCheckTest, testing::ValuesIn(SaveCases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
