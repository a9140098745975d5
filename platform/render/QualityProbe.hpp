#pragma once

#include <vector>

#include "platform/render/RenderQuality.hpp"

namespace sk {

// The first start's measurement: the lengths of the first frames that draw a 3D view (the
// stadium behind the menu) at the high level, past the first ones that make what a scene draws
// on first use, give the level this machine can hold at a steady rate.
class QualityProbe {
  public:
    static constexpr int kWarmFrames = 60;   // not timed: first uploads, the first cover
    static constexpr int kTimedFrames = 30;  // about half a second on a machine that can hold it

    // One frame's length in ms; frames without a 3D view are not counted.
    void AddFrame(double ms, bool drewScene);
    bool done() const { return static_cast<int>(timed_.size()) >= kTimedFrames; }
    // The median of the timed frames, ms (0 before the first).
    double MedianMs() const;
    // LevelFor(MedianMs()).
    RenderQuality::Level level() const;

    // The highest level expected to draw the match's frames within kSteadyFrameMs, from the
    // median frame `highMs` the menu took at the high level; the low level when none is.
    static RenderQuality::Level LevelFor(double highMs);
    // 50 frames a second: the rate a slower machine should hold rather than a slide show.
    static constexpr double kSteadyFrameMs = 20.;

  private:
    int seen_ = 0;
    std::vector<double> timed_;
};

}  // namespace sk
