#include "platform/services/Settings.hpp"

#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "platform/services/AssetDirectory.hpp"
#include "platform/services/Browser.hpp"
#include "platform/services/JsonFile.hpp"

namespace sk {
namespace {

using nlohmann::json;

// The file's layout: a section per service, each an object of string values.
constexpr std::string_view kAdvertising = "advertising";
constexpr std::string_view kAchievements = "achievements";
constexpr std::string_view kWebPages = "webPages";
// The local advertising provider's switch that makes every load fail.
constexpr std::string_view kAdLoadsFail = "loadsFail";

// What a string value must be beyond non-empty.
enum class ValueKind { Text, WebAddress };

struct StringSetting {
    std::string_view key;
    std::string Settings::*field;
};

constexpr StringSetting kAdvertisingSettings[] = {
    {"interstitialUnitId", &Settings::interstitialUnitId},
    {"rewardedUnitId", &Settings::rewardedUnitId},
    {"testDeviceId", &Settings::testDeviceId},
};
constexpr StringSetting kWebPageSettings[] = {
    {"storePage", &Settings::storePage},
    {"socialProfilePage", &Settings::socialProfilePage},
    {"videoChannelPage", &Settings::videoChannelPage},
    {"privacyPolicyPage", &Settings::privacyPolicyPage},
};

// Collects what is wrong with a file while its good values are taken.
class Reader {
  public:
    explicit Reader(Settings& settings) : settings_(settings) {}

    void ReadRoot(const json& root) {
        if (!root.is_object()) return Problem("the top level is not a JSON object");
        for (const auto& item : root.items())
            if (const std::string& key = item.key();
                key != kAdvertising && key != kAchievements && key != kWebPages)
                Problem("'" + key + "' is not a setting");
        if (const json* section = Section(root, kAdvertising)) {
            ReadStrings(*section, kAdvertising, kAdvertisingSettings, ValueKind::Text,
                        {kAdLoadsFail});
            ReadOptionalBool(*section, kAdvertising, kAdLoadsFail, settings_.adLoadsFail);
        }
        if (const json* section = Section(root, kWebPages))
            ReadStrings(*section, kWebPages, kWebPageSettings, ValueKind::WebAddress);
        if (const json* section = Section(root, kAchievements)) ReadAchievements(*section);
    }

    const std::vector<std::string>& problems() const { return problems_; }

  private:
    void Problem(std::string text) { problems_.push_back(std::move(text)); }

    const json* Section(const json& root, std::string_view name) {
        const auto it = root.find(name);
        if (it == root.end()) {
            Problem("'" + std::string(name) + "' is missing");
            return nullptr;
        }
        if (!it->is_object()) {
            Problem("'" + std::string(name) + "' is not an object");
            return nullptr;
        }
        return &*it;
    }

    template <size_t N>
    void ReadStrings(const json& section, std::string_view name, const StringSetting (&table)[N],
                     ValueKind kind, std::initializer_list<std::string_view> otherKeys = {}) {
        for (const auto& item : section.items()) {
            const std::string& key = item.key();
            const bool known =
                std::any_of(std::begin(table), std::end(table),
                            [&](const StringSetting& s) { return s.key == key; }) ||
                std::find(otherKeys.begin(), otherKeys.end(), key) != otherKeys.end();
            if (!known) Problem(Path(name, key) + " is not a setting");
        }
        for (const StringSetting& s : table)
            if (auto value = String(section, name, s.key)) {
                if (kind == ValueKind::WebAddress && !Browser::IsWebAddress(*value))
                    Problem(Path(name, s.key) + " is not an http:// or https:// address");
                else
                    settings_.*s.field = std::move(*value);
            }
    }

    void ReadAchievements(const json& section) {
        for (const auto& item : section.items()) {
            const std::string& key = item.key();
            const auto& names = Settings::kAchievementNames;
            if (std::find(names.begin(), names.end(), key) == names.end())
                Problem(Path(kAchievements, key) + " is not an achievement of the game");
        }
        for (size_t i = 0; i < Settings::kAchievementCount; ++i)
            if (auto value = String(section, kAchievements, Settings::kAchievementNames[i]))
                settings_.achievementIds[i] = std::move(*value);
    }

    // A boolean member that may be left out (it then keeps its default).
    void ReadOptionalBool(const json& section, std::string_view name, std::string_view key,
                          bool& field) {
        const auto it = section.find(key);
        if (it == section.end()) return;
        if (it->is_boolean())
            field = it->get<bool>();
        else
            Problem(Path(name, key) + " is not true or false");
    }

    // A non-empty string member, or nothing (with the problem noted).
    std::optional<std::string> String(const json& section, std::string_view name,
                                      std::string_view key) {
        const auto it = section.find(key);
        if (it == section.end()) {
            Problem(Path(name, key) + " is missing");
        } else if (!it->is_string()) {
            Problem(Path(name, key) + " is not a string");
        } else if (it->get_ref<const std::string&>().empty()) {
            Problem(Path(name, key) + " is empty");
        } else {
            return it->get<std::string>();
        }
        return std::nullopt;
    }

    static std::string Path(std::string_view section, std::string_view key) {
        return "'" + std::string(section) + "." + std::string(key) + "'";
    }

    Settings& settings_;
    std::vector<std::string> problems_;
};

// One line however many problems; past the first few only their number is given.
std::string Summary(const std::vector<std::string>& problems) {
    constexpr size_t kListed = 4;
    std::string text;
    for (size_t i = 0; i < problems.size() && i < kListed; ++i)
        text += (i ? "; " : "") + problems[i];
    if (problems.size() > kListed)
        text += "; and " + std::to_string(problems.size() - kListed) + " more";
    return text;
}

std::optional<Settings>& Installed() {
    static std::optional<Settings> settings;
    return settings;
}

}  // namespace

std::array<std::string, Settings::kAchievementCount> Settings::DefaultAchievementIds() {
    std::array<std::string, kAchievementCount> ids;
    for (size_t i = 0; i < kAchievementCount; ++i) ids[i] = kAchievementNames[i];
    return ids;
}

const std::string& Settings::AchievementId(std::string_view name) const {
    static const std::string kNone;
    for (size_t i = 0; i < kAchievementCount; ++i)
        if (kAchievementNames[i] == name) return achievementIds[i];
    return kNone;
}

Settings Settings::Load(const std::filesystem::path& file, std::ostream& diagnostics) {
    Settings settings;
    const std::string where = "spotkick: settings file " + file.string();
    const JsonFile read = JsonFile::Read(file);
    if (!read.ok()) {
        diagnostics << where << " " << read.error << "; running on the default settings\n";
        return settings;
    }
    Reader reader(settings);
    reader.ReadRoot(read.root);
    if (!reader.problems().empty())
        diagnostics << where << ": " << Summary(reader.problems())
                    << "; these keep their default values\n";
    return settings;
}

std::filesystem::path Settings::DefaultFile() {
    return AssetDirectory::Assets() / "settings.json";
}

const Settings& Settings::Current() {
    std::optional<Settings>& settings = Installed();
    if (!settings) settings = Load(DefaultFile(), std::cerr);
    return *settings;
}

void Settings::SetCurrent(Settings settings) {
    Installed() = std::move(settings);
}

}  // namespace sk
