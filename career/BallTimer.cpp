#include "career/BallTimer.hpp"

#include "platform/core/Math.hpp"

BallTimer BallTimerAt(const sk::DateTime& usedAt, const sk::DateTime& now) {
    BallTimer t;
    t.totalSec = sk::RoundHalfEven(now.SecondsSince(usedAt));
    t.minutes = t.totalSec / 60;
    t.returned = t.totalSec > kBallRechargeSeconds;
    const int left = kBallRechargeSeconds - t.totalSec;
    t.label = std::to_string(left / 60) + ":" + std::to_string(left % 60) + " >";
    return t;
}
