#include "state/save/SaveFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/services/AtomicFile.hpp"
#include "state/save/PlayerDataCodec.hpp"

bool SaveFile::Write(const std::filesystem::path& path, const PlayerData& record) {
    std::vector<uint8_t> bytes;
    try {
        bytes = EncodePlayerData(record);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return sk::WriteFileAtomically(path, bytes);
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
