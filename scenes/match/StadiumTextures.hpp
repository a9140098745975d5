#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Color.hpp"
#include "platform/render/PitchLook.hpp"
#include "platform/render/ProceduralTextures.hpp"
#include "platform/render/Texture.hpp"

namespace scenes {

// Supporter silhouettes, one pose per atlas column (frame 0 arms down, 1 both
// arms up, 2 one arm up with a scarf, 3 clapping). Shirts are near white so
// the billboard tint gives the team colour; trousers and hair stay dark under
// any tint. Billboards are unlit, so the light is painted in.
inline constexpr int kSupporterFrames = 4;
// Each frame holds only the part of the figure's square-shouldered box its pose reaches (the
// middle of its width, from the feet up): what is cut away would be rasterised and discarded
// on every supporter. A supporter's billboard is its frame's share of the figure's width and
// height; the widest pose takes kSupporterFrameShare of the width.
inline constexpr float kSupporterFrameShare = 0.8125f;
sk::Vector2 SupporterFrameShare(int frame);
std::shared_ptr<sk::Texture> MakeSupporterAtlas();

// The advertising boards: kAdPanels lettered panels stacked as atlas rows,
// row 0 at the top (v from 1 down).
inline constexpr int kAdPanels = 4;
std::shared_ptr<sk::Texture> MakeAdBoardAtlas();

// One lettered panel: centred bold text on a background (the big screen).
std::shared_ptr<sk::Texture> MakeLetteredPanel(std::string_view text, const sk::Color& background,
                                               const sk::Color& ink, int width, int height);

// The three pitch looks: mowing pattern and grass shades of the playing
// surface, and the grass beyond the lines (plain, a little darker), as a look
// and as a tileable texture.
inline constexpr int kPitchLookCount = 3;
sk::PitchLook PitchLookFor(int look);
sk::PitchLook SurroundLookFor(int look);
std::shared_ptr<sk::Texture> MakeSurroundTexture(int look);

}  // namespace scenes
