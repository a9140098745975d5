#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Math.hpp"

namespace sk {

// An RGBA8 image in memory, or a white one with only its alpha stored (a
// quarter of the memory, here and in the driver: font atlases). The renderer
// uploads it at first use and again whenever its version changes; making and
// editing textures never touches GL, so headless runs build every texture the
// scenes ask for.
// Pixel (x, y) has y = 0 on the bottom row, where texture coordinate v = 0 samples.
class Texture {
  public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Repeat, Clamp };
    enum class Format { Rgba8, Alpha8 };

    Texture(int width, int height, Color fill = Color::White());
    // `rgba` holds width * height * 4 bytes, bottom row first.
    Texture(int width, int height, std::vector<uint8_t> rgba);
    // White, `alpha` holding width * height bytes, bottom row first.
    static std::shared_ptr<Texture> Alpha(int width, int height, std::vector<uint8_t> alpha);
    // An RGBA texture that `paint` paints when first read (see SetRepaint): until then it holds
    // no pixels, for the many big images a scene may never show.
    static std::shared_ptr<Texture> PaintedOnUse(int width, int height,
                                                 std::function<std::vector<uint8_t>()> paint);

    std::string name;
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Repeat;
    bool mipmaps = true;
    // With mipmaps: sharp at grazing angles (far pitch lines), but on the software
    // renderer it costs about as much as the rest of the pixel's shading.
    bool anisotropic = true;
    // With mipmaps, minified: blend the two nearest levels (off: the nearer one
    // only, half the texel reads on the software renderer, with a faint seam
    // where the level changes, which grass and far crowds hide).
    bool trilinear = true;
    // With mipmaps: the smallest level sampled (0 the full image). A fine
    // pattern whose smaller levels average to a flat tone keeps its lines
    // at a grazing angle by stopping before them.
    int maxMipLevel = 1000;
    // An opaque RGBA image kept by the driver in 16 bits (5-6-5, no alpha): half the memory,
    // where 32 to 64 steps a channel do for the look (far crowds, not smooth gradients).
    bool rgb565InDriver = false;

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    int bytesPerPixel() const { return format_ == Format::Rgba8 ? 4 : 1; }
    // Rows of width * bytesPerPixel() bytes (painted again first if they were let go).
    const std::vector<uint8_t>& pixels() const;

    // For a big image made in code and never edited afterwards (a pitch, a stand's crowd
    // cards): `paint` makes its pixels again, the same every call, so that once the renderer
    // has uploaded them it can let them go, the driver's copy being the only one kept; they
    // are painted again whenever anything reads them (the renderer of another GL context,
    // an evicted copy drawn again). Editing the texture drops it and keeps the pixels.
    void SetRepaint(std::function<std::vector<uint8_t>()> paint);
    // With a repaint, frees the pixels until they are read again; nothing otherwise.
    void ReleasePixels() const;
    // With a repaint, for a picture that has changed: frees the pixels and bumps the version,
    // so it is painted anew when next read or drawn (and never, if it is not).
    void RepaintLater();
    bool repaints() const { return static_cast<bool>(repaint_); }
    // Expires with the texture: a GPU cache keeps the copy of a texture that repaints for as
    // long as the texture lives (painting a pitch again takes longer than a frame).
    std::weak_ptr<const void> lifetime() const { return alive_; }
    // Coordinates clamp to the image. An alpha texture reads white and keeps only the alpha
    // of what it is given.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    void Fill(const Color& c);
    // Colour at texture coordinates (u, v) in 0..1, nearest pixel; for tests and picking.
    Color Sample(float u, float v) const;
    // For bulk edits through pixels(); bumps the version.
    std::vector<uint8_t>& MutablePixels();

    // Unique for the life of the process (never reused), for the renderer's GPU cache.
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

  private:
    // Pixels there to edit, and no repaint from here on (it would undo the edits).
    void StopRepainting();

    int width_;
    int height_;
    Format format_ = Format::Rgba8;
    mutable std::vector<uint8_t> pixels_;  // empty while let go
    std::function<std::vector<uint8_t>()> repaint_;
    mutable bool released_ = false;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace sk
