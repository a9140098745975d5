#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sk {

// Replaces `path` with `bytes` so that a reader (or a crash) sees either the old file whole or
// the new one whole: written to a fresh temporary file in the same directory, flushed to the
// disk, then renamed over the old one. False when any step failed; the old file then stays.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace sk
