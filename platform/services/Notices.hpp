#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// What went wrong that the player must know about (a save that failed, a save that could not
// be read): each notice is one short sentence for the screen, shown over every scene by the
// notice overlay, and one line on stderr with the details. Callable from any thread.
class Notices {
  public:
    // `screen` for the player ("Could not save: No space left on device"); `log` goes to
    // stderr as "spotkick: <log>".
    static void Tell(std::string screen, std::string_view log);

    // The notices told since the last call, oldest first; the overlay takes them each frame.
    static std::vector<std::string> Take();

  private:
    static inline std::mutex mutex_;
    static inline std::vector<std::string> pending_;
};

}  // namespace sk
