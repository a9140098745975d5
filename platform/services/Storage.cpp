#include "platform/services/Storage.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace sk {
namespace {

// An environment variable's value, or nothing when unset or empty.
std::optional<std::filesystem::path> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path HomeDirectory() {
    if (auto home = FromEnvironment("HOME")) return *home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::current_path();
}

}  // namespace

void Storage::SetDataDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(directory, error);
    override_ = error ? directory : absolute;
}

void Storage::ClearDataDirectory() {
    override_.reset();
}

std::filesystem::path Storage::DefaultDataDirectory() {
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); xdg && xdg->is_absolute())
        return *xdg / "spotkick";
    return HomeDirectory() / ".local" / "share" / "spotkick";
}

std::filesystem::path Storage::CacheDirectory() {
    if (auto xdg = FromEnvironment("XDG_CACHE_HOME"); xdg && xdg->is_absolute())
        return *xdg / "spotkick";
    return HomeDirectory() / ".cache" / "spotkick";
}

std::filesystem::path Storage::DataDirectory() {
    std::filesystem::path directory = override_ ? *override_ : DefaultDataDirectory();
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    return directory;
}

std::filesystem::path Storage::PathFor(std::string_view fileName) {
    if (fileName.empty() || fileName == "." || fileName.find('/') != std::string_view::npos ||
        fileName.find("..") != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos)
        return {};
    return DataDirectory() / fileName;
}

}  // namespace sk
