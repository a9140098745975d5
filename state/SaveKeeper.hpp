#pragma once

#include <atomic>
#include <filesystem>
#include <set>

#include "state/save/SaveFile.hpp"

// The session's side of the save file, for GameManager: nothing the player has is lost and
// every failure is told (on screen and on stderr, through sk::Notices).
// - A save that cannot be used is set aside beside it (SaveFile::SetAside) before anything can
//   write over it; the player is told where the copy is.
// - A save that could not be read for another reason (an I/O error, no permission, too many
//   open files) may be good: it is kept, the player is told, and nothing is written over it for
//   the rest of the run.
// - A save that fails to write keeps the old file and is told as "Could not save: ...".
class SaveKeeper {
  public:
    // SaveFile::Read, then the steps above. Unreadable means the file was set aside (the next
    // save starts a new one); Failed means it is kept and held.
    static SaveReadResult Load(const std::filesystem::path& path, PlayerData& record);
    // False when nothing was written: the write failed, or the file is held.
    static bool Store(const std::filesystem::path& path, const PlayerData& record);

    // Saves of this run that failed or were held back.
    static int failedSaves() { return failedSaves_; }

  private:
    static inline std::set<std::filesystem::path> held_;
    static inline std::atomic<int> failedSaves_{0};
};
