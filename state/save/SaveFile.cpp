#include "state/save/SaveFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "state/save/PlayerDataCodec.hpp"

namespace {

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// Makes the rename itself survive a power cut. Some file systems refuse fsync on a
// directory; the save is still complete then, so this is best effort.
void SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool SaveFile::Write(const std::filesystem::path& path, const PlayerData& record) {
    std::vector<uint8_t> bytes;
    try {
        bytes = EncodePlayerData(record);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // mkstemp gives a name no other writer holds; the suffix marks it as ours if a crash
    // leaves it behind.
    std::string temporary = (directory / (path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncDirectory(directory);
    return true;
}

SaveReadResult SaveFile::Read(const std::filesystem::path& path, PlayerData& record,
                              std::string* why) {
    const auto unreadable = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return SaveReadResult::Unreadable;
    };
    // O_NONBLOCK: a pipe put where the save belongs must not hang the game; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return SaveReadResult::Missing;
        return unreadable(std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return unreadable("not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxBytes) {
        ::close(fd);
        return unreadable("file too large to be a save");
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    ::close(fd);
    if (done != bytes.size()) return unreadable("read error");
    std::string reason;
    if (!DecodePlayerData(bytes, record, &reason)) return unreadable(reason);
    return SaveReadResult::Ok;
}
