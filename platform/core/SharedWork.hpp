#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace sk {

// A list of independent jobs made on a background thread while the game goes on, for what a
// screen shows a moment after its first frame. The thread runs at the idle policy: it takes
// only processor time that the game thread and the software renderer's threads leave, so the
// first frames are not slowed. Whoever needs the results calls Finish and takes the jobs not
// yet begun itself, at its own priority: a starved background thread never holds it up for
// more than the job in hand, so jobs should be short (a few milliseconds).
class SharedWork {
  public:
    SharedWork() = default;
    SharedWork(const SharedWork&) = delete;
    SharedWork& operator=(const SharedWork&) = delete;
    // Cancels: the jobs not begun are never done (a run that ends early does not wait).
    ~SharedWork();

    // Before Start or Finish only; jobs are taken in the order added.
    void Add(std::function<void()> job);
    void Start();
    // Every job done when it returns: those left are done on the calling thread (and on the
    // background one, started if it was not).
    void Finish();
    // No job is begun any more; returns when the one in hand is done.
    void Cancel();
    // True once Finish returned (false after Cancel).
    bool finished() const { return finished_; }
    // Cancel was called: a long job may check it and return early.
    bool cancelled() const { return cancelled_; }
    // Jobs done so far, by either thread.
    size_t done() const { return done_; }
    size_t size() const { return jobs_.size(); }

  private:
    void TakeJobs();

    std::vector<std::function<void()>> jobs_;
    std::atomic<size_t> next_{0};
    std::atomic<size_t> done_{0};
    std::atomic<bool> cancelled_{false};
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace sk
