#include "platform/core/SharedWork.hpp"

#include <sched.h>

namespace sk {

SharedWork::~SharedWork() {
    Cancel();
}

void SharedWork::Add(std::function<void()> job) {
    jobs_.push_back(std::move(job));
}

void SharedWork::Start() {
    if (thread_.joinable() || finished_) return;
    thread_ = std::thread([this] {
        // Linux keeps the policy per thread; where it is refused the thread runs as any other.
        const sched_param normal{};
        sched_setscheduler(0, SCHED_IDLE, &normal);
        TakeJobs();
    });
}

void SharedWork::TakeJobs() {
    for (size_t i = next_++; i < jobs_.size() && !cancelled_; i = next_++) {
        jobs_[i]();
        ++done_;
    }
}

void SharedWork::Finish() {
    if (finished_) return;
    // Not started: the background thread still takes a share where a processor is free.
    Start();
    TakeJobs();
    if (thread_.joinable()) thread_.join();
    finished_ = !cancelled_;
}

void SharedWork::Cancel() {
    cancelled_ = true;
    if (thread_.joinable()) thread_.join();
}

}  // namespace sk
