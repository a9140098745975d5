#include "platform/services/FileRead.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace sk {
namespace {

FileRead Fail(FileRead::Status status, std::string error) {
    FileRead result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

std::string SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string FileRead::Describe(const std::filesystem::path& path) const {
    return path.string() + ": " + error;
}

FileRead FileRead::Of(const std::filesystem::path& path, std::size_t maxBytes) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A file in place of one of the directories: the file cannot be there either.
        if (errno == ENOENT || errno == ENOTDIR) return Fail(Status::Missing, std::strerror(errno));
        return Fail(Status::Failed, std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return Fail(Status::Failed, std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return Fail(Status::NotAFile,
                    S_ISDIR(info.st_mode) ? "a directory, not a file" : "not a regular file");
    }
    const std::string tooLarge = "larger than " + SizeText(maxBytes);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return Fail(Status::TooLarge, tooLarge);
    }
    FileRead result;
    // One byte more than the file said it held: a file that grew past the bound is caught too.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == result.bytes.size()) {
            if (done > maxBytes) {
                ::close(fd);
                return Fail(Status::TooLarge, tooLarge);
            }
            result.bytes.resize(std::min(maxBytes + 1, done * 2 + 1));
        }
        const ssize_t got = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return Fail(Status::Failed, std::strerror(error));
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    result.bytes.resize(done);
    result.status = Status::Ok;
    return result;
}

}  // namespace sk
