#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace sk {

// The per-user data directory that holds the save file: `$XDG_DATA_HOME/spotkick`, else
// `~/.local/share/spotkick`, unless the command line's `--data-dir DIR` names another one.
class Storage {
  public:
    // The `--data-dir` override; a relative directory is taken from the current directory now,
    // so a later change of directory does not move the saves.
    static void SetDataDirectory(const std::filesystem::path& directory);
    static void ClearDataDirectory();

    // The directory in use, created (with its parents) when missing. If it cannot be created
    // the path is still returned and the game's file access fails quietly.
    static std::filesystem::path DataDirectory();
    // Where the directory is without an override, from the environment as it is now.
    static std::filesystem::path DefaultDataDirectory();

    // Where the game keeps what it can make again (recordings): `$XDG_CACHE_HOME/spotkick`,
    // else `~/.cache/spotkick`; never the data directory, so a full cache cannot take the space
    // the save needs. Not created here.
    static std::filesystem::path CacheDirectory();

    // A file of the game in the data directory. `fileName` is a plain name ("playerInfo.dat");
    // a name with a '/' or a "..", or an empty one, is refused with an empty path, so no
    // caller can reach outside the directory.
    static std::filesystem::path PathFor(std::string_view fileName);

  private:
    static inline std::optional<std::filesystem::path> override_;
};

}  // namespace sk
