#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/GameObject.hpp"

namespace sk {
class SpriteBillboards;
class Texture;
}  // namespace sk

namespace scenes {

// The supporter atlas's frames shrunk to the cards' texel size (box-filtered once, so each
// supporter is painted texel for texel), kSupporterFrames side by side.
struct CardFrames {
    static constexpr float kTexelsPerMetre = 12.f;  // along a card and up it
    int width = 0, height = 0;                      // of one frame, texels
    std::vector<sk::Color> texels;                  // frame after frame, rows bottom first

    const sk::Color& At(int frame, int x, int y) const {
        return texels[static_cast<size_t>((frame * height + y) * width + x)];
    }
};
std::shared_ptr<const CardFrames> MakeCardFrames(const sk::Texture& supporterAtlas);

// The far stand-in for one block of supporters between two aisles: an upright card along each
// row at its seat line, as tall as a supporter standing, with the row painted on it in front
// of what shows over their shoulders (the next rows up, their steps, the wall at the back).
// Opaque, so the software renderer shades each of its pixels once and keeps its early depth
// test, where the block's cut-out billboards are thousands of small quads mostly discarded.
// Painted from the billboards on the same object, and again whenever they change (the crowd
// dressed in the teams' colours). Card r is texel rows [r, r + 1) * cardTexels of the texture.
class CrowdCards : public sk::Behaviour {
  public:
    static constexpr int kCardTexels = 14;  // texel rows a card
    // m above the step: the tallest supporter jumping (1.06 m and 0.06 m) fits.
    static constexpr float kCardHeight = kCardTexels / CardFrames::kTexelsPerMetre;
    static constexpr int kRowsSeen = 3;  // a card shows its own row and the two behind

    // Where billboard i sits: its row, and how far along each card it shows on (metres from
    // the card's start; along[j] on the card of row - j).
    struct Seat {
        int row = 0;
        std::array<float, kRowsSeen> along{};
    };
    sk::Ref<sk::GameObject> billboards;  // the object holding the block's SpriteBillboards
    std::shared_ptr<const CardFrames> frames;
    std::shared_ptr<sk::Texture> texture;  // by MakeTexture: rows * kCardTexels tall
    std::vector<Seat> seats;               // parallel to the billboards' instances
    std::vector<float> rowHeights;         // m, each row's step
    bool mirrored = false;                 // the cards run right to left as the pitch sees them
    // Behind the supporters: the face of the next step up, the next step's seat, and what rises
    // behind the top row, as lit (the billboards are unlit, their light painted in).
    sk::Color riser, seat, backdrop;

    // The cards' texture, `width` texels wide (the longest card), painted when first drawn or
    // read: once billboards, frames and rowHeights are set.
    void MakeTexture(int width);
    // Paints the cards when the billboards have changed since they were last painted (the
    // first time included).
    void LateUpdate() override;
    // Has the cards painted from the billboards when they are next drawn or read.
    void Paint();

  private:
    // The cards of `crowd` into `bytes` (resized to the texture's).
    void PaintInto(const sk::SpriteBillboards& crowd, std::vector<uint8_t>& bytes) const;

    uint64_t painted_ = 0;  // the billboards' version last painted
};

}  // namespace scenes
