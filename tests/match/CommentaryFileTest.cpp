#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "match/CommentaryFile.hpp"
#include "tools/TempDirectory.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ShippedFile() {
    std::ifstream in(DefaultCommentaryFile());
    return json::parse(in);
}

class CommentaryFileTest : public ::testing::Test {
  protected:
    TempDirectory dir{"commentary"};
    const fs::path file = dir / "commentary.json";

    std::optional<CommentaryText> Load(const std::string& contents, std::string& problems) {
        std::ofstream(file, std::ios::binary) << contents;
        std::ostringstream out;
        auto text = LoadCommentary(file, out);
        problems = out.str();
        return text;
    }
};

TEST_F(CommentaryFileTest, TheShippedLinesLoadWithSeveralFreshLinesOfEveryKind) {
    std::ostringstream problems;
    const auto text = LoadCommentary(DefaultCommentaryFile(), problems);
    ASSERT_TRUE(text) << problems.str();
    EXPECT_EQ(problems.str(), "");
    for (const CommentaryText::Kind& kind : CommentaryText::Kinds()) {
        const CommentaryText::Lines& lines = (*text).*kind.lines;
        EXPECT_GE(lines.size(), 3u) << kind.name;
        for (size_t i = 0; i < lines.size(); ++i)
            for (size_t j = i + 1; j < lines.size(); ++j)
                EXPECT_NE(lines[i], lines[j]) << kind.name << " says the same twice";
    }
    EXPECT_EQ(text->voice.language, "en-gb");
}

// A miss is told by kind only: off target (wide or over, which the ball does not say) or off
// the woodwork (post or bar alike), so no line may name one of the two.
TEST_F(CommentaryFileTest, MissLinesNameNoDirectionTheKindCannotTell) {
    const json shipped = ShippedFile()["lines"];
    const struct {
        const char* kind;
        std::vector<std::string> words;
    } cases[] = {
        {"missAut", {"wide", "over", "bar", "post", "high", "left", "right"}},
        {"missPost", {"post", "bar", "crossbar", "upright"}},
    };
    for (const auto& c : cases)
        for (const std::string line : shipped.at(c.kind)) {
            std::string lower = line;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(ch));
            for (const std::string& word : c.words)
                EXPECT_EQ(lower.find(word), std::string::npos)
                    << c.kind << " line \"" << line << "\" says \"" << word << "\"";
        }
}

TEST_F(CommentaryFileTest, AMalformedFileIsRefusedWholeWithOneLineSayingWhere) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* said;
    };
    const Case cases[] = {
        {"a kind missing", [](json& j) { j["lines"].erase("goals"); }, "lines.goals: missing"},
        {"a kind empty", [](json& j) { j["lines"]["missPost"] = json::array(); }, "lines.missPost"},
        {"a kind not a list", [](json& j) { j["lines"]["missAut"] = "Wide!"; }, "lines.missAut"},
        {"a line not text", [](json& j) { j["lines"]["goals"][1] = 7; },
         "lines.goals[1]: not a string"},
        {"a blank line", [](json& j) { j["lines"]["missSaved"][0] = "  "; },
         "lines.missSaved[0]: empty"},
        {"a line of two lines", [](json& j) { j["lines"]["goals"][0] = "Goal!\nWhat a goal!"; },
         "lines.goals[0]: contains a control character"},
        {"a line too long", [](json& j) { j["lines"]["goals"][2] = std::string(241, 'o'); },
         "lines.goals[2]: longer than 240"},
        {"too many lines",
         [](json& j) { j["lines"]["goals"] = json(std::vector<std::string>(65, "Goal!")); },
         "lines.goals"},
        {"an unknown kind", [](json& j) { j["lines"]["goalz"] = {"Goal!"}; },
         "unknown kind \"goalz\""},
        {"no lines", [](json& j) { j.erase("lines"); }, "lines: missing"},
        {"an unknown entry", [](json& j) { j["colour"] = "red"; }, "unknown entry \"colour\""},
        {"a voice that reads as an option", [](json& j) { j["voice"]["language"] = "-w/tmp/x"; },
         "voice: language is not a voice name"},
        {"a voice name with a space", [](json& j) { j["announcer"]["language"] = "en gb"; },
         "announcer: language is not a voice name"},
        {"a speed out of range", [](json& j) { j["voice"]["wordsPerMinute"] = 1000; },
         "voice: wordsPerMinute"},
        {"a pitch not a number", [](json& j) { j["voice"]["pitch"] = "high"; }, "voice: pitch"},
        {"an unknown voice setting", [](json& j) { j["voice"]["gender"] = "f"; },
         "unknown setting \"gender\""},
        {"not an object",
         [](json& j) {
             j = json::array({1, 2});
         },
         "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json j = ShippedFile();
        c.spoil(j);
        std::string problems;
        EXPECT_FALSE(Load(j.dump(), problems));
        EXPECT_NE(problems.find(c.said), std::string::npos) << problems;
        EXPECT_EQ(std::count(problems.begin(), problems.end(), '\n'), 1) << problems;
    }

    std::string problems;
    EXPECT_FALSE(Load("{\"lines\": {", problems));
    EXPECT_NE(problems.find("not valid JSON"), std::string::npos) << problems;
    fs::remove(file);
    std::ostringstream out;
    EXPECT_FALSE(LoadCommentary(file, out));
    EXPECT_NE(out.str().find("cannot be read"), std::string::npos) << out.str();
}

TEST_F(CommentaryFileTest, VoiceSettingsAreOptionalAndTakenWhenGiven) {
    json j = ShippedFile();
    j.erase("voice");
    j["announcer"] = {{"language", "en-us"}, {"wordsPerMinute", 120}, {"pitch", 0}};
    std::string problems;
    const auto text = Load(j.dump(), problems);
    ASSERT_TRUE(text) << problems;
    EXPECT_EQ(text->voice.language, VoiceSettings{}.language);
    EXPECT_EQ(text->voice.wordsPerMinute, VoiceSettings{}.wordsPerMinute);
    EXPECT_EQ(text->announcerVoice.language, "en-us");
    EXPECT_EQ(text->announcerVoice.wordsPerMinute, 120);
    EXPECT_EQ(text->announcerVoice.pitch, 0);
}

}  // namespace
