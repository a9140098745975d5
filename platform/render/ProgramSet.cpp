#include "platform/render/ProgramSet.hpp"

#include <algorithm>

namespace sk {

void ProgramSet::NewFrame() {
    ++frame_;
    for (Entry& e : entries_)
        if (e.program && frame_ - e.lastUsed > kIdleFrames) e.program.reset();
}

size_t ProgramSet::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return e.program != nullptr; }));
}

}  // namespace sk
