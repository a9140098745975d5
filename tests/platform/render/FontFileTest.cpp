#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/render/Font.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        original_ = Font::FindFile("DejaVuSans.ttf");
        ASSERT_FALSE(original_.empty()) << "fonts-dejavu-core is not installed";
        std::string pattern = (fs::path(::testing::TempDir()) / "spotkick-font-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const Bytes& bytes) {
        const fs::path path = dir_ / "damaged.ttf";
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    using Font = sk::Font;
    std::string original_;
    fs::path dir_;
};

// Offset and length of a table, from the file's own directory.
std::pair<size_t, size_t> TableOf(const Bytes& font, const char* tag) {
    const auto u16 = [&](size_t at) { return size_t(font[at]) << 8 | font[at + 1]; };
    const auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
    for (size_t i = 0; i < u16(4); ++i) {
        const size_t record = 12 + i * 16;
        if (std::equal(tag, tag + 4, font.begin() + static_cast<long>(record)))
            return {u32(record + 8), u32(record + 12)};
    }
    return {0, 0};
}

// Everything the game asks of a font: atlases at a small and a large size and the kerning of
// every pair of printable ASCII letters.
void UseEverything(sk::Font& font) {
    const std::vector<uint32_t> accented{0xE9, 0x2019};  // the full set of letters
    for (const int px : {12, 96}) {
        EXPECT_TRUE(font.AtlasFor(px).glyphs.contains('?'));
        const sk::Font::Atlas& atlas = font.AtlasFor(px, accented);
        EXPECT_TRUE(atlas.glyphs.contains('?'));
        for (uint32_t a = 32; a < 127; ++a)
            for (uint32_t b = 32; b < 127; ++b) (void)font.Kerning(a, b, px);
    }
}

// Damage of the kinds a bad disk or a hostile file brings: cut short anywhere, and random
// bytes over the table directory and the tables the rasterizer reads. Each damaged font is
// either refused with a one-line reason or safe to use; the sanitized build catches any read
// outside the file.
TEST_F(FontFileTest, ADamagedFontIsRefusedWithAReasonOrIsSafeToUse) {
    const Bytes good = ReadAll(original_);
    ASSERT_GT(good.size(), 100000u);
    std::vector<std::pair<std::string, Bytes>> damaged;
    for (const size_t size : {size_t{0}, size_t{11}, size_t{100}, size_t{4096}, size_t{50000},
                              good.size() / 2, good.size() - 1}) {
        damaged.emplace_back("cut to " + std::to_string(size),
                             Bytes(good.begin(), good.begin() + static_cast<long>(size)));
    }
    const auto scramble = [&](const std::string& name, size_t from, size_t length, unsigned seed) {
        Bytes bytes = good;
        std::mt19937 random(seed);
        std::uniform_int_distribution<size_t> where(from, from + length - 1);
        for (int i = 0; i < 24; ++i) bytes[where(random)] = static_cast<uint8_t>(random());
        damaged.emplace_back(name + " scrambled, seed " + std::to_string(seed), bytes);
    };
    for (unsigned seed = 1; seed <= 16; ++seed) scramble("first 4 KB", 0, 4096, seed);
    for (const char* tag :
         {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf", "GPOS", "kern"}) {
        const auto [offset, length] = TableOf(good, tag);
        ASSERT_GT(length, 0u) << tag;
        for (unsigned seed = 1; seed <= 4; ++seed)
            scramble(std::string("table ") + tag, offset, std::min<size_t>(length, 512), seed);
    }
    int refused = 0;
    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        std::string error;
        const std::shared_ptr<Font> font = Font::Load(Write(bytes).string(), &error);
        if (!font) {
            ++refused;
            EXPECT_NE(error.find("damaged.ttf"), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            continue;
        }
        UseEverything(*font);
    }
    // Every cut is refused; scrambling that misses what is read may leave a usable font.
    EXPECT_GE(refused, 7);
}

// An atlas holds printable ASCII until a text of its size needs more, then the whole set at
// that size; the glyphs it had stay where a text laid out before left them.
TEST_F(FontFileTest, AnAtlasGrowsFromAsciiWhenATextNeedsMore) {
    const std::shared_ptr<Font> font = Font::Load(original_);
    ASSERT_NE(font, nullptr);
    const std::vector<uint32_t> ascii{'S', 'P', 'O', 'T'}, accented{'C', 0xF4, 't', 'e'};
    const Font::Atlas& first = font->AtlasFor(30, ascii);
    EXPECT_FALSE(first.full);
    EXPECT_TRUE(first.glyphs.contains('~'));
    EXPECT_FALSE(first.glyphs.contains(0xF4));
    const int asciiSide = first.texture->width();
    const Font::Glyph a = first.glyphs.at('A');
    EXPECT_FALSE(font->AtlasFor(30, ascii).full);
    EXPECT_FALSE(font->AtlasFor(31).full) << "each size on its own";

    const Font::Atlas& grown = font->AtlasFor(30, accented);
    EXPECT_TRUE(grown.full);
    for (const uint32_t code : {0xF4u, 0x141u, 0x2019u, 0x20ACu})
        EXPECT_TRUE(grown.glyphs.contains(code)) << code;
    EXPECT_GT(grown.texture->width(), asciiSide);
    EXPECT_EQ(grown.glyphs.at('A').advance, a.advance);
    EXPECT_EQ(grown.glyphs.at('A').max - grown.glyphs.at('A').min, a.max - a.min);
    EXPECT_TRUE(font->AtlasFor(30, ascii).full) << "not drawn back to ASCII";
}

TEST_F(FontFileTest, EveryInstalledDejaVuFaceIsAccepted) {
    int faces = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(original_).parent_path())) {
        if (entry.path().extension() != ".ttf") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        const std::shared_ptr<Font> font = Font::Load(entry.path().string(), &error);
        ASSERT_NE(font, nullptr) << error;
        ++faces;
    }
    EXPECT_GE(faces, 2);
}

TEST_F(FontFileTest, FontsComeOnlyFromAbsoluteDirectories) {
    const fs::path fonts = dir_ / "share" / "fonts" / "truetype" / "dejavu";
    fs::create_directories(fonts);
    fs::copy_file(original_, fonts / "DejaVuSans.ttf");
    const fs::path cwd = fs::current_path();
    fs::current_path(dir_);
    const char* saved = std::getenv("XDG_DATA_DIRS");
    const std::string before = saved ? saved : "";
    const std::string absolute = (dir_ / "share").string();
    struct Case {
        std::string dirs;
        std::string found;
    };
    const Case cases[] = {
        {"share", ""},
        {"share:" + absolute, (fonts / "DejaVuSans.ttf").string()},
        {"./share::" + absolute, (fonts / "DejaVuSans.ttf").string()},
    };
    unsetenv("SPOTKICK_FONT_DIR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dirs);
        setenv("XDG_DATA_DIRS", c.dirs.c_str(), 1);
        EXPECT_EQ(Font::FindFile("DejaVuSans.ttf"), c.found);
    }
    if (saved)
        setenv("XDG_DATA_DIRS", before.c_str(), 1);
    else
        unsetenv("XDG_DATA_DIRS");
    fs::current_path(cwd);
}

}  // namespace
