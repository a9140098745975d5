#include "platform/ui/UiTheme.hpp"

#include <cctype>
#include <stdexcept>

#include "platform/ui/ScreenFields.hpp"

namespace sk {
namespace {

using json = nlohmann::json;

std::optional<Color> ParseHex(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    float channels[4] = {0.f, 0.f, 0.f, 1.f};
    for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        int v = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(s[k])));
            if (ch >= '0' && ch <= '9')
                v = v * 16 + (ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                v = v * 16 + (ch - 'a' + 10);
            else
                return std::nullopt;
        }
        channels[c] = v / 255.f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::optional<Color> ParseColor(const json& value,
                                const std::map<std::string, Color, std::less<>>* palette,
                                std::string& why) {
    if (value.is_array()) {
        if (value.size() != 3 && value.size() != 4) {
            why = "expected [r, g, b] or [r, g, b, a]";
            return std::nullopt;
        }
        float c[4] = {0.f, 0.f, 0.f, 1.f};
        for (size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number() || value[i].get<double>() < 0.0 ||
                value[i].get<double>() > 1.0) {
                why = "colour channels are numbers from 0 to 1";
                return std::nullopt;
            }
            c[i] = value[i].get<float>();
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    if (!value.is_string()) {
        why = "expected a colour name, \"#rrggbb\" or [r, g, b, a]";
        return std::nullopt;
    }
    const std::string s = value.get<std::string>();
    if (!s.empty() && s[0] == '#') {
        if (auto c = ParseHex(s)) return c;
        why = "\"" + s + "\" is not #rrggbb or #rrggbbaa";
        return std::nullopt;
    }
    const size_t at = s.find('@');
    const std::string name = s.substr(0, at);
    const auto found = palette ? palette->find(name) : decltype(palette->end()){};
    if (!palette || found == palette->end()) {
        why = "unknown colour \"" + name + "\"";
        return std::nullopt;
    }
    Color c = found->second;
    if (at != std::string::npos) {
        try {
            size_t used = 0;
            const std::string alpha = s.substr(at + 1);
            c.a = std::stof(alpha, &used);
            if (used != alpha.size() || c.a < 0.f || c.a > 1.f) throw std::invalid_argument(alpha);
        } catch (const std::exception&) {
            why = "\"" + s + "\": the alpha after '@' is a number from 0 to 1";
            return std::nullopt;
        }
    }
    return c;
}

std::string StyleFault(const json& style) {
    if (!style.is_object()) return "expected an object of element fields";
    for (const auto& [key, value] : style.items()) {
        if (key == "name") return "a style cannot give a name";
        if (!screen_fields::Known(key)) return "unknown field \"" + key + "\"";
    }
    return "";
}

json ParseUiJson(std::string_view text) {
    try {
        return json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string what = e.what();
        const size_t end = what.find("] ");
        throw std::runtime_error(end == std::string::npos ? what : what.substr(end + 2));
    }
}

bool ReadTheme(std::string_view text, const std::string& file, UiTheme& theme, std::string& error) {
    const auto fail = [&](const std::string& where, const std::string& what) {
        error = file + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    };
    json doc;
    try {
        doc = ParseUiJson(text);
    } catch (const std::exception& e) {
        return fail("", e.what());
    }
    if (!doc.is_object()) return fail("", "expected an object with \"palette\" and \"styles\"");
    for (const auto& [key, value] : doc.items())
        if (key != "palette" && key != "styles") return fail("", "unknown field \"" + key + "\"");
    theme.palette.clear();
    theme.styles.clear();
    if (doc.contains("palette")) {
        if (!doc["palette"].is_object()) return fail("palette", "expected an object");
        for (const auto& [name, value] : doc["palette"].items()) {
            if (name.empty() || name.find('@') != std::string::npos)
                return fail("palette/" + name, "a colour name is not empty and holds no '@'");
            std::string why;
            const auto c = ParseColor(value, nullptr, why);
            if (!c) return fail("palette/" + name, "bad value: " + why);
            theme.palette.emplace(name, *c);
        }
    }
    if (doc.contains("styles")) {
        if (!doc["styles"].is_object()) return fail("styles", "expected an object");
        for (const auto& [name, style] : doc["styles"].items()) {
            const std::string where = "styles/" + name;
            if (const std::string fault = StyleFault(style); !fault.empty())
                return fail(where, fault);
            theme.styles.emplace(name, style);
        }
    }
    return true;
}

}  // namespace sk
