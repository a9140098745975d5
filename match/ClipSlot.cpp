#include "match/ClipSlot.hpp"

#include <mutex>

namespace {
template <typename T>
bool IsReady(const std::shared_future<T>& future) {
    return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
}  // namespace

struct ClipSlot::Kept {
    std::shared_future<std::filesystem::path> file;
    Reader read;
    std::mutex mutex;  // the game thread and a clip maker may take it at once
    std::weak_ptr<const sk::AudioClip> held;

    // The clip someone holds, or read afresh: never two copies in memory.
    sk::AudioClipPtr Take() {
        const std::filesystem::path& path = file.get();
        if (path.empty()) return nullptr;
        std::lock_guard lock(mutex);
        sk::AudioClipPtr clip = held.lock();
        if (!clip) {
            clip = read(path);
            held = clip;
        }
        return clip;
    }
};

ClipSlot ClipSlot::OnDisk(std::shared_future<std::filesystem::path> file, Reader read) {
    ClipSlot slot;
    slot.kept_ = std::make_shared<Kept>();
    slot.kept_->file = std::move(file);
    slot.kept_->read = read;
    return slot;
}

sk::AudioClipPtr ClipSlot::Get() const {
    if (!Ready()) return nullptr;
    return kept_ ? kept_->Take() : future_.get();
}

sk::AudioClipPtr ClipSlot::Wait() const {
    if (kept_) return kept_->file.valid() ? kept_->Take() : nullptr;
    return future_.valid() ? future_.get() : nullptr;
}

bool ClipSlot::Ready() const {
    return kept_ ? IsReady(kept_->file) : IsReady(future_);
}
