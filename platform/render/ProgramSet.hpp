#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/ShaderProgram.hpp"

namespace sk {

// A renderer's shader programs by a small key of its own, each made when first drawn with and
// let go once no frame has drawn with it for kIdleFrames frames. On Mesa's software renderer
// every program a frame draws with holds its compiled code (a megabyte or so with its
// variants for the render states it met): a program the game no longer draws with (the
// shadow passes after a switch to a level without shadows, a scene left behind) gives that
// back. One drawn with again is made again, from the program cache when one is set.
class ProgramSet {
  public:
    // About ten seconds at 60 frames a second: longer than any view of a match is left.
    static constexpr uint64_t kIdleFrames = 600;

    // The program of `key` (0 or more), made by `make()` (a std::unique_ptr<ShaderProgram>)
    // when it is missing, and marked as drawn with this frame.
    template <class Make>
    ShaderProgram& Get(int key, Make&& make) {
        const auto k = static_cast<size_t>(key);
        if (k >= entries_.size()) entries_.resize(k + 1);
        Entry& e = entries_[k];
        if (!e.program) e.program = make();
        e.lastUsed = frame_;
        return *e.program;
    }
    // Starts a frame: the programs no frame asked for in the last kIdleFrames go. A program
    // asked for during a frame stays valid to its end.
    void NewFrame();
    // How many programs are held.
    size_t size() const;

  private:
    struct Entry {
        std::unique_ptr<ShaderProgram> program;
        uint64_t lastUsed = 0;
    };
    std::vector<Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace sk
