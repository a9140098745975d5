#include "platform/render/TextLayout.hpp"

#include <cmath>

namespace sk {
namespace {
struct Line {
    size_t begin, end;  // code point range
    float width;
};

const Font::Glyph& GlyphOf(const Font::Atlas& atlas, uint32_t code) {
    if (auto it = atlas.glyphs.find(code); it != atlas.glyphs.end()) return it->second;
    return atlas.glyphs.at('?');
}

float Advance(Font& font, const Font::Atlas& atlas, const std::vector<uint32_t>& text, size_t i,
              int px) {
    float a = GlyphOf(atlas, text[i]).advance;
    if (i + 1 < text.size()) a += font.Kerning(text[i], text[i + 1], px);
    return a;
}

// Breaks the text into lines: at '\n', and with wrapping at the last space
// before the line would pass maxWidth (the space itself is dropped).
std::vector<Line> BreakLines(Font& font, const Font::Atlas& atlas,
                             const std::vector<uint32_t>& text, int px, float maxWidth, bool wrap) {
    std::vector<Line> lines;
    size_t start = 0;
    float width = 0.f;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.f;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lines.push_back({start, i, width});
            start = i + 1;
            width = 0.f;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float a = Advance(font, atlas, text, i, px);
        if (text[i] == ' ') {
            lastSpace = i;
            widthAtSpace = width;
        } else if (wrap && width + a > maxWidth && lastSpace != SIZE_MAX) {
            lines.push_back({start, lastSpace, widthAtSpace});
            start = lastSpace + 1;
            float rest = 0.f;
            for (size_t k = start; k < i; ++k) rest += Advance(font, atlas, text, k, px);
            width = rest;
            lastSpace = SIZE_MAX;
        }
        width += a;
    }
    lines.push_back({start, text.size(), width});
    // Trailing spaces take no room at the end of a line.
    for (Line& l : lines)
        while (l.end > l.begin && text[l.end - 1] == ' ') {
            --l.end;
            l.width -= GlyphOf(atlas, ' ').advance;
        }
    return lines;
}
}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = byte(i);
        int extra = 0;
        uint32_t code = c;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else if (c >= 0x80) {
            extra = -1;
        }
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            ok = i + k < s.size() && (byte(i + k) & 0xC0) == 0x80;
            if (ok) code = (code << 6) | (byte(i + k) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

Vector2 LayoutText(Font& font, std::string_view utf8, int pixelHeight, const Rect& box,
                   TextAnchor alignment, bool wrap, std::vector<GlyphQuad>& out) {
    const std::vector<uint32_t> text = DecodeUtf8(utf8);
    const Font::Atlas& atlas = font.AtlasFor(pixelHeight, text);
    const std::vector<Line> lines = BreakLines(font, atlas, text, pixelHeight, box.width, wrap);

    const int a = static_cast<int>(alignment);
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 upper, 1 middle, 2 lower
    const float lineHeight = atlas.lineHeight();
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = box.y + box.height;
    if (row == 1) top = box.y + (box.height + blockHeight) * 0.5f;
    if (row == 2) top = box.y + blockHeight;

    float widest = 0.f;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        widest = std::max(widest, line.width);
        float x = box.x;
        if (column == 1) x = box.x + (box.width - line.width) * 0.5f;
        if (column == 2) x = box.x + box.width - line.width;
        x = std::round(x);
        const float baseline = std::round(top - atlas.ascent - lineHeight * static_cast<float>(n));
        for (size_t i = line.begin; i < line.end; ++i) {
            const Font::Glyph& g = GlyphOf(atlas, text[i]);
            if (g.max.x > g.min.x && g.max.y > g.min.y)
                out.push_back(
                    {Vector2(x, baseline) + g.min, Vector2(x, baseline) + g.max, g.uvMin, g.uvMax});
            x += Advance(font, atlas, text, i, pixelHeight);
        }
    }
    return {widest, blockHeight};
}

}  // namespace sk
