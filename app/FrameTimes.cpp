#include "app/FrameTimes.hpp"

#include <algorithm>
#include <cstdio>

namespace app {

std::string FrameTimes::Summary() const {
    if (ms_.empty()) return "no frames";
    std::vector<double> v = ms_;
    std::sort(v.begin(), v.end());
    const double median = v[v.size() / 2];
    // The shortest of the slowest 5% of the frames: the rate the player sees at its worst
    // moments, where the longest alone may be a single scene change.
    const double slow = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    char text[160];
    std::snprintf(
        text, sizeof text,
        "%zu frames: median %.1f ms (%.0f fps), slowest 5%% from %.1f ms, longest %.1f ms",
        v.size(), median, median > 0. ? 1000. / median : 0., slow, v.back());
    return text;
}

}  // namespace app
