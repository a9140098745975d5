// The log checker itself: a run that keeps every rule passes, and each broken rule is caught.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoplayLog.hpp"

namespace {

// One short tournament from a first launch: a refused upgrade, a skipped win with its
// experience box, treatments bought and one refused, then paid for by the money
// advertisement, then a lost match that ends it.
const std::vector<std::string> kRun = {
    "tournament 1 team 4",
    "buy upgrade 1 refused",
    "state 0 cash 500 gems 0 exp 0 level 1 tired 50 motivation 50 balls 2",
    "round 0 \"Play-offs Round 1\"",
    "bracket 0 14 11 22 15 29 18 16 4 27 13 28 25 3 19 21 1",
    "match 0 skipped 4 16 1-0 win",
    "ad reward 5 granted",
    "state 0 cash 500 gems 0 exp 0 level 1 tired 50 motivation 50 balls 1",
    "state 1 cash 600 gems 2 exp 2500 level 1 tired 100 motivation 15 balls 1",
    "buy speech ok",
    "state 1 cash 400 gems 2 exp 2500 level 1 tired 100 motivation 35 balls 1",
    "buy massage ok",
    "state 1 cash 200 gems 2 exp 2500 level 1 tired 85 motivation 35 balls 1",
    "buy speech ok",
    "state 1 cash 0 gems 2 exp 2500 level 1 tired 85 motivation 55 balls 1",
    "buy massage refused",
    "state 1 cash 0 gems 2 exp 2500 level 1 tired 85 motivation 55 balls 1",
    "ad reward 0 granted",
    "state 1 cash 250 gems 2 exp 2500 level 1 tired 85 motivation 55 balls 1",
    "buy massage ok",
    "state 1 cash 50 gems 2 exp 2500 level 1 tired 70 motivation 55 balls 1",
    "round 1 \"Play-offs Round 2\"",
    "bracket 1 14 15 18 4 27 25 3 1",
    "match 1 skipped 4 18 0-1 lose",
    "state 2 cash 50 gems 2 exp 2600 level 3 tired 70 motivation 55 balls 0",
    "end 1 eliminated round 2 titles 0",
};

// The number of failures the checker reports on `lines`.
int Failures(const std::vector<std::string>& lines) {
    // The array is declared outside the block below because the reporter writes to it through a
    // pointer and must be gone before the array is.
    testing::TestPartResultArray results;
    {
        // While this object lives, failed expectations on this thread go into `results` instead of
        // failing the running test. Its destructor puts the usual reporter back, so the block has
        // to end before the callers' own expectations run.
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        // A new career for each call, so nothing carried over from one checked log can change the
        // count for the next.
        autoplay_log::Career career;
        autoplay_log::Totals totals;
        // The 1 and the 4 match the first line of kRun, "tournament 1 team 4"; a log of another
        // length or team needs other arguments here.
        autoplay_log::Check(lines, 1, 4, career, totals);
    }
    return results.size();
}

// The fault cases below rest on this test: if kRun itself gave a failure, each of them could count
// that one and pass without its own fault being noticed.
TEST(AutoplayLog, ARunThatKeepsEveryRulePasses) {
    EXPECT_EQ(Failures(kRun), 0);
}

// One change to one line of kRun. The indexes are positions in the list, so a line added to or
// removed from kRun moves the target of every fault after it.
struct Fault {
    const char* what;
    size_t line;              // 0-based index into kRun
    const char* replacement;  // null: the line is dropped
};

TEST(AutoplayLog, EachBrokenRuleIsCaught) {
    // Each replacement stays well formed but for the last, and is wrong only beside its
    // neighbours. In kRun a speech takes cash from 600 to 400, so the 440 at index 10 is a price
    // of 160 instead of 200; a massage takes tired from 100 to 85, so the 70 at index 12 is 30
    // instead of 15.
    const Fault faults[] = {
        {"a refusal with the gems to pay", 1, "buy upgrade 1 ok"},
        {"a round left out", 21, "round 2 \"Group Stage Round 1\""},
        {"a bracket entry not the winner of its pair", 22, "bracket 1 22 15 18 4 27 25 3 1"},
        {"the opponent not the bracket partner", 23, "match 1 skipped 4 14 0-1 lose"},
        {"the box's experience not multiplied", 8,
         "state 1 cash 600 gems 2 exp 500 level 1 tired 100 motivation 15 balls 1"},
        {"the match's wear not applied", 8,
         "state 1 cash 600 gems 2 exp 2500 level 1 tired 50 motivation 50 balls 1"},
        {"a speech at the wrong price", 10,
         "state 1 cash 440 gems 2 exp 2500 level 1 tired 100 motivation 35 balls 1"},
        {"a massage that takes too much", 12,
         "state 1 cash 200 gems 2 exp 2500 level 1 tired 70 motivation 35 balls 1"},
        {"a refusal that charges", 16,
         "state 1 cash 0 gems 1 exp 2500 level 1 tired 85 motivation 55 balls 1"},
        {"the money advertisement paying other than 250", 18,
         "state 1 cash 200 gems 2 exp 2500 level 1 tired 85 motivation 55 balls 1"},
        {"a match that takes no ball", 24,
         "state 2 cash 50 gems 2 exp 2600 level 3 tired 70 motivation 55 balls 2"},
        {"the level from the paid experience", 24,
         "state 2 cash 50 gems 2 exp 2600 level 1 tired 70 motivation 55 balls 0"},
        {"a lost knock-out match that wears the team", 24,
         "state 2 cash 50 gems 2 exp 2600 level 3 tired 100 motivation 20 balls 0"},
        {"a purchase without its state line", 14, nullptr},
        {"a title from a lost match", 25, "end 1 champion round 2 titles 1"},
        {"an unknown line", 3, "kickoff 0"},
    };
    for (const Fault& f : faults) {
        // A fresh copy for each fault, so that faults do not add up and the indexes still hold
        // after a line was erased.
        std::vector<std::string> lines = kRun;
        if (f.replacement)
            lines[f.line] = f.replacement;
        else
            lines.erase(lines.begin() + static_cast<long>(f.line));
        // More than zero, not exactly one: a wrong value can upset a later comparison too, as cash
        // 440 also makes the next fall to 200 one of 240.
        EXPECT_GT(Failures(lines), 0) << f.what;
    }
}

}  // namespace
