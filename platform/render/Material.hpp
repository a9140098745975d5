#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Texture.hpp"

namespace sk {

// Surface look shared by reference (std::shared_ptr<Material>): every renderer
// holding the same material changes with it, as the stadium's flag and pitch
// materials must. Colours are named properties; the lit shader reads
// "_BaseColor" (alias "_Color") and "_EmissionColor".
class Material {
  public:
    static constexpr std::string_view kBaseColor = "_BaseColor";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";

    explicit Material(std::string materialName = {}, Color baseColor = Color::White());

    std::string name;
    // Multiplied with the base colour; none samples as white.
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureScale{1.f, 1.f};  // texture repeats per UV unit
    Vector2 mainTextureOffset{0.f, 0.f};
    // Base colour and texture only, no light or shadow (sky, scoreboards, sprites).
    bool unlit = false;
    // Alpha-blended after the opaque pass, back to front, without depth writes.
    bool transparent = false;
    // Drawn from both sides (flags, nets); otherwise back faces are culled.
    bool doubleSided = false;
    // Pixels whose alpha is below this are discarded (cut-out leaves, net holes); 0 keeps all.
    // Cut-out and transparent surfaces cast no shadow (a net would shade like a sheet).
    float alphaCutoff = 0.f;
    // Above 0: the surface is a mesh of threads along the whole numbers of its uv (scaled by
    // mainTextureScale), each this fraction of a cell wide but never under a pixel; between
    // them alpha is 0 (with alphaCutoff, holes). A net drawn so stays sharp at every distance
    // and reads no texture: the software renderer's texture reads are most of a cut-out's cost.
    float threadWidth = 0.f;
    // Painted lines on the ground beneath (pitch markings, see MakePitchLines): each vertex
    // lies on the middle of its line, its normal the offset to the line's edge and its uv.x
    // the side. Drawn blended over the opaque ground and under its shadows, each line made a
    // pixel wider to fade its edges over, and never thinner than a pixel but as much fainter:
    // far lines stay unbroken and steady instead of shimmering, and cost only their pixels.
    bool paintedLines = false;
    // 0 matte (no highlight, the cheapest) .. 1 glossy highlight from the sun.
    float smoothness = 0.f;
    // A stack of upright cards one behind another up a slope (a crowd's rows painted on
    // cards), unlit. A vertex whose normal rises carries there, instead of a normal, the way to
    // the top edge of the card in front (object space): it slides up its card, and its v up the
    // texture, to where the camera sees that edge, so the software renderer rasterises the
    // stack's pixels about once instead of once a card. Height 0: not a stack.
    struct CardStack {
        float height = 0.f;     // m, of a card: no vertex slides further
        float vPerMetre = 0.f;  // texture v a metre up a card
        // m: the sliding vertices stand at least this far in from the stack's sides, so only a
        // card seen face on within that over its tread is cut (beyond, the one in front no
        // longer hides its ends).
        float sides = 0.f;
    };
    CardStack cardStack;

    void SetColor(std::string_view property, const Color& c);
    // White for a property never set (black for "_EmissionColor").
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;
    Color color() const { return GetColor(kBaseColor); }
    void SetColor(const Color& c) { SetColor(kBaseColor, c); }
    Color emission() const { return GetColor(kEmissionColor); }

    // Unique per material for the renderer's batching.
    uint64_t id() const { return id_; }

  private:
    std::vector<std::pair<std::string, Color>> colors_;
    uint64_t id_;
};

}  // namespace sk
