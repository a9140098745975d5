#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/UiMesh.hpp"

namespace sk {

// Groups the UI's triangles into few draws without changing what the screen shows: a piece
// joins an earlier draw of the same texture when nothing drawn between them overlaps it, so
// every pixel still sees its pieces in the order they were added. The rows of a list, their
// numbers and names, each become one draw however long the list is.
class UiBatcher {
  public:
    struct Batch {
        uint32_t texture;  // 0 or kOpaque: colour only, no texture read
        size_t first, count;
    };

    // The texture key of colour-only triangles that are wholly opaque: drawn without blending,
    // which is the same picture for less work.
    static constexpr uint32_t kOpaque = ~0u;

    void Clear();
    // Triangles (pixels, three vertices each) drawn over whatever they overlap that was added
    // before them.
    void Add(uint32_t texture, const UiVertex* v, size_t count);
    // The draws in order, their vertices one after another in `vertices` (replaced).
    const std::vector<Batch>& Finish(std::vector<UiVertex>& vertices);

  private:
    struct Box {
        Vector2 min, max;
        bool Overlaps(const Box& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
    };
    struct Group {
        uint32_t texture = 0;
        std::vector<UiVertex> vertices;
        std::vector<Box> pieces;
        Box bounds;
        bool Overlaps(const Box& b) const;
    };

    // Kept between frames with their capacity; the first used_ are this frame's.
    std::vector<Group> groups_;
    size_t used_ = 0;
    std::vector<Batch> batches_;
};

}  // namespace sk
