#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sk {

// Whether the TrueType rasterizer can be given this font file without reading outside it or
// tripping its asserts. The rasterizer trusts every offset and count in the file; this walks
// what it will read (the table directory, the tables it uses, every glyph outline, the
// character map for every code point, the kerning it looks up) and checks that each read stays
// within the file. Returns an empty string for a usable font, else why it is not.
std::string CheckFontFile(std::span<const uint8_t> data);

}  // namespace sk
