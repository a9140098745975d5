#include "platform/render/Font.hpp"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "platform/render/FontCheck.hpp"
#include "platform/services/AssetDirectory.hpp"
#include "platform/services/FileRead.hpp"

namespace sk {
namespace {
// Latin letters of every team name, plus the punctuation and symbols the game's texts use.
constexpr uint32_t kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C,
                                         0x201D, 0x2022, 0x2026, 0x20AC, 0x2122};
// DejaVu's faces are under 1 MB; the largest fonts of any script are tens of MB.
constexpr std::size_t kMaxFileBytes = 64u << 20;
constexpr int kMaxAtlasSide = 4096;
// The atlas's ranges of code points, both ends included.
constexpr int kAsciiFirst = 32, kAsciiLast = 126, kLatinFirst = 160, kLatinLast = 383;
}  // namespace

bool Font::HasGlyph(uint32_t c) {
    const auto in = [c](int first, int last) {
        return c >= static_cast<uint32_t>(first) && c <= static_cast<uint32_t>(last);
    };
    return in(kAsciiFirst, kAsciiLast) || in(kLatinFirst, kLatinLast) ||
           std::find(std::begin(kExtraCodepoints), std::end(kExtraCodepoints), c) !=
               std::end(kExtraCodepoints);
}

struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info;
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    FileRead read = FileRead::Of(path, kMaxFileBytes);
    if (!read.ok()) {
        if (error) *error = read.Describe(path);
        return nullptr;
    }
    if (std::string problem = CheckFontFile(read.bytes); !problem.empty()) {
        if (error) *error = path + ": not a usable font (" + problem + ")";
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->data = std::move(read.bytes);
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        if (error) *error = path + ": not a usable font";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->face_ = std::move(face);
    return font;
}

const Font::Atlas& Font::AtlasFor(int pixelHeight, std::span<const uint32_t> text) {
    pixelHeight = std::clamp(pixelHeight, 4, 256);
    ++useClock_;
    // Beyond printable ASCII (the most of the game's text) the rest of the set is drawn too.
    const bool wide = std::any_of(text.begin(), text.end(), [](uint32_t c) { return c > 126; });
    if (auto it = atlases_.find(pixelHeight); it != atlases_.end()) {
        it->second.lastUse = useClock_;
        if (!wide || it->second.full) return it->second;
        it->second = MakeAtlas(pixelHeight, true);
        it->second.lastUse = useClock_;
        return it->second;
    }
    // Dragging a window's edge asks for a new size every frame: keep the
    // atlases last used, not one for every size ever seen.
    if (atlases_.size() >= kMaxAtlases) {
        auto oldest = atlases_.begin();
        for (auto it = atlases_.begin(); it != atlases_.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        atlases_.erase(oldest);
    }
    Atlas& atlas = atlases_.emplace(pixelHeight, MakeAtlas(pixelHeight, wide)).first->second;
    atlas.lastUse = useClock_;
    return atlas;
}

Font::Atlas Font::MakeAtlas(int pixelHeight, bool full) const {
    const float size = static_cast<float>(pixelHeight);
    std::vector<stbtt_packedchar> ascii(kAsciiLast - kAsciiFirst + 1),
        latin(full ? kLatinLast - kLatinFirst + 1 : 0),
        extra(full ? std::size(kExtraCodepoints) : 0);
    std::vector<int> extraCodes(std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
    stbtt_pack_range ranges[3] = {};
    ranges[0] = {size, kAsciiFirst, nullptr, static_cast<int>(ascii.size()), ascii.data(), 0, 0};
    ranges[1] = {size, kLatinFirst, nullptr, static_cast<int>(latin.size()), latin.data(), 0, 0};
    ranges[2] = {size, 0, extraCodes.data(), static_cast<int>(extra.size()), extra.data(), 0, 0};
    const int rangeCount = full ? 3 : 1;

    // The smallest square atlas the glyphs fit in, found by packing their boxes alone:
    // they are drawn once, into the side that holds them all.
    std::vector<unsigned char> coverage;
    std::vector<stbrp_rect> rects(ascii.size() + latin.size() + extra.size());
    // At the largest side the glyphs that did not fit (only a damaged font has such) stay
    // blank with no advance.
    int side = 128;
    for (;; side *= 2) {
        coverage.assign(static_cast<size_t>(side) * side, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, coverage.data(), side, side, 0, 1, nullptr)) break;
        for (auto* chars : {&ascii, &latin, &extra})
            for (stbtt_packedchar& c : *chars) c.x0 = c.y0 = c.x1 = c.y1 = 0;
        const int n =
            stbtt_PackFontRangesGatherRects(&pack, &face_->info, ranges, rangeCount, rects.data());
        stbtt_PackFontRangesPackRects(&pack, rects.data(), n);
        const bool all = std::all_of(rects.begin(), rects.begin() + n,
                                     [](const stbrp_rect& r) { return r.was_packed != 0; });
        if (all || side >= kMaxAtlasSide)
            stbtt_PackFontRangesRenderIntoRects(&pack, &face_->info, ranges, rangeCount,
                                                rects.data());
        stbtt_PackEnd(&pack);
        if (all || side >= kMaxAtlasSide) break;
    }
    Atlas atlas;
    atlas.full = full;
    // The texture's row 0 is the bottom; the packer's row 0 is the top.
    std::vector<uint8_t> alpha(coverage.size());
    for (int y = 0; y < side; ++y)
        std::copy_n(coverage.begin() + static_cast<long>(y) * side, side,
                    alpha.begin() + static_cast<long>(side - 1 - y) * side);
    atlas.texture = Texture::Alpha(side, side, std::move(alpha));
    atlas.texture->name = "font atlas";
    atlas.texture->wrap = Texture::Wrap::Clamp;
    atlas.texture->mipmaps = false;

    auto add = [&](uint32_t code, const stbtt_packedchar& pc) {
        Glyph g;
        const float s = static_cast<float>(side);
        g.uvMin = {pc.x0 / s, 1.f - pc.y1 / s};
        g.uvMax = {pc.x1 / s, 1.f - pc.y0 / s};
        g.min = {pc.xoff, -pc.yoff2};
        g.max = {pc.xoff2, -pc.yoff};
        g.advance = pc.xadvance;
        atlas.glyphs[code] = g;
    };
    for (size_t i = 0; i < ascii.size(); ++i) add(32 + static_cast<uint32_t>(i), ascii[i]);
    for (size_t i = 0; i < latin.size(); ++i) add(160 + static_cast<uint32_t>(i), latin[i]);
    for (size_t i = 0; i < extra.size(); ++i) add(kExtraCodepoints[i], extra[i]);

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, size);
    atlas.ascent = ascent * scale;
    atlas.descent = descent * scale;
    atlas.lineGap = lineGap * scale;
    return atlas;
}

float Font::Kerning(uint32_t left, uint32_t right, int pixelHeight) const {
    const float scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixelHeight));
    return stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           scale;
}

std::string Font::FindFile(std::string_view fileName) {
    namespace fs = std::filesystem;
    std::vector<fs::path> dirs;
    // Only absolute directories: a relative one would take fonts from wherever the game was
    // started.
    if (const char* own = std::getenv("SPOTKICK_FONT_DIR"); own && own[0] == '/')
        dirs.emplace_back(own);
    if (!AssetDirectory::Fonts().empty()) dirs.push_back(AssetDirectory::Fonts());
    const char* xdg = std::getenv("XDG_DATA_DIRS");
    const std::string list = xdg && *xdg ? xdg : "/usr/local/share:/usr/share";
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(':', start), list.size());
        if (end > start && list[start] == '/')
            dirs.push_back(fs::path(list.substr(start, end - start)) / "fonts" / "truetype" /
                           "dejavu");
        start = end + 1;
    }
    std::error_code ec;
    for (const fs::path& dir : dirs)
        if (fs::exists(dir / fileName, ec)) return (dir / fileName).string();
    return {};
}

}  // namespace sk
