#include "platform/render/MipChain.hpp"

#include <algorithm>

namespace sk {
namespace {

// The source pixels [first, last] that destination pixel `i` of `to` covers
// along a side of `from` pixels: two, or three at the end of an odd side.
void Span(int i, int from, int to, int& first, int& last) {
    first = std::min(2 * i, from - 1);
    last = std::min(first + 1, from - 1);
    if (i == to - 1) last = from - 1;
}

}  // namespace

MipLevel HalveRgba(std::span<const uint8_t> rgba, int width, int height) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        int y0 = 0, y1 = 0;
        Span(y, height, out.height, y0, y1);
        for (int x = 0; x < out.width; ++x) {
            int x0 = 0, x1 = 0;
            Span(x, width, out.width, x0, x1);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy <= y1; ++sy)
                for (int sx = x0; sx <= x1; ++sx) {
                    const size_t at = (static_cast<size_t>(sy) * static_cast<size_t>(width) +
                                       static_cast<size_t>(sx)) *
                                      4;
                    for (int c = 0; c < 4; ++c) sum[c] += rgba[at + static_cast<size_t>(c)];
                }
            const auto count = static_cast<unsigned>((y1 - y0 + 1) * (x1 - x0 + 1));
            const size_t to =
                (static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(x)) *
                4;
            for (int c = 0; c < 4; ++c)
                out.rgba[to + static_cast<size_t>(c)] =
                    static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

}  // namespace sk
