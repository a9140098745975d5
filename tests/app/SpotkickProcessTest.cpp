#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "state/save/TempDirectory.hpp"

namespace {

struct ProcessResult {
    int exitCode;
    std::string output;  // stdout and stderr
};

ProcessResult Spotkick(const std::string& args) {
    const std::string command = std::string(SPOTKICK_EXE) + " " + args + " 2>&1";
    ProcessResult r{-1, {}};
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(SpotkickProcess, HelpAndBadOptionsExitWithTheirCodes) {
    const ProcessResult help = Spotkick("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos);

    const ProcessResult bad = Spotkick("--no-such-option");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("unknown option '--no-such-option'"), std::string::npos);
    EXPECT_NE(bad.output.find("usage: spotkick"), std::string::npos);
}

TEST(SpotkickProcess, HeadlessRunStopsAfterItsFrames) {
    const auto dir = std::filesystem::temp_directory_path() / "spotkick-headless-test";
    const ProcessResult r = Spotkick("--headless --frames 90 --seed 7 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(SpotkickProcess, ScreenshotRunWritesAPictureOfTheWindowSize) {
    const auto dir = std::filesystem::temp_directory_path() / "spotkick-shot-test";
    std::filesystem::remove_all(dir);
    const auto png = dir / "menu.png";
    const ProcessResult r =
        Spotkick("--screenshot " + png.string() + " --scene 0 --frames 3 --window 320x180" +
                 " --data-dir " + dir.string());
    if (r.output.find("no OpenGL") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info(png.string().c_str(), &w, &h, &n)) << png;
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
}

TEST(SpotkickProcess, BotPlaysOneWholeMatchTheSameWayForTheSameSeed) {
    const TempDirectory data;
    const std::string args =
        "--headless --scene 2 --teams 3 7 --bot --seed 5 --data-dir " + data.Path().string();
    const ProcessResult first = Spotkick(args);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::regex kick(R"(kick (\d+) team([12]) (goal|saved|post|wide|timeout) (\d+)-(\d+))");
    const std::regex result(R"(result (win|lose) (\d+)-(\d+) kicks (\d+))");
    std::istringstream lines(first.output);
    std::string line, last;
    int kicks = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, kick)) {
            ++kicks;
            EXPECT_EQ(std::stoi(m[1]), kicks) << line;
            EXPECT_EQ(m[2], kicks % 2 == 1 ? "1" : "2") << line;
        } else {
            last = line;
        }
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_match(last, m, result)) << first.output;
    EXPECT_EQ(std::stoi(m[4]), kicks);
    EXPECT_GE(kicks, 6);

    EXPECT_EQ(Spotkick(args).output, first.output);
    EXPECT_EQ(Spotkick("--headless --scene 2 --teams 3 36 --bot").exitCode, 2);
}

TEST(SpotkickProcess, BotPlaysTheTrainingAndTheGameGoesBackToTheMenu) {
    const TempDirectory data;
    const ProcessResult r =
        Spotkick("--headless --scene 3 --bot --seed 2 --data-dir " + data.Path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::regex shot(R"(training shot (\d+) target ([0-2]))");
    const std::regex hit(R"(training hit ([0-2]) shot (\d+))");
    std::istringstream lines(r.output);
    std::string line, last;
    int shots = 0, hits = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, shot)) {
            EXPECT_EQ(std::stoi(m[1]), ++shots) << line;
            EXPECT_EQ(std::stoi(m[2]), hits) << "the shown target is the next in order";
        } else if (std::regex_match(line, m, hit)) {
            EXPECT_EQ(std::stoi(m[1]), hits++) << line;
        }
        if (!line.empty()) last = line;
    }
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(last, "training done shots " + std::to_string(shots)) << r.output;
}

TEST(SpotkickProcess, SaveDumpPrintsTheFirstLaunchSaveAndRefusesAMissingFile) {
    const TempDirectory data;
    // A first launch writes its save at once.
    ASSERT_EQ(Spotkick("--headless --frames 2 --data-dir " + data.Path().string()).exitCode, 0);
    const std::string file = (data.Path() / "playerInfo.dat").string();
    const ProcessResult dump = Spotkick("save dump " + file);
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
    EXPECT_NE(dump.output.find("\"ageGeted\": false"), std::string::npos) << dump.output;
    EXPECT_NE(dump.output.find("\"roundOneWinners\": ["), std::string::npos) << dump.output;

    const ProcessResult missing = Spotkick("save dump " + (data.Path() / "none.dat").string());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("none.dat"), std::string::npos) << missing.output;
    EXPECT_EQ(Spotkick("save dump").exitCode, 2);
}

}  // namespace
