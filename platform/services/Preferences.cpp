#include "platform/services/Preferences.hpp"

#include <cstdint>
#include <vector>

#include "platform/services/AtomicFile.hpp"
#include "platform/services/JsonFile.hpp"
#include "platform/services/Storage.hpp"

namespace sk {
namespace {
// A handful of short values; anything far larger is not this file.
constexpr std::size_t kMaxBytes = 64u << 10;
}  // namespace

Preferences Preferences::Load(const std::filesystem::path& file, std::string* problem) {
    Preferences p;
    const JsonFile read = JsonFile::Read(file, kMaxBytes);
    if (read.status == FileRead::Status::Missing) return p;
    std::string what = read.error;
    if (what.empty() && !read.root.is_object()) what = "is not a JSON object";
    if (!what.empty()) {
        if (problem) *problem = file.filename().string() + " " + what + "; its values are not used";
        return p;
    }
    p.root_ = read.root;
    return p;
}

bool Preferences::Save(const std::filesystem::path& file) const {
    const std::string text = root_.dump(2) + "\n";
    return !file.empty() &&
           WriteFileAtomically(file, std::vector<uint8_t>(text.begin(), text.end()));
}

std::filesystem::path Preferences::DefaultFile() {
    return Storage::PathFor(kFileName);
}

bool Preferences::Contains(std::string_view key) const {
    return root_.contains(key);
}

std::optional<std::string> Preferences::Text(std::string_view key) const {
    const auto it = root_.find(key);
    if (it == root_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void Preferences::SetText(std::string_view key, std::string value) {
    root_[std::string(key)] = std::move(value);
}

}  // namespace sk
