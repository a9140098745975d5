/*
 * Flattens a crowd of billboards into painted cards, one for each row of seats, stacked in a
 * single texture. MakeCardFrames first shrinks the supporter atlas to the cards' resolution.
 * MakeTexture then creates the texture with a function that calls PaintInto when the pixels are
 * needed, and PaintInto draws the background and the supporters from the billboards' current
 * instances. LateUpdate watches the billboards' version and, through Paint, asks for a repaint
 * when it changes. The billboards, frames and row heights must be set before the pixels are asked
 * for, or the function returns no bytes.
 */
#include "scenes/match/CrowdCards.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteBillboards.hpp"
#include "platform/render/Texture.hpp"
#include "scenes/match/StadiumTextures.hpp"

namespace scenes {
namespace {

constexpr float kTexels = CardFrames::kTexelsPerMetre;

// The widest pose of build 1, the billboard before the builder's spread: the frames' size in
// texels (a narrower pose spreads its frame over as many).
constexpr float kFrameWidth = 0.5f * kSupporterFrameShare, kFrameHeight = 0.98f;  // m

// Clamps before scaling, so out-of-range colours cannot wrap, and the added half rounds to
// nearest: 0.5 becomes 128.
uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

}  // namespace

// Averages blocks of atlas texels down to card size. The frames are stored one after another, each
// row by row.
std::shared_ptr<const CardFrames> MakeCardFrames(const sk::Texture& supporterAtlas) {
    auto out = std::make_shared<CardFrames>();
    out->width = std::max(1, static_cast<int>(std::lround(kFrameWidth * kTexels)));
    out->height = std::max(1, static_cast<int>(std::lround(kFrameHeight * kTexels)));
    out->texels.resize(static_cast<size_t>(kSupporterFrames * out->width * out->height));
    // The atlas holds its frames side by side, so a frame is an equal share of the width and the
    // full height.
    const int atlasFrameW = supporterAtlas.width() / kSupporterFrames;
    const int atlasH = supporterAtlas.height();
    for (int f = 0; f < kSupporterFrames; ++f)
        for (int y = 0; y < out->height; ++y)
            for (int x = 0; x < out->width; ++x) {
                // Every atlas texel the card texel covers, weighted by its cover (alpha).
                const int x0 = x * atlasFrameW / out->width,
                          x1 = (x + 1) * atlasFrameW / out->width;
                // With 64 atlas texels across 10 card texels, card texel 3 covers 19 to 24. If the
                // atlas is the coarser one the range can be empty, and the max in the loops still
                // reads one texel.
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
                // Colour is divided by the summed alpha, so clear texels do not darken the
                // outline, while alpha is divided by the texel count. One opaque red texel among
                // three clear ones gives pure red at alpha 0.25.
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

// Needs rowHeights filled in first, as it sets the texture's height. Their number must not change
// afterwards, because PaintInto sizes its bytes from it.
void CrowdCards::MakeTexture(int width) {
    // Painted when first drawn or read, not now: the whole stands' cards are two million
    // texels, most of them in no view (or not before the crowd is dressed again). Nothing else
    // edits them: once uploaded the driver's copy is the only one kept, and another GL context
    // gets them painted again from the billboards as they then stand.
    texture = sk::Texture::PaintedOnUse(
        width, static_cast<int>(rowHeights.size()) * kCardTexels,
        [self = sk::Ref<CrowdCards>(this)] {
            // Runs at some later time, so it looks everything up again instead of trusting what
            // was there when the texture was made.
            std::vector<uint8_t> bytes;
            const sk::GameObject* holder = self ? self->billboards.get() : nullptr;
            const auto* crowd = holder ? holder->GetComponent<sk::SpriteBillboards>() : nullptr;
            if (crowd && self->frames && !self->rowHeights.empty()) self->PaintInto(*crowd, bytes);
            return bytes;
        });
    texture->name = "crowd cards";
    texture->wrap = sk::Texture::Wrap::Clamp;
    texture->anisotropic = false;
    texture->trilinear = false;
    texture->rgb565InDriver = true;  // opaque, seen from afar: 10 MB down to 5
}

void CrowdCards::Paint() {
    const auto* crowd = billboards ? billboards->GetComponent<sk::SpriteBillboards>() : nullptr;
    if (!crowd || !texture) return;
    // Recorded only once there is a texture to repaint; until then the versions still differ and
    // LateUpdate tries again.
    painted_ = crowd->version();
    texture->RepaintLater();
}

void CrowdCards::PaintInto(const sk::SpriteBillboards& crowd, std::vector<uint8_t>& bytes) const {
    const int width = texture->width(), rows = static_cast<int>(rowHeights.size());
    bytes.resize(static_cast<size_t>(width * rows * kCardTexels) * 4);
    for (int r = 0; r < rows; ++r)
        for (int y = 0; y < kCardTexels; ++y) {
            const float up = (static_cast<float>(y) + 0.5f) / kTexels;
            // The last row is tested first because it has no row behind it to read a height from.
            // On other cards, texels below the next row's height show the riser and those above it
            // the seats.
            const sk::Color& c = r + 1 == rows                            ? backdrop
                                 : up < rowHeights[r + 1] - rowHeights[r] ? riser
                                                                          : seat;
            const uint8_t texel[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
            uint8_t* line = bytes.data() + static_cast<size_t>((r * kCardTexels + y) * width) * 4;
            for (int x = 0; x < width; ++x) std::copy_n(texel, 4, line + x * 4);
        }

    const auto& instances = crowd.instances();
    // Instance i sits in seat i; whatever is left over in the longer list is ignored.
    const size_t count = std::min(instances.size(), seats.size());
    std::vector<int> columns;  // frame column of each texel column a supporter covers
    // Back rows first on every card, so the nearer supporters cover them.
    for (int row = rows - 1; row >= 0; --row)
        for (size_t i = 0; i < count; ++i) {
            if (seats[i].row != row) continue;
            const sk::SpriteBillboards::Instance& s = instances[i];
            const float w = s.size.x * kTexels, h = s.size.y * kTexels;
            const int frame = std::clamp(s.frame, 0, kSupporterFrames - 1);
            const float tint[3] = {s.color.r, s.color.g, s.color.b};
            // A supporter appears on the card of their own row and on those of the rows in front,
            // raised by the difference in height, with a separate sideways position for each card.
            for (int j = 0; j < kRowsSeen && row - j >= 0; ++j) {
                const int card = row - j;
                const float left = seats[i].along[j] * kTexels - w * 0.5f;
                const float bottom = (rowHeights[row] - rowHeights[card]) * kTexels;
                // Takes the texels whose centres lie inside the figure: left 2.3 and width 3 give
                // texels 2 to 4. Clipping to the card keeps a figure from spilling into its
                // neighbours in the stack.
                const int xa = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
                const int xb = std::min(width, static_cast<int>(std::ceil(left + w - 0.5f)));
                const int ya = std::max(0, static_cast<int>(std::ceil(bottom - 0.5f)));
                const int yb =
                    std::min(kCardTexels, static_cast<int>(std::ceil(bottom + h - 0.5f)));
                columns.clear();
                for (int x = xa; x < xb; ++x) {
                    // Measured from the unclipped left edge, so a figure cut by the card's side
                    // loses that part instead of being squeezed.
                    const int fx =
                        std::clamp(static_cast<int>((x + 0.5f - left) / w * frames->width), 0,
                                   frames->width - 1);
                    columns.push_back(mirrored ? frames->width - 1 - fx : fx);
                }
                for (int y = ya; y < yb; ++y) {
                    const int fy =
                        std::clamp(static_cast<int>((y + 0.5f - bottom) / h * frames->height), 0,
                                   frames->height - 1);
                    uint8_t* line =
                        bytes.data() + static_cast<size_t>((card * kCardTexels + y) * width) * 4;
                    for (int x = xa; x < xb; ++x) {
                        const sk::Color& c = frames->At(frame, columns[x - xa], fy);
                        if (c.a <= 0.f) continue;
                        uint8_t* d = line + x * 4;
                        const float src[3] = {c.r * tint[0], c.g * tint[1], c.b * tint[2]};
                        // Blends towards the tinted colour by alpha: 100 under 200 at alpha 0.25
                        // gives 125. The cap handles tints above 1, and the fourth byte is left at
                        // 255 so the card stays opaque.
                        for (int k = 0; k < 3; ++k)
                            d[k] = static_cast<uint8_t>(
                                std::min(255.f, d[k] + (src[k] * 255.f - d[k]) * c.a + 0.5f));
                    }
                }
            }
        }
}

}  // namespace scenes
