#pragma once

#include <string>

#include "platform/services/DateTime.hpp"

// A used ball comes back once more than this many whole seconds have passed on the local clock.
inline constexpr int kBallRechargeSeconds = 1800;

// One ball's timer at a moment.
struct BallTimer {
    int totalSec = 0;       // seconds since the ball was used, rounded (halves to even)
    int minutes = 0;        // totalSec / 60, toward zero
    bool returned = false;  // totalSec above the recharge time
    // Time left as "<minutes>:<seconds> >", no leading zeros ("29:59 >", "1:5 >"); a clock set
    // back shows more than 30 minutes.
    std::string label;
};

BallTimer BallTimerAt(const sk::DateTime& usedAt, const sk::DateTime& now);
