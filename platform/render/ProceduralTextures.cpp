#include "platform/render/ProceduralTextures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/ColorUtil.hpp"
#include "platform/render/ValueNoise.hpp"

namespace sk {
namespace {

Vector3 SphereDirection(float u, float v) {
    const float phi = u * glm::two_pi<float>(), theta = v * glm::pi<float>();
    const float s = std::sin(theta);
    return {s * std::cos(phi), -std::cos(theta), s * std::sin(phi)};
}

// The 12 pentagon centres (icosahedron vertices) and 20 hexagon centres
// (dodecahedron vertices) of a classic ball's panels.
struct BallPanels {
    std::vector<Vector3> pentagons, hexagons;
    BallPanels() {
        const float g = (1.f + std::sqrt(5.f)) * 0.5f;
        for (float a : {-1.f, 1.f})
            for (float b : {-g, g}) {
                pentagons.push_back(glm::normalize(Vector3(0.f, a, b)));
                pentagons.push_back(glm::normalize(Vector3(a, b, 0.f)));
                pentagons.push_back(glm::normalize(Vector3(b, 0.f, a)));
            }
        for (float a : {-1.f, 1.f})
            for (float b : {-1.f, 1.f})
                for (float c : {-1.f, 1.f}) hexagons.push_back(glm::normalize(Vector3(a, b, c)));
        for (float a : {-1.f, 1.f})
            for (float b : {-1.f, 1.f}) {
                hexagons.push_back(glm::normalize(Vector3(0.f, a / g, b * g)));
                hexagons.push_back(glm::normalize(Vector3(a / g, b * g, 0.f)));
                hexagons.push_back(glm::normalize(Vector3(b * g, 0.f, a / g)));
            }
    }
};

// Angular distance (radians) from d to the nearest panel centre of `set`,
// and the gap to the second nearest of all panels (small on a seam).
struct PanelHit {
    bool pentagon;
    float seam;
};
PanelHit NearestPanel(const BallPanels& p, const Vector3& d) {
    float best = -2.f, second = -2.f;
    bool pent = false;
    auto visit = [&](const std::vector<Vector3>& set, bool isPent) {
        for (const Vector3& c : set) {
            const float dot = glm::dot(c, d);
            if (dot > best) {
                second = best;
                best = dot;
                pent = isPent;
            } else if (dot > second) {
                second = dot;
            }
        }
    };
    visit(p.pentagons, true);
    visit(p.hexagons, false);
    return {pent,
            std::acos(std::clamp(second, -1.f, 1.f)) - std::acos(std::clamp(best, -1.f, 1.f))};
}
}  // namespace

std::shared_ptr<Texture> MakeBallTexture(int design, int size) {
    static const BallPanels panels;
    const int w = size * 2, h = size;
    auto tex = std::make_shared<Texture>(w, h);
    tex->name = "ball";
    std::vector<uint8_t>& px = tex->MutablePixels();
    const Color white{0.96f, 0.96f, 0.95f, 1.f};
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const Vector3 d = SphereDirection((i + 0.5f) / w, (j + 0.5f) / h);
            const PanelHit hit = NearestPanel(panels, d);
            const bool seam = hit.seam < 0.025f;
            Color c = white;
            switch (design) {
                case 0:
                    c = hit.pentagon ? Color{0.08f, 0.08f, 0.1f, 1.f} : white;
                    break;
                case 1: {
                    const float phi = std::atan2(d.z, d.x);
                    const float swirl = std::sin(3.f * phi + 4.f * d.y);
                    c = swirl > 0.55f    ? Color{0.85f, 0.12f, 0.15f, 1.f}
                        : swirl < -0.55f ? Color{0.1f, 0.25f, 0.75f, 1.f}
                                         : white;
                    break;
                }
                case 2:
                    c = hit.pentagon ? Color{0.9f, 0.72f, 0.2f, 1.f} : white;
                    break;
                default:
                    c = hit.pentagon ? Color{0.15f, 0.15f, 0.5f, 1.f}
                                     : Color{1.f, 0.55f, 0.1f, 1.f};
                    break;
            }
            if (seam) c = {c.r * 0.45f, c.g * 0.45f, c.b * 0.45f, 1.f};
            const auto bytes = ColorToBytes(c);
            std::copy(bytes.begin(), bytes.end(), &px[(static_cast<size_t>(j) * w + i) * 4]);
        }
    return tex;
}

std::shared_ptr<Texture> MakeNoiseTexture(int size, int cells, const Color& a, const Color& b,
                                          uint32_t seed) {
    size = std::max(size, 1);
    cells = std::max(cells, 1);
    auto tex = std::make_shared<Texture>(size, size);
    tex->name = "noise";
    std::vector<uint8_t>& px = tex->MutablePixels();
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            // Three octaves, each wrapping on the texture's edge.
            float n = 0.f, weight = 0.5f, total = 0.f;
            for (int o = 0; o < 3; ++o) {
                const int c = cells << o;
                n += weight * ValueNoise((i + 0.5f) * c / size, (j + 0.5f) * c / size, c, seed + o);
                total += weight;
                weight *= 0.5f;
            }
            const auto bytes = ColorToBytes(LerpColor(a, b, n / total));
            std::copy(bytes.begin(), bytes.end(), &px[(static_cast<size_t>(j) * size + i) * 4]);
        }
    return tex;
}

}  // namespace sk
