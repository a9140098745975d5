/*
 * Checks the command line parser by tables of argument lists, and the text a player reads: the
 * usage and the frame time summary. ParseOptions hands back an error text and the options
 * together, and an empty error means that the arguments were accepted. Accepted lists go on to a
 * check of the fields they set, while refused ones need only give some reason. The usage test
 * works on substrings, so wording and layout may change as long as the names stay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/FrameTimes.hpp"

namespace {

using app::Options;
using app::ParseOptions;

// An argument list, without the program's name, and the check of what it must parse to.
struct GoodCase {
    std::vector<std::string> args;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each sees
    // only the options passed to it.
    void (*check)(const Options&);
};

TEST(CommandLine, ParsesEveryOptionInBothSpellings) {
    // Values are given both as the next argument and after an equals sign. The edges are here too:
    // no arguments at all for the defaults, zero frames, the largest 64-bit seed (2^64 - 1), a
    // directory with a space in it, and team 0 beside team 35.
    const GoodCase cases[] = {
        {{},
         [](const Options& o) {
             EXPECT_FALSE(o.headless);
             EXPECT_FALSE(o.frames);
             EXPECT_EQ(o.windowWidth, 1280);
             EXPECT_EQ(o.windowHeight, 720);
             EXPECT_EQ(o.scene, 0);
         }},
        {{"--help"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"-h"}, [](const Options& o) { EXPECT_TRUE(o.help); }},
        {{"--headless", "--frames", "120"},
         [](const Options& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 120);
         }},
        {{"--frames=0"}, [](const Options& o) { EXPECT_EQ(o.frames, 0); }},
        {{"--seed", "18446744073709551615"},
         [](const Options& o) { EXPECT_EQ(o.seed, 18446744073709551615ull); }},
        {{"--data-dir", "saves/a b"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "saves/a b"); }},
        {{"--window=800x600", "--fullscreen"},
         [](const Options& o) {
             EXPECT_EQ(o.windowWidth, 800);
             EXPECT_EQ(o.windowHeight, 600);
             EXPECT_TRUE(o.fullscreen);
         }},
        {{"--screenshot", "out/match.png", "--scene", "2", "--frames", "5"},
         [](const Options& o) {
             EXPECT_EQ(o.screenshot, "out/match.png");
             EXPECT_EQ(o.scene, 2);
             EXPECT_EQ(o.frames, 5);
         }},
        {{"--screen-tour", "build/tour", "--autoplay", "1"},
         [](const Options& o) { EXPECT_EQ(o.screenTour, "build/tour"); }},
        {{"--teams", "35", "0", "--scene", "2", "--bot"},
         [](const Options& o) {
             // The pair is dereferenced next, so its absence must end this check. ASSERT returns
             // from the lambda only, and the remaining cases still run.
             ASSERT_TRUE(o.teams);
             EXPECT_EQ((*o.teams)[0], 35);
             EXPECT_EQ((*o.teams)[1], 0);
             EXPECT_TRUE(o.bot);
         }},
        {{"--headless"},
         [](const Options& o) {
             // Not given has to differ from every real choice: 0 is a valid team, so a pair of
             // zeros could not stand for no teams.
             EXPECT_FALSE(o.teams);
             EXPECT_FALSE(o.bot);
             EXPECT_FALSE(o.quality);
         }},
        {{"--quality", "low"},
         [](const Options& o) { EXPECT_EQ(o.quality, sk::RenderQuality::Level::Low); }},
        {{"--quality=medium"},
         [](const Options& o) { EXPECT_EQ(o.quality, sk::RenderQuality::Level::Medium); }},
        {{"--frame-times", "--scene", "2", "--bot"},
         [](const Options& o) { EXPECT_TRUE(o.frameTimes); }},
    };
    for (const GoodCase& c : cases) {
        const auto r = ParseOptions(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        // The checks are shared code in a loop; the trace adds the arguments to any failure
        // reported inside them.
        SCOPED_TRACE(joined);
        EXPECT_EQ(r.error, "");
        c.check(r.options);
    }
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstandWithAReason) {
    // Each list is refused for one reason: an unknown word, a missing or malformed value, a value
    // out of range, or options that exclude each other.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"headless"},
        {"--frames"},  // value missing
        {"--frames", "-1"},
        {"--frames", "10x"},
        {"--seed", "-3"},
        {"--window", "1280"},
        {"--window", "1280x"},
        {"--window", "10x10"},  // too small to show anything
        {"--scene", "4"},       // there are four scenes, 0 to 3
        {"--headless=yes"},     // flags take no value
        {"--data-dir="},
        {"--screenshot"},
        {"--teams", "3"},
        {"--teams", "3", "36"},
        {"--teams", "-1", "2"},  // 0 to 35, two of them
        {"--teams=3"},
        {"--teams", "3", "4x"},
        {"--teams", "4", "4"},  // a team cannot play itself
        {"--bot=1"},
        {"--quality", "ultra"},
        {"--quality", "High"},
        {"--quality"},
        {"--screen-tour", "tour", "--headless"},  // the tour pictures the window
        {"--screen-tour", "tour", "--screenshot", "a.png"},
        {"--frame-times", "--headless"},  // only the window's frames are timed
        {"--frame-times", "--screenshot", "a.png"},
    };
    for (const auto& args : cases) {
        const auto r = ParseOptions(args);
        // The message uses front(), so a list in this table must hold at least one argument. An
        // empty one would not belong here anyway, as it parses to the defaults.
        EXPECT_NE(r.error, "") << args.front() << (args.size() > 1 ? " " + args[1] : "");
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = app::Usage();
    // Options that take a value are searched with its placeholder, so the usage must show that
    // too. The list is kept by hand: a new option is checked only once it is added here.
    for (const char* name :
         {"--help", "--headless", "--frames N", "--seed N", "--data-dir DIR", "--window WxH",
          "--fullscreen", "--screenshot FILE", "--scene N", "--teams A B", "--bot",
          "--quality LEVEL", "--screen-tour DIR", "--frame-times"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    // Subcommands come from the program's own table, so a new one is checked without a change
    // here.
    for (const app::Subcommand& s : app::Subcommands())
        EXPECT_NE(usage.find(std::string(s.usage)), std::string::npos) << s.name;
    // Every key the game answers to, as a player reads it.
    const size_t keysAt = usage.find("keys:");
    // substr would throw on npos, so a usage without this heading must stop the test first.
    ASSERT_NE(keysAt, std::string::npos);
    // Only the text from the heading on is searched, so a word such as "Left" earlier in the usage
    // does not count.
    const std::string keys = usage.substr(keysAt);
    // The space after "F1" keeps "F11" and "F12" from passing for it.
    for (const char* key : {"Esc ", "F1 ", "Left", "Down", "Right", "1, 2, 3", "F11 ", "F12 "})
        EXPECT_NE(keys.find(key), std::string::npos) << key;
}

// The summary a player reads of their frames: the middle one, the shortest of the slowest 5%,
// the longest, in any order they came.
TEST(FrameTimes, SumsUpTheMiddleTheSlowFramesAndTheLongest) {
    // With no frames there is no middle or longest one to name, so the summary is a fixed text.
    EXPECT_EQ(app::FrameTimes().Summary(), "no frames");
    app::FrameTimes times;
    // 100 frames: 94 of 16 ms, 5 of 40 ms, one 250 ms stall, the stall first.
    times.Add(250.);
    for (int i = 0; i < 94; ++i) times.Add(16.);
    for (int i = 0; i < 5; ++i) times.Add(40.);
    // Sorted, the 50th and 51st frames are both 16 ms, and 1000 / 16 = 62.5 is shown as 62. The
    // slowest 5% of 100 are five frames, 250 and four of 40, so they start from 40. The stall came
    // first, so a summary that trusted the order of arrival would be wrong.
    EXPECT_EQ(times.Summary(),
              "100 frames: median 16.0 ms (62 fps), slowest 5% from 40.0 ms, longest 250.0 ms");
}

}  // namespace
