#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <thread>

#include "match/ClipSlot.hpp"
#include "platform/audio/AudioClip.hpp"

// Makes clips on a few background threads. Slots are handed out at once;
// the threads start together when Start is called, so the game thread only
// ever pays for starting one thread (starting one per clip while the first
// ones already run costs a scene build tens of milliseconds on a busy
// machine). Half the processors at most (and no more than `maxThreads`), at a
// low priority: the game thread and the software renderer's threads come
// first, and a clip is wanted seconds after its scene starts, not at once.
// Each clip in the making holds up to 7 MB of float buffers (a long crowd
// take), so one at a time by default: two long takes in the making together
// were the largest part of a match's peak memory. Once all are made, the freed
// buffers' pages go back to the system.
class ClipWorks {
  public:
    explicit ClipWorks(unsigned maxThreads = 1) : maxThreads_(maxThreads) {}
    ClipWorks(const ClipWorks&) = delete;
    ClipWorks& operator=(const ClipWorks&) = delete;
    // At exit the clips nobody will hear are not made: the workers finish the clip in hand
    // and take no other, so a run that ends early (a headless bot, --frames) does not wait
    // seconds for the rest of the bank at its low priority.
    ~ClipWorks();

    // Before Start only.
    ClipSlot Add(std::function<sk::AudioClipPtr()> make);
    // Once; later calls do nothing.
    void Start();
    // Blocks until every clip is made and the workers are gone (starting them if need be): for
    // benchmarks that time what comes after without the synthesis beside it, never for the
    // game thread.
    void Finish();

  private:
    struct Job {
        std::function<sk::AudioClipPtr()> make;
        std::promise<sk::AudioClipPtr> done;
    };
    void Work();

    static constexpr int kWorkerNice = 10;  // of -20 (first) to 19 (last)
    unsigned maxThreads_;
    std::deque<Job> jobs_;  // stable addresses while the workers read them
    std::atomic<size_t> next_{0};
    std::atomic<bool> stopping_{false};
    bool started_ = false;
    std::thread launcher_;
};
