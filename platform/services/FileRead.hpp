#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sk {

// The whole of one file the game reads (an asset, the settings, a font, a recording, the
// save), read so that a bad disk or a hostile file can only make it fail, never abort the game
// or hang it: opened close-on-exec and without blocking (a FIFO in its place is refused, not
// waited on), a regular file only, no larger than the caller's bound, every read checked.
struct FileRead {
    enum class Status {
        Ok,
        // Nothing at the path (or a file where one of its directories should be).
        Missing,
        // Something is there but could not be read: an I/O error, no permission, too many open
        // files. The file may be fine; it was not read this time.
        Failed,
        // A directory, FIFO, socket or device where a file belongs.
        NotAFile,
        // A regular file larger than the bound: read, but not one the caller can use.
        TooLarge,
    };

    Status status = Status::Failed;
    std::vector<uint8_t> bytes;
    // Why it failed, short and lower-case ("Input/output error", "not a regular file").
    std::string error;

    bool ok() const { return status == Status::Ok; }
    // "<path>: <error>", a message's subject.
    std::string Describe(const std::filesystem::path& path) const;

    static FileRead Of(const std::filesystem::path& path, std::size_t maxBytes);
};

}  // namespace sk
