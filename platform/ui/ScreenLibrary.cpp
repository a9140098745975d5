#include "platform/ui/ScreenLibrary.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/ui/ScreenBuilder.hpp"
#include "platform/ui/ScreenReader.hpp"

namespace sk {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
constexpr const char* kThemeFile = "theme.json";

// The whole file, or false with `error` ("<file>: <what>").
bool ReadSmallFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": not a readable file";
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        error = file.string() + ": larger than 1 MiB";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    if (!in.good() && !in.eof()) {
        error = file.string() + ": could not be read";
        return false;
    }
    text = out.str();
    return true;
}

}  // namespace

bool ScreenLibrary::Load(const std::filesystem::path& dir, SpriteTable sprites,
                         std::string& error) {
    screens_.clear();
    theme_ = UiTheme{};
    theme_.sprites = std::move(sprites);
    std::string text;
    const std::filesystem::path themeFile = dir / kThemeFile;
    if (!ReadSmallFile(themeFile, text, error) ||
        !ReadTheme(text, themeFile.string(), theme_, error))
        return false;
    std::error_code ec;
    std::map<std::string, std::filesystem::path> files;  // sorted: the same first refusal every run
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::filesystem::path& p = entry.path();
        if (p.extension() == ".json" && p.filename() != kThemeFile)
            files.emplace(p.filename().string(), p);
    }
    if (ec) {
        error = dir.string() + ": " + ec.message();
        return false;
    }
    for (const auto& [name, path] : files) {
        if (!ReadSmallFile(path, text, error)) return false;
        auto screen = ReadScreen(text, path.string(), theme_, error);
        if (!screen) return false;
        screens_.emplace(name, std::move(*screen));
    }
    return true;
}

const ScreenDoc* ScreenLibrary::Find(const std::string& file) const {
    const auto it = screens_.find(file);
    return it == screens_.end() ? nullptr : &it->second;
}

std::string ScreenLibrary::Check(const ScreenNames& names) const {
    const ScreenDoc* screen = Find(names.file());
    if (!screen) return names.file() + ": no such screen among the loaded ones";
    for (const std::string& path : names.paths())
        if (!FindElement(screen->elements, path))
            return screen->file + ": declared name \"" + path + "\" is missing";
    return "";
}

std::string ScreenLibrary::CheckAll() const {
    for (const ScreenNames* names : ScreenNames::All())
        if (std::string fault = Check(*names); !fault.empty()) return fault;
    return "";
}

void ScreenLibrary::Build(const ScreenNames& names, GameObject& parent) const {
    if (const std::string fault = Check(names); !fault.empty()) throw std::logic_error(fault);
    BuildElements(Find(names.file())->elements, parent, theme_);
}

}  // namespace sk
