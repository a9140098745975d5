#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/Texture.hpp"

namespace sk {

// A TrueType face (the DejaVu fonts) with glyph atlases baked on demand, one
// per pixel size, so text is sharp at every window size. CPU only: the atlas
// is an ordinary Texture (white, coverage in alpha) that the renderer uploads.
// An atlas holds printable ASCII until a text of its size needs more: it is
// then drawn again with the Latin letters of every team name and the game's
// punctuation (a quarter of the glyphs at first, as the first screen waits
// for its atlases).
class Font {
  public:
    struct Glyph {
        Vector2 uvMin, uvMax;
        // Quad corners in pixels relative to the pen on the baseline, y up.
        Vector2 min, max;
        float advance = 0.f;
    };
    struct Atlas {
        std::shared_ptr<Texture> texture;
        std::unordered_map<uint32_t, Glyph> glyphs;
        float ascent = 0.f, descent = 0.f, lineGap = 0.f;  // pixels; descent negative
        float lineHeight() const { return ascent - descent + lineGap; }
        uint64_t lastUse = 0;
        bool full = false;  // beyond ASCII
    };

    // Null when the file cannot be read or is not a TrueType font the rasterizer can use
    // safely (see CheckFontFile); `error` then says which and why in one line.
    static std::shared_ptr<Font> Load(const std::string& path, std::string* error = nullptr);
    ~Font();

    // Ascent minus descent equals `pixelHeight` (whole pixels, 4 to 256), with the glyphs of
    // `text` where the font has them. Valid until an atlas of another size is asked for; its
    // glyphs and texture change when a later text needs more of them.
    const Atlas& AtlasFor(int pixelHeight, std::span<const uint32_t> text = {});
    // Whether the atlases draw this code point: printable ASCII, the Latin letters of U+00A0
    // to U+017F and the game's punctuation.
    static bool HasGlyph(uint32_t codepoint);
    // Extra advance between two letters at this size (usually negative or 0).
    float Kerning(uint32_t left, uint32_t right, int pixelHeight) const;

    // The font file of this name in the usual font folders: $SPOTKICK_FONT_DIR,
    // then fonts/truetype/dejavu under each of $XDG_DATA_DIRS (default
    // /usr/local/share:/usr/share); relative entries are skipped. The first one that exists
    // is taken, whatever it is, so Load can say what is wrong with it. Empty when not found.
    static std::string FindFile(std::string_view fileName);

  private:
    struct Face;
    Font() = default;
    Atlas MakeAtlas(int pixelHeight, bool full) const;

    static constexpr size_t kMaxAtlases = 16;

    std::unique_ptr<Face> face_;
    std::map<int, Atlas> atlases_;
    uint64_t useClock_ = 0;
};

}  // namespace sk
