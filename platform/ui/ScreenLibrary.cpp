/*
 * Loads the theme and the screen files of one folder, then answers lookups, checks declared paths
 * and builds screens from them. Load reads the theme first, since screens are resolved against it,
 * and splits the files into those read at once and those queued as jobs. The queued ones enter
 * screens_ together, through TakeRest or as soon as Find is asked for one of them. Faults travel
 * as text; one found among the queued files stays in laterError_ until the next Load.
 */
#include "platform/ui/ScreenLibrary.hpp"

#include <algorithm>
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

// Stops at the first refusal and returns it with the screens read before it. It touches only its
// arguments and locals, so a job can run it on another thread. Screens are keyed by bare file
// name, the form Find and ScreenNames use.
ScreenLibrary::Read ScreenLibrary::ReadFiles(const std::vector<std::filesystem::path>& files,
                                             const UiTheme& theme) {
    Read read;
    std::string text;
    for (const std::filesystem::path& path : files) {
        if (!ReadSmallFile(path, text, read.error)) return read;
        auto screen = ReadScreen(text, path.string(), theme, read.error);
        if (!screen) return read;
        read.screens.emplace(path.filename().string(), std::move(*screen));
    }
    return read;
}

bool ScreenLibrary::Load(const std::filesystem::path& dir, SpriteTable sprites, std::string& error,
                         const std::vector<std::string>& first) {
    // The reading thread reads the theme: it must stop before the theme changes.
    later_.reset();
    laterError_.clear();
    screens_.clear();
    // A fresh theme, so that nothing of an earlier Load shows through where the new file leaves a
    // field out.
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
    // If the folder cannot be opened the iterator equals the end, the loop runs no times, and the
    // reason is found here.
    if (ec) {
        error = dir.string() + ": " + ec.message();
        return false;
    }
    std::vector<std::filesystem::path> now, later;
    for (const auto& [name, path] : files) {
        // With first = {"menu.json"} and the files hud.json and menu.json, menu.json goes to now
        // and hud.json to later.
        const bool wanted =
            first.empty() || std::find(first.begin(), first.end(), name) != first.end();
        (wanted ? now : later).push_back(path);
    }
    if (!later.empty()) {
        later_ = std::make_unique<Later>();
        later_->files = std::move(later);
        // Sized before any job exists: each job writes its own element, and the vector must not
        // reallocate under them.
        later_->reads.resize(later_->files.size());
        for (size_t i = 0; i < later_->files.size(); ++i)
            later_->work.Add([this, i, rest = later_.get()] {
                rest->reads[i] = ReadFiles({rest->files[i]}, theme_);
            });
    }
    Read read = ReadFiles(now, theme_);
    screens_ = std::move(read.screens);
    error = std::move(read.error);
    return error.empty();
}

void ScreenLibrary::StartReadingRest() {
    if (later_) later_->work.Start();
}

bool ScreenLibrary::Pending(const std::string& file) const {
    return later_ &&
           std::any_of(later_->files.begin(), later_->files.end(),
                       [&](const std::filesystem::path& p) { return p.filename() == file; });
}

void ScreenLibrary::TakeRestNow() const {
    later_->work.Finish();
    std::string error;
    // Inserting keeps every screen handed out so far where it is. As a whole load, the files
    // after the first refused one (in name order) are not taken.
    for (Read& read : later_->reads) {
        screens_.merge(read.screens);
        if (!read.error.empty()) {
            error = std::move(read.error);
            break;
        }
    }
    // Must come before CheckAll: while later_ is set, Pending holds for these files and CheckAll
    // would skip the declarations now due.
    later_.reset();
    laterError_ = error.empty() ? CheckAll() : std::move(error);
}

bool ScreenLibrary::TakeRest(std::string& error, bool wait) {
    if (later_) {
        // Here true means "not yet", and error is left as it was. With 3 of 5 jobs done a call
        // without wait ends here.
        if (!wait && later_->work.done() < later_->work.size()) return true;
        TakeRestNow();
    }
    error = laterError_;
    return error.empty();
}

const ScreenDoc* ScreenLibrary::Find(const std::string& file) const {
    auto it = screens_.find(file);
    // The second search can still miss, when the file or one before it was refused.
    if (it == screens_.end() && Pending(file)) {
        TakeRestNow();
        it = screens_.find(file);
    }
    return it == screens_.end() ? nullptr : &it->second;
}

std::string ScreenLibrary::Check(const ScreenNames& names) const {
    const ScreenDoc* screen = Find(names.file());
    // Tested after Find, which may itself have taken the rest in and set laterError_. The refusal
    // says more than "no such screen".
    if (!screen && !laterError_.empty()) return laterError_;
    if (!screen) return names.file() + ": no such screen among the loaded ones";
    for (const std::string& path : names.paths())
        if (!FindElement(screen->elements, path))
            return screen->file + ": declared name \"" + path + "\" is missing";
    return "";
}

std::string ScreenLibrary::CheckAll() const {
    // Files left for later are checked when they are taken in.
    for (const ScreenNames* names : ScreenNames::All()) {
        // Check would call Find, which would read all the waiting files at once and undo the
        // split.
        if (Pending(names->file())) continue;
        if (std::string fault = Check(*names); !fault.empty()) return fault;
    }
    return "";
}

void ScreenLibrary::Build(const ScreenNames& names, GameObject& parent) const {
    if (const std::string fault = Check(names); !fault.empty()) throw std::logic_error(fault);
    // Check has just found this screen, so Find cannot return null here.
    BuildElements(Find(names.file())->elements, parent, theme_);
}

}  // namespace sk
