/*
 * Groups the field names a screen file may use, so that the reader can accept the groups an
 * element type takes and refuse the rest. In searches one group, Known all six. A new field needs
 * a place in a group and code that reads it: without the first it is refused as unknown, without
 * the second it is accepted and does nothing.
 */
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace sk::screen_fields {

// The fields of a screen element, by the element types that take them.
inline constexpr std::array<std::string_view, 13> kCommon = {
    "name",      "type",      "style", "active", "children", "repeat", "anchor",
    "anchorMin", "anchorMax", "pivot", "pos",    "size",     "stretch"};
// The stated size must match the list: a larger one leaves empty names at the end.
inline constexpr std::array<std::string_view, 3> kGraphic = {"color", "raycast", "enabled"};
inline constexpr std::array<std::string_view, 7> kImage = {
    "sprite",        "imageType",  "fillMethod",    "fillOrigin",
    "fillClockwise", "fillAmount", "preserveAspect"};
inline constexpr std::array<std::string_view, 8> kLabel = {
    "text", "fontSize", "align", "bold", "wrap", "effect", "effectColor", "effectDistance"};
inline constexpr std::array<std::string_view, 4> kButton = {"interactable", "caption",
                                                            "captionSize", "escape"};
inline constexpr std::array<std::string_view, 8> kSlider = {
    "interactable", "direction", "min", "max", "value", "wholeNumbers", "fill", "handle"};

template <size_t N>
bool In(const std::array<std::string_view, N>& set, std::string_view field) {
    return std::find(set.begin(), set.end(), field) != set.end();
}

// A field some element type takes (what a style may hold).
inline bool Known(std::string_view f) {
    return In(kCommon, f) || In(kGraphic, f) || In(kImage, f) || In(kLabel, f) || In(kButton, f) ||
           In(kSlider, f);
}

}  // namespace sk::screen_fields
