#pragma once

#include <ostream>
#include <span>
#include <string>

namespace app {

// `spotkick simulate --tournaments N [--seed S] [--team T] [--json]`: plays N
// whole tournaments with the game's rules and no window and prints what each
// team reached, as a table or as one JSON object. Returns the exit code
// (2 with a one-line message for bad arguments).
int RunSimulate(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace app
