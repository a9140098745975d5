#include "platform/render/ProceduralTextures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/render/ColorUtil.hpp"

namespace sk {
namespace {
constexpr float kPitchWidth = 68.f;    // metres
constexpr float kPitchLength = 105.f;  // metres

// A small integer hash to a value in 0..1.
float Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Value noise on a grid of `cells` that wraps, at (x, y) in cells.
float ValueNoise(float x, float y, int cells, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // A power of two wraps by a mask: the same cells as the remainder, without two divisions
    // per corner (most of a large pitch texture's time).
    const bool pow2 = (cells & (cells - 1)) == 0;
    auto wrap = [&](int i) {
        return static_cast<uint32_t>(pow2 ? i & (cells - 1) : ((i % cells) + cells) % cells);
    };
    auto at = [&](int i, int j) { return Hash(wrap(i), wrap(j), seed); };
    const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
    const float top = Lerp(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return Lerp(top, bottom, sy);
}

// Line coverage (0..1) per pixel, painted shape by shape over only the
// pixels near each one, so the markings cost little at any resolution.
class MarkingPainter {
  public:
    MarkingPainter(int w, int h, float pixelsPerMetre, float lineMetres)
        : w_(w),
          h_(h),
          ppm_(pixelsPerMetre),
          half_(lineMetres * 0.5f),
          cover_(static_cast<size_t>(w) * h, 0.f) {}

    void Segment(float ax, float az, float bx, float bz) {
        Paint(std::min(ax, bx), std::min(az, bz), std::max(ax, bx), std::max(az, bz),
              [&](float x, float z) {
                  const float vx = bx - ax, vz = bz - az;
                  const float t =
                      std::clamp(((x - ax) * vx + (z - az) * vz) / (vx * vx + vz * vz), 0.f, 1.f);
                  return std::hypot(x - (ax + vx * t), z - (az + vz * t)) - half_;
              });
    }
    // A circle of `radius` round (cx, cz), only where keep(x, z) holds.
    template <class Keep>
    void Circle(float cx, float cz, float radius, Keep keep) {
        Paint(cx - radius, cz - radius, cx + radius, cz + radius, [&](float x, float z) {
            if (!keep(x, z)) return 1e9f;
            return std::fabs(std::hypot(x - cx, z - cz) - radius) - half_;
        });
    }
    void Spot(float cx, float cz, float radius) {
        Paint(cx - radius, cz - radius, cx + radius, cz + radius,
              [&](float x, float z) { return std::hypot(x - cx, z - cz) - radius; });
    }
    float At(int i, int j) const { return cover_[static_cast<size_t>(j) * w_ + i]; }

  private:
    // `distance(x, z)`: metres outside the shape's edge (negative inside).
    template <class Distance>
    void Paint(float x0, float z0, float x1, float z1, Distance distance) {
        const float pad = half_ + 2.f / ppm_;
        const int i0 = std::max(0, static_cast<int>((x0 - pad) * ppm_));
        const int i1 = std::min(w_ - 1, static_cast<int>((x1 + pad) * ppm_));
        const int j0 = std::max(0, static_cast<int>((z0 - pad) * ppm_));
        const int j1 = std::min(h_ - 1, static_cast<int>((z1 + pad) * ppm_));
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const float d = distance((i + 0.5f) / ppm_, (j + 0.5f) / ppm_);
                float& c = cover_[static_cast<size_t>(j) * w_ + i];
                c = std::max(c, Clamp01(0.5f - d * ppm_));
            }
    }

    int w_, h_;
    float ppm_, half_;
    std::vector<float> cover_;
};

// The markings of a full pitch, the same at both ends.
void PaintMarkings(MarkingPainter& p) {
    const float cx = kPitchWidth * 0.5f, mid = kPitchLength * 0.5f;
    p.Segment(0.f, 0.f, 0.f, kPitchLength);
    p.Segment(kPitchWidth, 0.f, kPitchWidth, kPitchLength);
    p.Segment(0.f, 0.f, kPitchWidth, 0.f);
    p.Segment(0.f, kPitchLength, kPitchWidth, kPitchLength);
    p.Segment(0.f, mid, kPitchWidth, mid);
    p.Circle(cx, mid, 9.15f, [](float, float) { return true; });
    p.Spot(cx, mid, 0.15f);
    for (const float dir : {1.f, -1.f}) {
        const float line = dir > 0.f ? 0.f : kPitchLength;
        for (const auto& [halfWidth, depth] : {std::pair{20.16f, 16.5f}, std::pair{9.16f, 5.5f}}) {
            const float end = line + dir * depth;
            p.Segment(cx - halfWidth, line, cx - halfWidth, end);
            p.Segment(cx + halfWidth, line, cx + halfWidth, end);
            p.Segment(cx - halfWidth, end, cx + halfWidth, end);
        }
        const float spot = line + dir * 11.f;
        p.Spot(cx, spot, 0.11f);
        // The arc: the part of the 9.15 m circle round the spot outside the area.
        const float areaEdge = line + dir * 16.5f;
        p.Circle(cx, spot, 9.15f, [&](float, float z) { return (z - areaEdge) * dir > 0.f; });
    }
}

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

struct PitchPainting::Layout {
    PitchLook look;
    int w, h;
    MarkingPainter markings;
    std::shared_ptr<Texture> texture;
};

PitchPainting::PitchPainting(const PitchLook& look) {
    const int w = std::max(16, static_cast<int>(kPitchWidth * look.pixelsPerMetre));
    const int h = std::max(16, static_cast<int>(kPitchLength * look.pixelsPerMetre));
    layout_.reset(new Layout{look, w, h, MarkingPainter(w, h, look.pixelsPerMetre, look.lineMetres),
                             std::make_shared<Texture>(w, h)});
    layout_->texture->name = "pitch";
    layout_->texture->wrap = Texture::Wrap::Clamp;
    PaintMarkings(layout_->markings);
}

PitchPainting::~PitchPainting() = default;

int PitchPainting::rows() const {
    return layout_->h;
}

std::shared_ptr<Texture> PitchPainting::texture() const {
    return layout_->texture;
}

void PitchPainting::PaintRows(int from, int to) {
    const PitchLook& look = layout_->look;
    const int w = layout_->w;
    uint8_t* px = layout_->texture->MutablePixels().data();
    const float band = std::max(look.bandMetres, 0.5f);
    const float pixel = 1.f / look.pixelsPerMetre;
    for (int j = std::max(from, 0); j < std::min(to, layout_->h); ++j)
        for (int i = 0; i < w; ++i) {
            const float x = (i + 0.5f) * pixel, z = (j + 0.5f) * pixel;
            bool lightBand = false;
            switch (look.mowing) {
                case PitchLook::Mowing::Stripes:
                    lightBand = static_cast<int>(z / band) % 2 == 0;
                    break;
                case PitchLook::Mowing::Checks:
                    lightBand = (static_cast<int>(z / band) + static_cast<int>(x / band)) % 2 == 0;
                    break;
                case PitchLook::Mowing::Rings:
                    lightBand =
                        static_cast<int>(
                            std::hypot(x - kPitchWidth * 0.5f, z - kPitchLength * 0.5f) / band) %
                            2 ==
                        0;
                    break;
            }
            Color c = lightBand ? look.light : look.dark;
            const float grain = 0.92f + 0.16f * ValueNoise(x * 3.f, z * 3.f, 1 << 20, look.seed);
            c = {c.r * grain, c.g * grain, c.b * grain, 1.f};
            c = LerpColor(c, look.line, layout_->markings.At(i, j));
            const auto bytes = ColorToBytes(c);
            std::copy(bytes.begin(), bytes.end(), &px[(static_cast<size_t>(j) * w + i) * 4]);
        }
}

std::shared_ptr<Texture> MakePitchTexture(const PitchLook& look) {
    PitchPainting painting(look);
    const int h = painting.rows();
    // Rows are independent: shared out among a few threads, as the first frame of a stadium
    // scene waits for the texture (a tenth of a second on one thread).
    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back([&painting, from = h * t / threads, to = h * (t + 1) / threads] {
            painting.PaintRows(from, to);
        });
    painting.PaintRows(0, h / threads);
    for (std::thread& helper : helpers) helper.join();
    return painting.texture();
}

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
