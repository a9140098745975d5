#include "platform/render/UiBatcher.hpp"

#include <algorithm>

namespace sk {

bool UiBatcher::Group::Overlaps(const Box& b) const {
    if (!bounds.Overlaps(b)) return false;
    return std::any_of(pieces.begin(), pieces.end(), [&](const Box& p) { return p.Overlaps(b); });
}

void UiBatcher::Clear() {
    used_ = 0;
}

void UiBatcher::Add(uint32_t texture, const UiVertex* v, size_t count) {
    if (count == 0) return;
    Box box{v[0].position, v[0].position};
    for (size_t i = 1; i < count; ++i) {
        box.min = glm::min(box.min, v[i].position);
        box.max = glm::max(box.max, v[i].position);
    }
    // The last group this piece must be drawn after; it may join that one or a later one.
    size_t after = used_;
    while (after > 0 && !groups_[after - 1].Overlaps(box)) --after;
    size_t g = after > 0 ? after - 1 : 0;
    while (g < used_ && groups_[g].texture != texture) ++g;
    if (g == used_) {
        if (used_ == groups_.size()) groups_.emplace_back();
        Group& fresh = groups_[used_++];
        fresh.texture = texture;
        fresh.vertices.clear();
        fresh.pieces.clear();
        fresh.bounds = box;
    }
    Group& group = groups_[g];
    group.vertices.insert(group.vertices.end(), v, v + count);
    group.pieces.push_back(box);
    group.bounds.min = glm::min(group.bounds.min, box.min);
    group.bounds.max = glm::max(group.bounds.max, box.max);
}

const std::vector<UiBatcher::Batch>& UiBatcher::Finish(std::vector<UiVertex>& vertices) {
    vertices.clear();
    batches_.clear();
    for (size_t i = 0; i < used_; ++i) {
        const Group& group = groups_[i];
        batches_.push_back({group.texture, vertices.size(), group.vertices.size()});
        vertices.insert(vertices.end(), group.vertices.begin(), group.vertices.end());
    }
    return batches_;
}

}  // namespace sk
