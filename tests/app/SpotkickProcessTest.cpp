#include <gtest/gtest.h>
#include <sched.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/TempDirectory.hpp"

namespace {

struct ProcessResult {
    int exitCode;
    std::string output;  // stdout and stderr
};

// `prefix` goes before the program: environment assignments, a wrapper such as taskset.
ProcessResult Spotkick(const std::string& args, const std::string& prefix = {}) {
    const std::string command = prefix + " " + std::string(SPOTKICK_EXE) + " " + args + " 2>&1";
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
    const TempDirectory dir;
    const ProcessResult r =
        Spotkick("--headless --frames 90 --seed 7 --data-dir " + dir.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(SpotkickProcess, ScreenshotRunWritesAPictureOfTheWindowSize) {
    const TempDirectory dir;
    const auto png = dir / "menu.png";
    const ProcessResult r =
        Spotkick("--screenshot " + png.string() + " --scene 0 --frames 3 --window 320x180" +
                 " --data-dir " + dir.Path().string());
    if (r.output.find("no OpenGL") != std::string::npos) GTEST_SKIP() << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int w = 0, h = 0, n = 0;
    ASSERT_TRUE(stbi_info(png.string().c_str(), &w, &h, &n)) << png;
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
}

TEST(SpotkickProcess, BotPlaysOneWholeMatchTheSameWayForTheSameSeed) {
    // Each run in a data directory of its own: a save left by the first is an input of its own.
    const TempDirectory data, again;
    const std::string args = "--headless --scene 2 --teams 3 7 --bot --seed 5 --data-dir ";
    const ProcessResult first = Spotkick(args + data.Path().string());
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::regex kick(R"(kick (\d+) team([12]) (goal|saved|post|wide|timeout) (\d+)-(\d+))");
    const std::regex result(R"(result (win|lose) (\d+)-(\d+) kicks (\d+))");
    std::istringstream lines(first.output);
    std::string line;
    std::vector<std::string> after;  // the lines after the kicks
    int kicks = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (after.empty() && std::regex_match(line, m, kick)) {
            ++kicks;
            EXPECT_EQ(std::stoi(m[1]), kicks) << line;
            EXPECT_EQ(m[2], kicks % 2 == 1 ? "1" : "2") << line;
        } else {
            after.push_back(line);
        }
    }
    ASSERT_EQ(after.size(), 2u) << first.output;
    std::smatch m;
    EXPECT_TRUE(std::regex_match(after[1], std::regex("hash [0-9a-f]{16}"))) << after[1];
    ASSERT_TRUE(std::regex_match(after[0], m, result)) << first.output;
    EXPECT_EQ(std::stoi(m[4]), kicks);
    EXPECT_GE(kicks, 6);

    EXPECT_EQ(Spotkick(args + again.Path().string()).output, first.output);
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

// The processors this process may run on: all of the machine's, unless a taskset narrowed
// them (spinning on more would only slow the tests running beside this one).
unsigned UsableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

// Every usable core kept busy by spinning threads for as long as the object lives.
class BusyMachine {
  public:
    BusyMachine() {
        for (unsigned i = 0; i < std::max(2u, UsableProcessors()); ++i)
            threads_.emplace_back([this] {
                while (!stop_.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~BusyMachine() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// One seeded bot match run in every way that must not change it: with a cold and a warm
// speech cache (recordings ready at other moments, or at once), without the synthesizer on
// PATH, with every core busy, on one core, and with every new heap block filled with bytes
// that read as huge floats (glibc's malloc perturbation), so that a read of memory never
// written, whose contents depend on what ran before and on the other threads, shows up every
// time instead of once in many loaded runs. Each run prints the same lines, down to the hash
// of every kick's outcome and ball position. One seed per ctest case, so they run side by side.
class SeededMatch : public ::testing::TestWithParam<int> {};

TEST_P(SeededMatch, PrintsTheSameLinesAndHashHoweverItIsRun) {
    const int seed = GetParam();
    const std::string args = "--headless --scene 2 --bot --teams " + std::to_string(seed % 36) +
                             " " + std::to_string((seed * 7 + 3) % 36) + " --seed " +
                             std::to_string(seed) + " --data-dir ";
    const TempDirectory cache{"cache"}, otherCache{"cache"}, oneCoreCache{"cache"}, noSynth{"path"};
    const auto run = [&](const std::string& prefix) {
        const TempDirectory data;  // a save left by one run is not an input of the next
        return Spotkick(args + data.Path().string(), prefix);
    };
    const std::string cold = "XDG_CACHE_HOME=" + cache.Path().string();
    const ProcessResult first = run(cold);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_TRUE(std::regex_search(first.output, std::regex(R"(\nhash [0-9a-f]{16}\n$)")))
        << first.output;

    struct Way {
        const char* name;
        std::string prefix;
        bool busy;
    };
    std::vector<Way> ways = {
        {"warm cache", cold, false},
        {"no synthesizer",
         "XDG_CACHE_HOME=" + otherCache.Path().string() + " PATH=" + noSynth.Path().string(),
         false},
        {"busy machine, warm cache", cold, true},
        // Perturbation byte p fills with ~p: 0xfe... and 0x7f... are about -1.7e38 and 3.4e38.
        {"heap filled with 0xfe", cold + " GLIBC_TUNABLES=glibc.malloc.perturb=1", false},
        {"heap filled with 0x7f", cold + " GLIBC_TUNABLES=glibc.malloc.perturb=128", false},
    };
    if (std::filesystem::exists("/usr/bin/taskset"))
        ways.push_back({"one busy core, cold cache",
                        "XDG_CACHE_HOME=" + oneCoreCache.Path().string() + " /usr/bin/taskset -c 0",
                        true});
    for (const Way& way : ways) {
        std::optional<BusyMachine> busy;
        if (way.busy) busy.emplace();
        EXPECT_EQ(run(way.prefix).output, first.output) << way.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededMatch, ::testing::Values(1, 2, 3, 4));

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

// A run that could not do what it was asked says so and fails, whatever went wrong.
TEST(SpotkickProcess, EveryFailureIsToldAndEndsTheRunWithItsCode) {
    const TempDirectory data;
    const std::string dir = data.Path().string();
    std::ofstream(data.Path() / "file") << "x";
    struct Case {
        const char* name;
        std::string args;
        int exitCode;
        const char* told;
    };
    const Case cases[] = {
        {"data directory is a file",
         "--headless --scene 2 --teams 3 7 --bot --seed 9 --data-dir " + dir + "/file", 3,
         "could not save"},
        {"screenshot into a file",
         "--screenshot " + dir + "/file/shot.png --frames 2 --data-dir " + dir, 1, "cannot write"},
        {"no display", "--frames 2 --data-dir " + dir, 1, "no display"},
        {"a team against itself", "--headless --scene 2 --teams 5 5 --bot", 2,
         "a team cannot play itself"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string env = std::string(c.name) == "no display"
                                    ? "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                                    : "";
        const ProcessResult r = Spotkick(c.args, env);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.told), std::string::npos) << r.output;
    }
}

// A save the game cannot read survives beside the new one, and the match is played all the
// same: the run succeeds.
TEST(SpotkickProcess, AnUnreadableSaveIsSetAsideAndTheRunGoesOn) {
    const TempDirectory data;
    std::ofstream(data.Path() / "playerInfo.dat") << "damaged";
    const ProcessResult r = Spotkick("--headless --scene 2 --teams 3 7 --bot --seed 9 --data-dir " +
                                     data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("could not be read"), std::string::npos) << r.output;
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        if (!entry.path().filename().string().starts_with("playerInfo.dat.unreadable-")) continue;
        ++copies;
        std::ifstream in(entry.path());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "damaged");
    }
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(Spotkick("save dump " + (data.Path() / "playerInfo.dat").string()).exitCode, 0);
}

// The first windowed start times a few frames and keeps the level they give; later starts take
// the kept level without timing, and a level on the command line is for its run only.
TEST(SpotkickProcess, TheFirstWindowedStartChoosesAQualityLevelAndKeepsIt) {
    const TempDirectory dir;
    const auto file = dir / "preferences.json";
    const auto kept = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // A small window: which level the timed frames give is not checked here, only that it is
    // chosen once and kept, and the software renderer's pixels are most of a frame's cost.
    const std::string run =
        "--scene 0 --frames 130 --window 320x180 --data-dir " + dir.Path().string();
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2";
    const std::regex chosen(R"(spotkick: quality (low|medium|high), from [0-9.]+ ms a frame)");

    const ProcessResult first = Spotkick(run, offscreen);
    if (first.output.find("no OpenGL") != std::string::npos) GTEST_SKIP() << first.output;
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(first.output, m, chosen)) << first.output;
    EXPECT_NE(kept().find("\"quality\": \"" + m[1].str() + "\""), std::string::npos) << kept();

    const ProcessResult second = Spotkick(run, offscreen);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_FALSE(std::regex_search(second.output, chosen)) << second.output;

    std::ofstream(file) << R"({"quality": "low"})";
    const ProcessResult third = Spotkick(run + " --quality high", offscreen);
    ASSERT_EQ(third.exitCode, 0) << third.output;
    EXPECT_FALSE(std::regex_search(third.output, chosen)) << third.output;
    EXPECT_EQ(kept(), R"({"quality": "low"})");

    const ProcessResult bad = Spotkick(run + " --quality ultra", offscreen);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("low, medium or high"), std::string::npos) << bad.output;
}

}  // namespace
