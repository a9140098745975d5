#include "platform/services/Achievements.hpp"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/services/AssetDirectory.hpp"
#include "platform/services/AtomicFile.hpp"
#include "platform/services/JsonFile.hpp"
#include "platform/services/Settings.hpp"
#include "platform/services/Storage.hpp"

namespace sk {
namespace {

using nlohmann::json;

constexpr const char* kProgressKey = "progress";
// A store or catalogue far larger than this is not one of ours.
constexpr std::size_t kMaxFileBytes = 1u << 20;

std::unique_ptr<AchievementService>& Installed() {
    static std::unique_ptr<AchievementService> service;
    return service;
}

}  // namespace

AchievementService& AchievementService::Current() {
    std::unique_ptr<AchievementService>& service = Installed();
    if (!service)
        service = std::make_unique<LocalAchievements>(
            Storage::PathFor(LocalAchievements::kFileName),
            LocalAchievements::LoadCatalogue(LocalAchievements::DefaultCatalogueFile(), std::cerr),
            Settings::Current().achievementsSignedIn, std::cerr);
    return *service;
}

void AchievementService::SetCurrent(std::unique_ptr<AchievementService> service) {
    Installed() = std::move(service);
}

LocalAchievements::LocalAchievements(std::filesystem::path storeFile,
                                     std::vector<AchievementInfo> catalogue, bool signedIn,
                                     std::ostream& diagnostics)
    : file_(std::move(storeFile)), catalogue_(std::move(catalogue)), signedIn_(signedIn) {
    ReadStore(diagnostics);
}

void LocalAchievements::ReadStore(std::ostream& diagnostics) {
    JsonFile read = JsonFile::Read(file_, kMaxFileBytes);
    if (read.status == FileRead::Status::Missing) return;
    if (read.status == FileRead::Status::Failed || read.status == FileRead::Status::NotAFile) {
        // Not known to be damaged (an I/O error, no permission, not a regular file): kept as it
        // is and never written over in this run.
        keepFile_ = true;
        diagnostics << "spotkick: achievements file " << file_.string() << " " << read.error
                    << "; this run's achievements are not kept\n";
        return;
    }
    std::string why = read.error;
    const std::optional<json> root =
        read.ok() ? std::optional<json>(std::move(read.root)) : std::nullopt;
    const json* progress = nullptr;
    if (root && root->is_object())
        if (auto it = root->find(kProgressKey); it != root->end() && it->is_object())
            progress = &*it;
    if (root && !progress) why = "has no progress table";
    if (progress) {
        for (const auto& item : progress->items()) {
            if (!item.value().is_number()) {
                why = "holds a progress that is not a number";
                break;
            }
            percent_[item.key()] = std::clamp(item.value().get<double>(), 0.0, 100.0);
        }
        if (why.empty()) return;
        percent_.clear();
    }
    // Set aside, never deleted: the player (or a maintainer) may want it back.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    diagnostics << "spotkick: achievements file " << file_.string() << " " << why << "; "
                << (ec ? "it is left where it is" : "it was moved to " + aside.string())
                << " and the achievements start afresh\n";
}

bool LocalAchievements::WriteStore() const {
    json progress = json::object();
    for (const auto& [id, percent] : percent_) progress[id] = percent;
    const std::string text = json{{kProgressKey, progress}}.dump(2) + "\n";
    return !file_.empty() && !keepFile_ &&
           WriteFileAtomically(file_, std::vector<uint8_t>(text.begin(), text.end()));
}

const AchievementInfo* LocalAchievements::Find(const std::string& id) const {
    for (const AchievementInfo& info : catalogue_)
        if (info.id == id) return &info;
    return nullptr;
}

void LocalAchievements::ReportProgress(const std::string& id, double percent,
                                       const std::function<void(bool)>& done) {
    ++reports_;
    if (!signedIn_ || id.empty()) {
        if (done) done(false);
        return;
    }
    double& kept = percent_[id];
    const bool wasUnlocked = kept >= 100.0;
    const double before = kept;
    kept = std::max(kept, std::clamp(percent, 0.0, 100.0));
    bool ok = true;
    if (kept != before) ok = WriteStore();
    if (!wasUnlocked && kept >= 100.0) {
        const AchievementInfo* info = Find(id);
        notices_.push_back(std::string(kUnlockedNotice) + ": " + (info ? info->title : id));
    }
    if (done) done(ok);
}

std::vector<LocalAchievements::Entry> LocalAchievements::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(catalogue_.size());
    for (const AchievementInfo& info : catalogue_) {
        const auto it = percent_.find(info.id);
        const double percent = it == percent_.end() ? 0.0 : it->second;
        entries.push_back({info, percent, percent >= 100.0});
    }
    return entries;
}

std::vector<std::string> LocalAchievements::TakeNotices() {
    return std::exchange(notices_, {});
}

bool LocalAchievements::TakeListRequest() {
    return std::exchange(listRequested_, false);
}

std::vector<AchievementInfo> LocalAchievements::LoadCatalogue(const std::filesystem::path& file,
                                                              std::ostream& diagnostics) {
    JsonFile read = JsonFile::Read(file, kMaxFileBytes);
    std::string why = read.error;
    const std::optional<json> root =
        read.ok() ? std::optional<json>(std::move(read.root)) : std::nullopt;
    std::vector<AchievementInfo> list;
    if (root && !root->is_array()) why = "is not a list";
    if (root && root->is_array()) {
        const Settings& settings = Settings::Current();
        for (const json& item : *root) {
            const auto text = [&](const char* key) -> std::string {
                const auto it = item.is_object() ? item.find(key) : item.end();
                return it != item.end() && it->is_string() ? it->get<std::string>() : "";
            };
            const std::string name = text("name");
            AchievementInfo info{settings.AchievementId(name), text("title"), text("description")};
            if (info.id.empty() || info.title.empty() || info.description.empty()) {
                why = "has an entry without a known name, a title and a description";
                list.clear();
                break;
            }
            list.push_back(std::move(info));
        }
    }
    if (!why.empty())
        diagnostics << "spotkick: achievements list " << file.string() << " " << why
                    << "; the achievements list is empty\n";
    return list;
}

std::filesystem::path LocalAchievements::DefaultCatalogueFile() {
    return AssetDirectory::Assets() / "achievements_list.json";
}

}  // namespace sk
