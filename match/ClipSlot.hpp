#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <utility>

#include "platform/audio/AudioClip.hpp"

// A clip of an authored table that may still be in the making on another
// thread (synthesized sounds and spoken lines are made in the background so
// a scene never waits for them). Until it is ready it reads as null, and the
// source that would play it stays silent.
class ClipSlot {
  public:
    // Reads a clip back from the file it was kept in: null when it can no longer be read.
    using Reader = sk::AudioClipPtr (*)(const std::filesystem::path& file);

    ClipSlot() = default;
    ClipSlot(sk::AudioClipPtr ready) {  // NOLINT: a made clip is a ready slot
        std::promise<sk::AudioClipPtr> done;
        done.set_value(std::move(ready));
        future_ = done.get_future().share();
    }
    ClipSlot(std::shared_future<sk::AudioClipPtr> pending) : future_(std::move(pending)) {}
    // A clip kept in a file once made (`file` empty when the making failed) and read back
    // each time it is taken while no one holds it: for clips long in all and short at a
    // time, such as a match's spoken lines (minutes of them, a few seconds playing at once).
    static ClipSlot OnDisk(std::shared_future<std::filesystem::path> file, Reader read);

    // The clip once it is made, never blocking (but for the read of a clip kept on disk);
    // null before that, and for a slot whose making failed.
    sk::AudioClipPtr Get() const;
    // Blocks until the clip is made: for background work that builds on it,
    // never for the game thread. Null for an empty slot.
    sk::AudioClipPtr Wait() const;
    bool Ready() const;

  private:
    struct Kept;
    std::shared_future<sk::AudioClipPtr> future_;
    std::shared_ptr<Kept> kept_;  // instead of future_ for a clip kept on disk
};
