#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/FileRead.hpp"

namespace sk {

// A JSON data file (team records, settings, commentary, achievements) read through FileRead's
// checks and parsed without exceptions. Callers add their own subject to `error`.
struct JsonFile {
    // Data files of the game are tens of kilobytes; anything far larger is not one of them.
    static constexpr std::size_t kMaxBytes = 4u << 20;

    FileRead::Status status = FileRead::Status::Failed;
    nlohmann::json root;
    // Empty when read and parsed: "cannot be read (Permission denied)", "is too large (larger
    // than 4 MiB)", "is not valid JSON (syntax error ... at line 3, column 5)".
    std::string error;

    bool ok() const { return error.empty(); }

    static JsonFile Read(const std::filesystem::path& path, std::size_t maxBytes = kMaxBytes);
};

}  // namespace sk
