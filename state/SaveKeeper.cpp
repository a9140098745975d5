#include "state/SaveKeeper.hpp"

#include <cstdio>
#include <string>

#include "platform/services/Clock.hpp"
#include "platform/services/Notices.hpp"

namespace {

// The local date and time as it goes into a set-aside copy's name: 20261224-163000.
std::string Stamp() {
    const sk::DateTime::Fields f = sk::Clock::Now().ToFields();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    return text;
}

// The last part of a reason ("rename: Read-only file system" → "Read-only file system"):
// short enough for the screen.
std::string Short(const std::string& reason) {
    const size_t colon = reason.rfind(": ");
    return colon == std::string::npos ? reason : reason.substr(colon + 2);
}

}  // namespace

SaveReadResult SaveKeeper::Load(const std::filesystem::path& path, PlayerData& record) {
    std::string why;
    const SaveReadResult result = SaveFile::Read(path, record, &why);
    if (result == SaveReadResult::Ok || result == SaveReadResult::Missing) return result;
    const std::string where = "the save file " + path.string();
    if (result == SaveReadResult::Unreadable) {
        std::string whyNot;
        const std::filesystem::path copy = SaveFile::SetAside(path, Stamp(), &whyNot);
        if (!copy.empty()) {
            sk::Notices::Tell(
                "Your save could not be read, so a new one is started. The old file "
                "is kept as " +
                    copy.filename().string() + ".",
                where + " could not be read (" + why + "); it was moved to " + copy.string() +
                    " and a new save is started");
            return SaveReadResult::Unreadable;
        }
        why += "; it could not be set aside either: " + whyNot;
    }
    // Told once: a later load of the same held file adds nothing.
    if (held_.insert(path).second)
        sk::Notices::Tell("Your save could not be opened (" + Short(why) +
                              "). It is kept as it is; this session will not be saved.",
                          where + " could not be read (" + why +
                              "); it is kept as it is and nothing is saved this session");
    return SaveReadResult::Failed;
}

bool SaveKeeper::Store(const std::filesystem::path& path, const PlayerData& record) {
    if (held_.contains(path)) {
        ++failedSaves_;
        return false;
    }
    std::string why;
    if (SaveFile::Write(path, record, &why)) return true;
    ++failedSaves_;
    sk::Notices::Tell("Could not save: " + Short(why),
                      "could not save " + path.string() + ": " + why + "; the last save is kept");
    return false;
}
