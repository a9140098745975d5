#include "platform/render/Texture.hpp"

#include <algorithm>

#include "platform/render/ColorUtil.hpp"
#include "platform/render/ResourceId.hpp"

namespace sk {
Texture::Texture(int width, int height, Color fill)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_ * 4),
      id_(NextResourceId()) {
    Fill(fill);
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(std::move(rgba)),
      id_(NextResourceId()) {
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 255);
}

std::shared_ptr<Texture> Texture::Alpha(int width, int height, std::vector<uint8_t> alpha) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->width_ = std::max(width, 1);
    texture->height_ = std::max(height, 1);
    texture->format_ = Format::Alpha8;
    texture->pixels_ = std::move(alpha);
    texture->pixels_.resize(static_cast<size_t>(texture->width_) * texture->height_, 255);
    return texture;
}

std::shared_ptr<Texture> Texture::PaintedOnUse(int width, int height,
                                               std::function<std::vector<uint8_t>()> paint) {
    auto texture = std::make_shared<Texture>(1, 1);
    texture->width_ = std::max(width, 1);
    texture->height_ = std::max(height, 1);
    texture->repaint_ = std::move(paint);
    texture->ReleasePixels();
    return texture;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (released_) {
        pixels_ = repaint_();
        pixels_.resize(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 255);
        released_ = false;
    }
    return pixels_;
}

void Texture::SetRepaint(std::function<std::vector<uint8_t>()> paint) {
    pixels();
    repaint_ = std::move(paint);
}

void Texture::ReleasePixels() const {
    if (!repaint_ || released_) return;
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
}

void Texture::RepaintLater() {
    if (!repaint_) return;
    ReleasePixels();
    ++version_;
}

void Texture::StopRepainting() {
    pixels();
    repaint_ = nullptr;
}

Color Texture::GetPixel(int x, int y) const {
    pixels();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t at = static_cast<size_t>(y) * width_ + x;
    if (format_ == Format::Alpha8) return ColorFromBytes(255, 255, 255, pixels_[at]);
    const uint8_t* p = &pixels_[at * 4];
    return ColorFromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, const Color& c) {
    StopRepainting();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const auto bytes = ColorToBytes(c);
    const size_t at = static_cast<size_t>(y) * width_ + x;
    if (format_ == Format::Alpha8)
        pixels_[at] = bytes[3];
    else
        std::copy(bytes.begin(), bytes.end(), &pixels_[at * 4]);
    ++version_;
}

void Texture::Fill(const Color& c) {
    StopRepainting();
    const auto bytes = ColorToBytes(c);
    if (format_ == Format::Alpha8)
        std::fill(pixels_.begin(), pixels_.end(), bytes[3]);
    else
        for (size_t i = 0; i < pixels_.size(); i += 4)
            std::copy(bytes.begin(), bytes.end(), &pixels_[i]);
    ++version_;
}

Color Texture::Sample(float u, float v) const {
    return GetPixel(static_cast<int>(std::floor(u * width_)),
                    static_cast<int>(std::floor(v * height_)));
}

std::vector<uint8_t>& Texture::MutablePixels() {
    StopRepainting();
    ++version_;
    return pixels_;
}

}  // namespace sk
