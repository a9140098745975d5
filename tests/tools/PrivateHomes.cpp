// Linked into every test program: the process gets data and cache homes of its own, so a test
// that builds a match scene (whose speech cache lives under $XDG_CACHE_HOME, or else in the data
// directory) or forgets to name a data directory never reads or writes the user's files, nor
// the files of a test running beside it, of another test run, or of an earlier one.
#include <cstdlib>

#include "tools/TempDirectory.hpp"

namespace {

struct PrivateHomes {
    // Removed at exit, after the match scenes' shared sound (a function-local static made
    // later, hence destroyed first) has let its last synthesizer run finish.
    TempDirectory root{"homes"};
    PrivateHomes() {
        if (root.Path().empty()) return;
        const auto data = root / "data";
        const auto cache = root / "cache";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(cache);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    }
};

const PrivateHomes homes;

}  // namespace
