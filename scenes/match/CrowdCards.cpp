#include "scenes/match/CrowdCards.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteBillboards.hpp"
#include "platform/render/Texture.hpp"
#include "scenes/match/StadiumTextures.hpp"

namespace scenes {
namespace {

constexpr float kTexels = CardFrames::kTexelsPerMetre;

// A supporter of build 1: the billboard's size before the builder's spread.
constexpr float kFrameWidth = 0.5f * kSupporterFrameShare, kFrameHeight = 0.98f;  // m

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

}  // namespace

std::shared_ptr<const CardFrames> MakeCardFrames(const sk::Texture& supporterAtlas) {
    auto out = std::make_shared<CardFrames>();
    out->width = std::max(1, static_cast<int>(std::lround(kFrameWidth * kTexels)));
    out->height = std::max(1, static_cast<int>(std::lround(kFrameHeight * kTexels)));
    out->texels.resize(static_cast<size_t>(kSupporterFrames * out->width * out->height));
    const int atlasFrameW = supporterAtlas.width() / kSupporterFrames;
    const int atlasH = supporterAtlas.height();
    for (int f = 0; f < kSupporterFrames; ++f)
        for (int y = 0; y < out->height; ++y)
            for (int x = 0; x < out->width; ++x) {
                // Every atlas texel the card texel covers, weighted by its cover (alpha).
                const int x0 = x * atlasFrameW / out->width,
                          x1 = (x + 1) * atlasFrameW / out->width;
                const int y0 = y * atlasH / out->height, y1 = (y + 1) * atlasH / out->height;
                float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
                int n = 0;
                for (int ay = y0; ay < std::max(y1, y0 + 1); ++ay)
                    for (int ax = x0; ax < std::max(x1, x0 + 1); ++ax, ++n) {
                        const sk::Color c = supporterAtlas.GetPixel(f * atlasFrameW + ax, ay);
                        r += c.r * c.a;
                        g += c.g * c.a;
                        b += c.b * c.a;
                        a += c.a;
                    }
                out->texels[static_cast<size_t>((f * out->height + y) * out->width + x)] =
                    a > 0.f ? sk::Color{r / a, g / a, b / a, a / static_cast<float>(n)}
                            : sk::Color::Clear();
            }
    return out;
}

void CrowdCards::LateUpdate() {
    const auto* crowd = billboards ? billboards->GetComponent<sk::SpriteBillboards>() : nullptr;
    if (crowd && crowd->version() != painted_) Paint();
}

void CrowdCards::Paint() {
    const auto* crowd = billboards ? billboards->GetComponent<sk::SpriteBillboards>() : nullptr;
    if (!crowd || !texture || !frames || rowHeights.empty()) return;
    const int width = texture->width(), rows = static_cast<int>(rowHeights.size());
    std::vector<sk::Color> image(static_cast<size_t>(width * rows * kCardTexels));
    for (int r = 0; r < rows; ++r)
        for (int y = 0; y < kCardTexels; ++y) {
            const float up = (static_cast<float>(y) + 0.5f) / kTexels;
            const sk::Color& behind = r + 1 == rows                            ? backdrop
                                      : up < rowHeights[r + 1] - rowHeights[r] ? riser
                                                                               : seat;
            std::fill_n(image.begin() + (r * kCardTexels + y) * width, width, behind);
        }

    const auto& instances = crowd->instances();
    const size_t count = std::min(instances.size(), seats.size());
    // Back rows first on every card, so the nearer supporters cover them.
    for (int row = rows - 1; row >= 0; --row)
        for (size_t i = 0; i < count; ++i) {
            if (seats[i].row != row) continue;
            const sk::SpriteBillboards::Instance& s = instances[i];
            const float w = s.size.x * kTexels, h = s.size.y * kTexels;
            const int frame = std::clamp(s.frame, 0, kSupporterFrames - 1);
            for (int j = 0; j < kRowsSeen && row - j >= 0; ++j) {
                const int card = row - j;
                const float left = seats[i].along[j] * kTexels - w * 0.5f;
                const float bottom = (rowHeights[row] - rowHeights[card]) * kTexels;
                const int xa = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
                const int xb = std::min(width, static_cast<int>(std::ceil(left + w - 0.5f)));
                const int ya = std::max(0, static_cast<int>(std::ceil(bottom - 0.5f)));
                const int yb =
                    std::min(kCardTexels, static_cast<int>(std::ceil(bottom + h - 0.5f)));
                for (int y = ya; y < yb; ++y) {
                    const int fy =
                        std::clamp(static_cast<int>((y + 0.5f - bottom) / h * frames->height), 0,
                                   frames->height - 1);
                    for (int x = xa; x < xb; ++x) {
                        int fx = std::clamp(static_cast<int>((x + 0.5f - left) / w * frames->width),
                                            0, frames->width - 1);
                        if (mirrored) fx = frames->width - 1 - fx;
                        const sk::Color& c = frames->At(frame, fx, fy);
                        if (c.a <= 0.f) continue;
                        sk::Color& d =
                            image[static_cast<size_t>((card * kCardTexels + y) * width + x)];
                        d = {d.r + (c.r * s.color.r - d.r) * c.a,
                             d.g + (c.g * s.color.g - d.g) * c.a,
                             d.b + (c.b * s.color.b - d.b) * c.a, 1.f};
                    }
                }
            }
        }

    std::vector<uint8_t>& bytes = texture->MutablePixels();
    bytes.resize(image.size() * 4);
    for (size_t k = 0; k < image.size(); ++k) {
        bytes[k * 4] = Byte(image[k].r);
        bytes[k * 4 + 1] = Byte(image[k].g);
        bytes[k * 4 + 2] = Byte(image[k].b);
        bytes[k * 4 + 3] = 255;
    }
    painted_ = crowd->version();
}

}  // namespace scenes
