/*
 * Checks how the render quality level is chosen: by timing frames, from the command line, a
 * screenshot run or the preferences file at start, and by the player's own pick later. The probe
 * tests feed in made-up frame times and need no fixture. The others point sk::Storage at a
 * temporary directory and read the preferences file back from there. The current quality, the data
 * directory and the waiting notices are shared static state, so the fixture resets all three after
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/QualityProbe.hpp"
#include "platform/render/QualitySetting.hpp"
#include "platform/services/Notices.hpp"
#include "platform/services/Preferences.hpp"
#include "platform/services/Storage.hpp"
#include "tools/TempDirectory.hpp"

namespace {

using Level = sk::RenderQuality::Level;
using sk::QualityProbe;

// A fake measurement: the median frame the menu took at the high level, and the level it gives
// (the match costs more than the menu at high and medium).
TEST(QualityProbe, TheMeasuredFrameGivesTheHighestLevelThatHoldsASteadyRate) {
    struct Case {
        double highMs;
        Level level;
    };
    // Close pairs pin the limits without naming them: high ends somewhere between 14 and 15 ms,
    // medium between 20.6 and 21 ms.
    const Case cases[] = {
        {8., Level::High},     {14., Level::High}, {15., Level::Medium}, {20., Level::Medium},
        {20.6, Level::Medium}, {21., Level::Low},  {45., Level::Low},    {400., Level::Low},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QualityProbe::LevelFor(c.highMs), c.level) << c.highMs << " ms";
}

// Only frames that drew a 3D view count, after the warm-up frames that pay for first uploads;
// the median keeps one stall from choosing for the whole run.
TEST(QualityProbe, TimesOnlySceneFramesPastTheWarmUpAndTakesTheirMedian) {
    // A run of count equal frames; scene says whether they drew a 3D view.
    struct Frame {
        double ms;
        bool scene;
        int count;
    };
    // The level is compared only when done is true, so the one given for an unfinished probe has
    // no effect.
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        bool done;
        Level level;
    };
    const int warm = QualityProbe::kWarmFrames, timed = QualityProbe::kTimedFrames;
    // In the stall case the timed frames are 17 ms except for three of 900 ms; the median stays
    // 17, which is medium, while a mean would be pulled upwards. The last case is one frame short
    // of the full count, so the probe must not be done yet.
    const Case cases[] = {
        {"slow first frames, then fast ones",
         {{500., true, warm}, {12., true, timed}},
         true,
         Level::High},
        {"menus without a 3D view do not count",
         {{5., false, 200}, {40., true, warm + timed}},
         true,
         Level::Low},
        {"a few stalls among medium frames",
         {{18., true, warm}, {17., true, timed - 3}, {900., true, 3}},
         true,
         Level::Medium},
        {"not enough frames yet", {{12., true, warm + timed - 1}}, false, Level::High},
    };
    for (const Case& c : cases) {
        QualityProbe probe;
        for (const Frame& f : c.frames)
            for (int i = 0; i < f.count; ++i) probe.AddFrame(f.ms, f.scene);
        EXPECT_EQ(probe.done(), c.done) << c.what;
        if (c.done) EXPECT_EQ(probe.level(), c.level) << c.what << ", median " << probe.MedianMs();
    }
}

class QualitySettingTest : public ::testing::Test {
  protected:
    void SetUp() override { sk::Storage::SetDataDirectory(dir.Path()); }
    // Taking the notices and dropping them empties the queue; one left behind would upset a later
    // test that counts them.
    void TearDown() override {
        sk::RenderQuality::SetCurrent(sk::RenderQuality::For(Level::High));
        sk::Storage::ClearDataDirectory();
        sk::Notices::Take();
    }
    // The preferences file inside the directory given to Storage, so the tests see the same file
    // that ChooseQualityLevel writes.
    std::filesystem::path File() const { return dir / std::string(sk::Preferences::kFileName); }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything loads it.
    void Write(const std::string& text) { std::ofstream(File()) << text; }
    std::string Read() const {
        std::ifstream in(File());
        return {std::istreambuf_iterator<char>(in), {}};
    }

    const TempDirectory dir;
};

// Command line over screenshot over file over measuring, and what each case may write back.
TEST_F(QualitySettingTest, TheStartLevelFollowsThePrecedenceOfItsSources) {
    // The first three fields and the file are the sources; the rest is the expected result. The
    // field measure asks for the probe to run, keepChoice lets its result be written to the file,
    // and notice means there is something to tell the player.
    struct Case {
        const char* what;
        std::optional<Level> commandLine;
        bool screenshot;
        std::optional<std::string> file;  // the file's text; none: no file
        Level level;
        bool measure, keepChoice, notice;
    };
    // Wherever measure is true the level is high, the level whose frame times the probe expects. A
    // missing file, or one without a quality value, may be filled in afterwards; one whose quality
    // cannot be understood is left as it is and brings a notice. A command line level or a
    // screenshot run neither measures nor keeps anything.
    const Case cases[] = {
        {"nothing set: measured and kept", {}, false, {}, Level::High, true, true, false},
        {"the file's level", {}, false, R"({"quality": "low"})", Level::Low, false, false, false},
        {"the command line over the file", Level::Medium, false, R"({"quality": "low"})",
         Level::Medium, false, false, false},
        {"the command line over a screenshot",
         Level::Low,
         true,
         {},
         Level::Low,
         false,
         false,
         false},
        {"a screenshot at high whatever the file says",
         {},
         true,
         R"({"quality": "low"})",
         Level::High,
         false,
         false,
         false},
        {"other values only: measured and kept",
         {},
         false,
         R"({"volume": 3})",
         Level::High,
         true,
         true,
         false},
        {"a newer version's word: measured, not overwritten",
         {},
         false,
         R"({"quality": "ultra"})",
         Level::High,
         true,
         false,
         true},
        {"not text: measured, not overwritten",
         {},
         false,
         R"({"quality": 2})",
         Level::High,
         true,
         false,
         true},
        {"a broken file: measured, not overwritten",
         {},
         false,
         R"({"quality": "lo)",
         Level::High,
         true,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's file, so that a case without one really starts with none;
        // removing a missing file is no error.
        std::filesystem::remove(File());
        if (c.file) Write(*c.file);
        // Carries Load's complaint on to ChooseStartQuality, so that a broken file can be told
        // from a missing one.
        std::string problem;
        const sk::Preferences prefs = sk::Preferences::Load(File(), &problem);
        const sk::QualityStart start =
            sk::ChooseStartQuality(c.commandLine, c.screenshot, prefs, problem);
        EXPECT_EQ(start.level, c.level);
        EXPECT_EQ(start.measure, c.measure);
        EXPECT_EQ(start.keepChoice, c.keepChoice);
        // Only whether there is a notice is checked, so its wording can change freely; the text is
        // printed on failure.
        EXPECT_EQ(!start.notice.empty(), c.notice) << start.notice;
    }
}

// The settings panel's choice is in force at once and kept beside the file's other values.
TEST_F(QualitySettingTest, AChosenLevelIsInForceAndWrittenBesideTheOtherValues) {
    // The file starts at high and the loop starts at low, so the first pass has to change it.
    Write(R"({"quality": "high", "fromANewerVersion": "kept"})");
    for (const Level level : {Level::Low, Level::Medium, Level::High}) {
        ASSERT_TRUE(sk::ChooseQualityLevel(level));
        EXPECT_EQ(sk::CurrentQualityLevel(), level);
        // Loaded anew from disk on each pass, so the unknown key has to survive every rewrite and
        // not just stay in memory.
        const sk::Preferences back = sk::Preferences::Load(File());
        EXPECT_EQ(back.Text(sk::kQualityKey), std::string(sk::QualityLevelName(level)));
        EXPECT_EQ(back.Text("fromANewerVersion"), "kept") << Read();
    }
    // Knobs set one by one are no level.
    sk::RenderQuality custom = sk::RenderQuality::For(Level::High);
    // One changed value is enough for the settings to match none of the levels, and the current
    // level then comes back empty.
    custom.shadowMapSize = 2048;
    sk::RenderQuality::SetCurrent(custom);
    EXPECT_FALSE(sk::CurrentQualityLevel().has_value());
}

TEST_F(QualitySettingTest, AFileThatCannotBeWrittenKeepsTheLevelAndTellsThePlayer) {
    // A file cannot be opened for writing where a directory stands, and unlike file permissions
    // this holds for a privileged user too.
    std::filesystem::create_directory(File());  // a directory where the file should be
    // False reports only that the choice was not kept on disk; the level is in force all the same.
    EXPECT_FALSE(sk::ChooseQualityLevel(Level::Low));
    EXPECT_EQ(sk::CurrentQualityLevel(), Level::Low);
    EXPECT_EQ(sk::Notices::Take().size(), 1u);
}

}  // namespace
