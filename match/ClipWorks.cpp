#include "match/ClipWorks.hpp"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

ClipWorks::~ClipWorks() {
    stopping_ = true;
    if (launcher_.joinable()) launcher_.join();
}

ClipSlot ClipWorks::Add(std::function<sk::AudioClipPtr()> make) {
    jobs_.push_back({std::move(make), {}});
    return ClipSlot(jobs_.back().done.get_future().share());
}

void ClipWorks::Start() {
    if (started_) return;
    started_ = true;
    launcher_ = std::thread([this] {
        const auto jobs = static_cast<unsigned>(jobs_.size());
        const unsigned threads = std::clamp(
            std::min({std::thread::hardware_concurrency() / 2, maxThreads_, jobs}), 1u, 4u);
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < threads; ++i)
            workers.emplace_back([this] {
                // On Linux a nice value belongs to the thread, not the process.
                setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
                Work();
                // A clip may build on a recording read from its file (the announcer's voice).
                sk::AudioClip::EndLoadingThread();
            });
        for (std::thread& w : workers) w.join();
        malloc_trim(0);
    });
}

void ClipWorks::Finish() {
    Start();
    if (launcher_.joinable()) launcher_.join();
}

void ClipWorks::Work() {
    for (size_t i = next_++; i < jobs_.size() && !stopping_; i = next_++)
        jobs_[i].done.set_value(jobs_[i].make());
}
