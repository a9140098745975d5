#include "platform/render/QualityProbe.hpp"

#include <algorithm>
#include <array>

namespace sk {
namespace {
// A frame's cost at each level against the high level's, by level (low, medium, high), as
// spotkick_bench_screen_render's BM_MenuAtQuality measured them on the software renderer with
// two threads (27, 37 and 42 ms for the menu's stadium).
constexpr std::array<double, 3> kRelativeCost = {0.6, 0.8, 1.0};
}  // namespace

void QualityProbe::AddFrame(double ms, bool drewScene) {
    if (!drewScene || done()) return;
    if (seen_++ < kWarmFrames) return;
    timed_.push_back(ms);
}

double QualityProbe::MedianMs() const {
    if (timed_.empty()) return 0.;
    std::vector<double> v = timed_;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

RenderQuality::Level QualityProbe::level() const {
    return LevelFor(MedianMs());
}

RenderQuality::Level QualityProbe::LevelFor(double highMs) {
    for (int level = 2; level > 0; --level)
        if (highMs * kRelativeCost[static_cast<size_t>(level)] <= kSteadyFrameMs)
            return static_cast<RenderQuality::Level>(level);
    return RenderQuality::Level::Low;
}

}  // namespace sk
