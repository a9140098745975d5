#include "platform/ui/ScreenLibrary.hpp"

#include <stdexcept>
#include <system_error>

#include "platform/services/FileRead.hpp"
#include "platform/ui/ScreenBuilder.hpp"
#include "platform/ui/ScreenReader.hpp"

namespace sk {
namespace {

constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr const char* kThemeFile = "theme.json";

// The whole file, or false with `error` ("<file>: <what>").
bool ReadSmallFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    const FileRead read = FileRead::Of(file, kMaxFileBytes);
    if (!read.ok()) {
        error = read.Describe(file);
        return false;
    }
    text.assign(read.bytes.begin(), read.bytes.end());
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
