#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/ScreenDoc.hpp"
#include "platform/ui/UiTheme.hpp"

namespace sk {

// Reads a screen file's text against the theme. A file with an unknown
// element type, an unknown field or a bad value is refused whole: nullopt,
// with `error` = "<file>: <element path>: <what>", e.g.
// `hud.json: Scores/Bug/Team1Name: unknown field "colour"`.
std::optional<ScreenDoc> ReadScreen(std::string_view text, const std::string& file,
                                    const UiTheme& theme, std::string& error);

}  // namespace sk
