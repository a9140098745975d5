#pragma once

#include <string>
#include <vector>

namespace app {

// The lengths of a windowed run's frames as the player saw them (work and swap), summed up at
// exit for --frame-times: how steadily the machine holds the run's quality level.
class FrameTimes {
  public:
    void Add(double ms) { ms_.push_back(ms); }
    // "N frames: median X ms (Y fps), slowest 5% from Z ms, longest W ms"; "no frames" when none.
    std::string Summary() const;

  private:
    std::vector<double> ms_;
};

}  // namespace app
