#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "platform/core/SharedWork.hpp"

namespace {

// Every job runs exactly once, whichever thread takes it: finished with the background thread
// started or never started, with jobs that take a while (so both threads take some).
TEST(SharedWork, FinishDoesEveryJobOnceWithOrWithoutTheBackgroundThread) {
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "started" : "not started");
        constexpr int kJobs = 200;
        std::vector<std::atomic<int>> runs(kJobs);
        sk::SharedWork work;
        for (int i = 0; i < kJobs; ++i)
            work.Add([&runs, i] {
                volatile double x = 0.0;
                for (int k = 0; k < 20000; ++k) x = x + k;
                ++runs[i];
            });
        if (started) work.Start();
        work.Finish();
        EXPECT_TRUE(work.finished());
        EXPECT_EQ(work.done(), static_cast<size_t>(kJobs));
        for (int i = 0; i < kJobs; ++i) EXPECT_EQ(runs[i], 1) << "job " << i;
        work.Finish();  // a second call does nothing
        for (int i = 0; i < kJobs; ++i) EXPECT_EQ(runs[i], 1) << "job " << i;
    }
}

// A cancelled list does no job not yet begun, even when Finish is called afterwards; the job
// in hand is waited for.
TEST(SharedWork, CancelWaitsForTheJobInHandAndBeginsNoOther) {
    sk::SharedWork work;
    std::promise<void> begun;
    std::atomic<bool> firstDone{false};
    std::atomic<int> others{0};
    work.Add([&] {
        begun.set_value();
        while (!work.cancelled()) std::this_thread::yield();
        firstDone = true;
    });
    for (int i = 0; i < 5; ++i) work.Add([&] { ++others; });
    work.Start();
    begun.get_future().wait();
    work.Cancel();
    EXPECT_TRUE(firstDone);
    work.Finish();
    EXPECT_FALSE(work.finished());
    EXPECT_EQ(others, 0);
    EXPECT_EQ(work.done(), 1u);
}

// Destroyed before it was finished (a run that ends while the menu is still new): the job in
// hand ends, no other begins, and nothing is left running on the jobs' data.
TEST(SharedWork, DestructionCancels) {
    std::atomic<int> others{0};
    std::promise<void> begun;
    {
        sk::SharedWork work;
        work.Add([&] {
            begun.set_value();
            while (!work.cancelled()) std::this_thread::yield();
        });
        for (int i = 0; i < 3; ++i) work.Add([&] { ++others; });
        work.Start();
        begun.get_future().wait();
    }
    EXPECT_EQ(others, 0);
}

}  // namespace
