#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Color.hpp"
#include "platform/ui/Sprite.hpp"

namespace sk {

// Pictures a screen may name, made on demand in the current world (they may
// need its texture library). The game supplies the table; a screen naming a
// sprite outside it is refused.
using SpriteTable = std::map<std::string, std::function<Sprite()>, std::less<>>;

// What every screen shares: the palette, the named styles (sets of element
// fields an element takes with "style") and the sprite table.
struct UiTheme {
    std::map<std::string, Color, std::less<>> palette;
    std::map<std::string, nlohmann::json, std::less<>> styles;
    SpriteTable sprites;
};

// Reads a theme file's text (palette and styles) into `theme`, keeping its
// sprite table. False with `error` = "<file>: <where>: <what>".
bool ReadTheme(std::string_view text, const std::string& file, UiTheme& theme, std::string& error);

// A colour value: a palette name, a palette name with its alpha replaced
// ("plate@0.5"), "#rrggbb" or "#rrggbbaa", or [r, g, b] / [r, g, b, a] in 0..1.
// `palette` null: literals only. Nullopt with `why` on a bad value.
std::optional<Color> ParseColor(const nlohmann::json& value,
                                const std::map<std::string, Color, std::less<>>* palette,
                                std::string& why);

// Why `style` cannot be a style (not an object, a name, a field no element
// takes), or empty.
std::string StyleFault(const nlohmann::json& style);

// Parses text as JSON that may hold // and /* */ comments; throws
// std::runtime_error with the position on a syntax error.
nlohmann::json ParseUiJson(std::string_view text);

}  // namespace sk
