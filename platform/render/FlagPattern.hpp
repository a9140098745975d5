#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/render/Texture.hpp"

namespace sk {

// A national flag as a small description, drawn into a texture in code.
// JSON form: {"kind": "hstripes", "colors": ["#ffffff", "#ff0000"]} with
// optional "weights" (relative band sizes) and "size" (see each kind).
//   hstripes  bands from top to bottom, colors in that order; weights per band
//   vstripes  bands from the hoist (left) to the fly; weights per band
//   cross     colors [field, cross] or [field, border, cross], centred;
//             size = arm width / flag height (0.2)
//   nordic    as cross, the upright arm at 3/8 of the width
//   saltire   colors [field, cross] on both diagonals; size as cross (0.16)
//   disc      colors [field, disc]; size = radius / flag height (0.3)
//   diagonal  colors [upper hoist, band, lower fly] (or two: the halves),
//             band from the lower hoist to the upper fly; size = band width / height (0.3)
//   triangle  colors [triangle, band 1, band 2, ...]: a triangle at the hoist over
//             horizontal bands; size = its depth / flag width (0.5)
// An optional "emblem" is drawn over the pattern, {"kind": ..., "colors": [...]}:
//   crescent  colors [emblem]: a crescent opening to the fly and a five-pointed star
//   crosses   colors [emblem]: a small cross in each quarter of the flag
//   shield    colors [field, cross and edge, hills]: a shield at the hoist side with a
//             double cross over three hills
struct FlagPattern {
    enum class Kind { HStripes, VStripes, Cross, Nordic, Saltire, Disc, Diagonal, Triangle };
    struct Emblem {
        enum class Kind { Crescent, Crosses, Shield };
        Kind kind = Kind::Crescent;
        std::vector<Color> colors;
    };

    Kind kind = Kind::HStripes;
    std::vector<Color> colors;
    std::vector<float> weights;
    std::optional<float> size;
    std::optional<Emblem> emblem;

    // Nothing for an unknown kind, a bad colour or too few colours for the kind (of the
    // pattern or of its emblem).
    static std::optional<FlagPattern> Parse(const nlohmann::json& j);

    // Colour at flag coordinates x (0 hoist .. 1 fly) and y (0 top .. 1 bottom).
    Color ColorAt(float x, float y, float aspect) const;
    // 2x2 supersampled so stripes and discs keep soft edges.
    std::shared_ptr<Texture> MakeTexture(int width = 96, int height = 64) const;
};

}  // namespace sk
