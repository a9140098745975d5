#include "state/save/SaveFile.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/services/FileRead.hpp"
#include "state/save/PlayerDataCodec.hpp"

namespace {

namespace fs = std::filesystem;

// "<save name>.tmp-<pid>-<n>": the process id tells a leftover of a dead process from the
// file of a running one.
constexpr std::string_view kTemporaryTag = ".tmp-";
constexpr std::string_view kUnreadableTag = ".unreadable-";
constexpr int kMaxLinkHops = 40;

std::string Reason(std::string_view step, int error) {
    return std::string(step) + ": " + std::strerror(error);
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes, std::string& why) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            why = std::strerror(errno);
            return false;
        }
        if (written == 0) {
            why = std::strerror(ENOSPC);
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// Makes the rename itself survive a power cut. Some file systems refuse fsync on a
// directory; the save is still complete then, so this is best effort.
void SyncDirectory(const fs::path& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

fs::path DirectoryOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The file a save path names once symbolic links are followed; the path itself when it is no
// link (or does not exist yet). A link that goes round in circles is left as it is: the write
// then fails on it.
fs::path LinkTarget(const fs::path& path) {
    fs::path current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
        const fs::path next = fs::read_symlink(current, error);
        if (error) return current;
        current = next.is_absolute() ? next : DirectoryOf(current) / next;
    }
    return path;
}

bool ProcessRunning(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// A temporary save of a process that is no longer running, or one of the "<name>.XXXXXX" files
// earlier versions of the game wrote with mkstemp.
bool IsLeftover(std::string_view name, std::string_view saveName) {
    if (!name.starts_with(saveName)) return false;
    name.remove_prefix(saveName.size());
    if (name.size() == 7 && name[0] == '.' &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return std::isalnum(c); }))
        return true;
    if (!name.starts_with(kTemporaryTag)) return false;
    name.remove_prefix(kTemporaryTag.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return ec == std::errc() && end != name.data() && *end == '-' && !ProcessRunning(pid);
}

}  // namespace

bool SaveFile::Write(const fs::path& path, const PlayerData& record, std::string* why) {
    std::string reason;
    const auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    std::vector<uint8_t> bytes;
    try {
        bytes = EncodePlayerData(record);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
    const fs::path target = LinkTarget(path);
    const fs::path directory = DirectoryOf(target);
    // The old save's permissions are the player's choice; a new file gets the usual ones.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

    static std::atomic<unsigned> counter{0};
    const std::string prefix = (directory / target.filename()).string() +
                               std::string(kTemporaryTag) + std::to_string(::getpid()) + "-";
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = prefix + std::to_string(counter++);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd < 0) return fail(Reason("cannot create a file in " + directory.string(), errno));
    bool ok = WriteAll(fd, bytes, reason);
    if (ok && replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        ok = (reason = std::strerror(errno), false);
    if (ok && ::fsync(fd) != 0) ok = (reason = Reason("fsync", errno), false);
    if (::close(fd) != 0 && ok) ok = (reason = Reason("close", errno), false);
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0)
        ok = (reason = Reason("rename", errno), false);
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail(reason);
    }
    SyncDirectory(directory);
    return true;
}

SaveReadResult SaveFile::Read(const fs::path& path, PlayerData& record, std::string* why) {
    const auto result = [&](SaveReadResult r, std::string reason) {
        if (why) *why = std::move(reason);
        return r;
    };
    sk::FileRead read = sk::FileRead::Of(path, kMaxBytes);
    switch (read.status) {
        case sk::FileRead::Status::Missing:
            return SaveReadResult::Missing;
        case sk::FileRead::Status::Failed:
            return result(SaveReadResult::Failed, read.error);
        case sk::FileRead::Status::NotAFile:
            return result(SaveReadResult::Unreadable, read.error);
        case sk::FileRead::Status::TooLarge:
            return result(SaveReadResult::Unreadable, "file too large to be a save");
        case sk::FileRead::Status::Ok:
            break;
    }
    std::string reason;
    if (!DecodePlayerData(read.bytes, record, &reason))
        return result(SaveReadResult::Unreadable, reason);
    return SaveReadResult::Ok;
}

fs::path SaveFile::SetAside(const fs::path& path, std::string_view stamp, std::string* why) {
    const fs::path directory = DirectoryOf(path);
    const std::string base = path.filename().string() + std::string(kUnreadableTag);
    // Two in one second get "-2", "-3": still sorted oldest first by name.
    fs::path copy = directory / (base + std::string(stamp));
    std::error_code error;
    for (int n = 2; fs::exists(fs::symlink_status(copy, error)); ++n)
        copy = directory / (base + std::string(stamp) + "-" + std::to_string(n));
    if (::rename(path.c_str(), copy.c_str()) != 0) {
        if (why) *why = std::strerror(errno);
        return {};
    }
    SyncDirectory(directory);
    std::vector<std::string> copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(base)) copies.push_back(name);
    }
    std::sort(copies.begin(), copies.end(), [&](const std::string& a, const std::string& b) {
        // By stamp, then by the "-n" of the same second, numerically.
        const std::string_view sa = std::string_view(a).substr(base.size()),
                               sb = std::string_view(b).substr(base.size());
        const std::string_view da = sa.substr(0, 15), db = sb.substr(0, 15);
        if (da != db) return da > db;
        return sa.size() != sb.size() ? sa.size() > sb.size() : sa > sb;
    });
    for (size_t i = kKeptUnreadable; i < copies.size(); ++i)
        fs::remove(directory / copies[i], error);
    return copy;
}

void SaveFile::RemoveLeftovers(const fs::path& path) {
    std::vector<fs::path> places{path};
    if (const fs::path target = LinkTarget(path); target != path) places.push_back(target);
    for (const fs::path& place : places) {
        const std::string saveName = place.filename().string();
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(DirectoryOf(place), error)) {
            if (IsLeftover(entry.path().filename().string(), saveName))
                fs::remove(entry.path(), error);
        }
    }
}
