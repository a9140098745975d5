#include "match/CommentaryFile.hpp"

#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "platform/services/AssetDirectory.hpp"
#include "platform/services/JsonFile.hpp"

namespace {

using nlohmann::json;

constexpr size_t kMaxLinesPerKind = 64;
constexpr size_t kMaxLineLength = 240;  // bytes; a subtitle of two lines at most

// The error of a part of the file, or an empty string when it is right.
std::string CheckLine(const json& line) {
    if (!line.is_string()) return "not a string";
    const std::string& text = line.get_ref<const std::string&>();
    if (text.find_first_not_of(" \t") == std::string::npos) return "empty";
    if (text.size() > kMaxLineLength)
        return "longer than " + std::to_string(kMaxLineLength) + " characters";
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return "contains a control character";
    return {};
}

std::string ReadVoice(const json& root, const char* key, VoiceSettings& voice) {
    if (!root.contains(key)) return {};
    const json& v = root[key];
    const std::string where = std::string(key) + ": ";
    if (!v.is_object()) return where + "not an object";
    for (const auto& [name, value] : v.items()) {
        if (name == "language") {
            if (!value.is_string()) return where + "language is not a string";
            const std::string& language = value.get_ref<const std::string&>();
            // It becomes one argument of the synthesizer: a plain voice name only.
            if (language.empty() || language.size() > 32 || language.front() == '-' ||
                language.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") !=
                    std::string::npos)
                return where + "language is not a voice name";
            voice.language = language;
        } else if (name == "wordsPerMinute" || name == "pitch") {
            const bool speed = name == "wordsPerMinute";
            const int lo = speed ? 80 : 0;
            const int hi = speed ? 450 : 99;
            if (!value.is_number_integer() || value.get<int64_t>() < lo ||
                value.get<int64_t>() > hi)
                return where + name + " is not a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi);
            (speed ? voice.wordsPerMinute : voice.pitch) = value.get<int>();
        } else {
            return where + "unknown setting \"" + name + "\"";
        }
    }
    return {};
}

std::string Read(const json& root, CommentaryText& out) {
    if (!root.is_object()) return "not a JSON object";
    for (const auto& [name, value] : root.items())
        if (name != "voice" && name != "announcer" && name != "lines")
            return "unknown entry \"" + name + "\"";
    if (std::string e = ReadVoice(root, "voice", out.voice); !e.empty()) return e;
    if (std::string e = ReadVoice(root, "announcer", out.announcerVoice); !e.empty()) return e;
    if (!root.contains("lines") || !root["lines"].is_object())
        return "lines: missing or not an object";
    const json& lines = root["lines"];

    std::set<std::string> known;
    for (const CommentaryText::Kind& kind : CommentaryText::Kinds()) {
        known.insert(kind.name);
        const std::string where = std::string("lines.") + kind.name;
        if (!lines.contains(kind.name)) return where + ": missing";
        const json& list = lines[kind.name];
        if (!list.is_array() || list.empty() || list.size() > kMaxLinesPerKind)
            return where + ": not a list of 1 to " + std::to_string(kMaxLinesPerKind) + " lines";
        for (size_t i = 0; i < list.size(); ++i) {
            if (std::string e = CheckLine(list[i]); !e.empty())
                return where + "[" + std::to_string(i) + "]: " + e;
            (out.*kind.lines).push_back(list[i].get<std::string>());
        }
    }
    for (const auto& [name, value] : lines.items())
        if (!known.contains(name)) return "lines: unknown kind \"" + name + "\"";
    return {};
}

}  // namespace

const std::vector<CommentaryText::Kind>& CommentaryText::Kinds() {
    static const std::vector<Kind> kinds = {
        {"preFirstPenalty", &CommentaryText::preFirstPenalty},
        {"prePenalty", &CommentaryText::prePenalty},
        {"preLastPenaltyW", &CommentaryText::preLastPenaltyW},
        {"preLastPenaltyL", &CommentaryText::preLastPenaltyL},
        {"goals", &CommentaryText::goals},
        {"missSaved", &CommentaryText::missSaved},
        {"missAut", &CommentaryText::missAut},
        {"missPost", &CommentaryText::missPost},
        {"matchFinish", &CommentaryText::matchFinish},
        {"announcer", &CommentaryText::announcer},
    };
    return kinds;
}

std::optional<CommentaryText> LoadCommentary(const std::filesystem::path& file,
                                             std::ostream& diagnostics) {
    const auto refuse = [&](const std::string& why) {
        diagnostics << "commentary: " << file.filename().string() << ": " << why
                    << "; the commentator stays silent\n";
        return std::nullopt;
    };
    const sk::JsonFile read = sk::JsonFile::Read(file);
    if (!read.ok()) return refuse(read.error);
    CommentaryText text;
    if (std::string error = Read(read.root, text); !error.empty()) return refuse(error);
    return text;
}

std::filesystem::path DefaultCommentaryFile() {
    return sk::AssetDirectory::Assets() / "commentary.json";
}
