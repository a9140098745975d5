#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

// The player's own choices that outlast a session and are not part of the save (whose format
// other versions read): preferences.json in the data directory, one JSON object of named
// values. Values this version does not know are kept when it writes the file, so an older and
// a newer version of the game can share it.
class Preferences {
  public:
    static constexpr std::string_view kFileName = "preferences.json";

    // The file's values. A missing file holds none; a file that cannot be read or is not a
    // JSON object holds none either and sets `problem` to one line naming it.
    static Preferences Load(const std::filesystem::path& file, std::string* problem = nullptr);
    // Replaces the file whole (never half-written); false when it could not be written.
    bool Save(const std::filesystem::path& file) const;
    // preferences.json in the data directory in use.
    static std::filesystem::path DefaultFile();

    bool Contains(std::string_view key) const;
    // The text value of `key`; nothing when it is absent or not text.
    std::optional<std::string> Text(std::string_view key) const;
    void SetText(std::string_view key, std::string value);

  private:
    nlohmann::json root_ = nlohmann::json::object();
};

}  // namespace sk
