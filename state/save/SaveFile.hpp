#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "state/save/PlayerData.hpp"

enum class SaveReadResult {
    Ok,
    // No file at the path: a first run.
    Missing,
    // A file exists but is not a save the game can use (damaged, not a file, far too large);
    // it stays on disk as it was.
    Unreadable,
    // The file could not be read this time (an I/O error, no permission, too many open files):
    // it may well be a good save, so it must not be replaced.
    Failed,
};

// playerInfo.dat on disk. Writing never leaves a half-written save: the bytes go to a
// temporary file in the same directory, are flushed to the disk, and the temporary file is
// then renamed over the old save in one step. A save that is a symbolic link is written
// through to the file it names; the file keeps its permissions.
class SaveFile {
  public:
    static constexpr std::string_view kFileName = "playerInfo.dat";
    // A real save is about 2 KB; anything far larger is not one and is not read into memory.
    static constexpr std::uintmax_t kMaxBytes = 1 << 20;
    // How many set-aside unreadable saves are kept beside the save, newest first.
    static constexpr int kKeptUnreadable = 5;

    static std::filesystem::path PathIn(const std::filesystem::path& dataDirectory) {
        return dataDirectory / kFileName;
    }

    // False when the file could not be written, with the reason (one line, e.g. "No space
    // left on device") in `why`; the old file, if any, is then unchanged.
    static bool Write(const std::filesystem::path& path, const PlayerData& record,
                      std::string* why = nullptr);

    // `record` holds the current values and keeps them unless the result is Ok (see
    // DecodePlayerData for what a file may leave out). `why` receives the reason a file is
    // Unreadable or could not be read.
    static SaveReadResult Read(const std::filesystem::path& path, PlayerData& record,
                               std::string* why = nullptr);

    // Renames an unreadable save to "<name>.unreadable-<YYYYMMDD-HHMMSS>" beside it, so nothing
    // can write over it, and removes the oldest such copies beyond kKeptUnreadable. `stamp` is
    // the local date and time part of the name. Returns the copy's path, or an empty path with
    // the reason in `why` when the rename failed (the file is then where it was).
    static std::filesystem::path SetAside(const std::filesystem::path& path, std::string_view stamp,
                                          std::string* why = nullptr);

    // Removes the temporary files of writes that a killed process left behind the save (its own
    // directory and, for a linked save, the target's). Files of processes still running stay.
    static void RemoveLeftovers(const std::filesystem::path& path);
};
