// Linked into every test executable: a wiring fault (a missing required reference, an unknown
// animator parameter, a routine on an inactive object) fails the test that raised it, whatever
// the build type.
#include <gtest/gtest.h>

#include "platform/core/WiringFault.hpp"

namespace {

class FailOnWiringFault : public ::testing::Environment {
  public:
    void SetUp() override {
        sk::SetWiringFaultHandler(
            [](const std::string& message) { ADD_FAILURE() << "wiring fault: " << message; });
    }
};

[[maybe_unused]] const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new FailOnWiringFault);

}  // namespace
