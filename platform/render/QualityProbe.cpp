#include "platform/render/QualityProbe.hpp"

#include <algorithm>
#include <array>

namespace sk {
namespace {
// The probe times the menu's stadium at the high level, but the match is what must hold its
// rate: the slowest held match view at each level (low, medium, high) per ms of the menu's
// frame at high, as spotkick_bench_match_render's BM_MatchAtQuality and
// spotkick_bench_screen_render's BM_MenuAtQuality measured them on the software renderer with
// two threads (the menu at high 30 ms; the kick view and the line-up shots 23, 29 and 42 ms).
constexpr std::array<double, 3> kRelativeCost = {0.75, 0.97, 1.4};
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
