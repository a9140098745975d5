#pragma once

#include <string>
#include <vector>

#include "platform/core/WiringFault.hpp"

// Every test executable fails the running test on a wiring fault (see WiringFaults.cpp). A test
// that provokes one on purpose collects it with this instead, while the object lives.
class CapturedWiringFaults {
  public:
    CapturedWiringFaults()
        : previous_(sk::SetWiringFaultHandler(
              [this](const std::string& message) { messages_.push_back(message); })) {}
    ~CapturedWiringFaults() { sk::SetWiringFaultHandler(std::move(previous_)); }
    CapturedWiringFaults(const CapturedWiringFaults&) = delete;
    CapturedWiringFaults& operator=(const CapturedWiringFaults&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }

  private:
    std::vector<std::string> messages_;
    sk::WiringFaultHandler previous_;
};
