#include "platform/render/FlagPattern.hpp"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/ColorUtil.hpp"

namespace sk {
namespace {
struct KindInfo {
    std::string_view name;
    FlagPattern::Kind kind;
    size_t minColors, maxColors;
};
constexpr std::array<KindInfo, 8> kKinds = {{
    {"hstripes", FlagPattern::Kind::HStripes, 1, 16},
    {"vstripes", FlagPattern::Kind::VStripes, 1, 16},
    {"cross", FlagPattern::Kind::Cross, 2, 3},
    {"nordic", FlagPattern::Kind::Nordic, 2, 3},
    {"saltire", FlagPattern::Kind::Saltire, 2, 2},
    {"disc", FlagPattern::Kind::Disc, 2, 2},
    {"diagonal", FlagPattern::Kind::Diagonal, 2, 3},
    {"triangle", FlagPattern::Kind::Triangle, 2, 16},
}};

struct EmblemInfo {
    std::string_view name;
    FlagPattern::Emblem::Kind kind;
    size_t colors;
};
constexpr std::array<EmblemInfo, 3> kEmblems = {{
    {"crescent", FlagPattern::Emblem::Kind::Crescent, 1},
    {"crosses", FlagPattern::Emblem::Kind::Crosses, 1},
    {"shield", FlagPattern::Emblem::Kind::Shield, 3},
}};

std::optional<std::vector<Color>> ParseColors(const nlohmann::json& j) {
    if (!j.contains("colors") || !j["colors"].is_array()) return std::nullopt;
    std::vector<Color> out;
    for (const auto& c : j["colors"]) {
        if (!c.is_string()) return std::nullopt;
        auto color = ParseHexColor(c.get<std::string>());
        if (!color) return std::nullopt;
        out.push_back(*color);
    }
    return out;
}

std::optional<FlagPattern::Emblem> ParseEmblem(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) return std::nullopt;
    const std::string name = j["kind"].get<std::string>();
    for (const EmblemInfo& e : kEmblems) {
        if (e.name != name) continue;
        auto colors = ParseColors(j);
        if (!colors || colors->size() != e.colors) return std::nullopt;
        return FlagPattern::Emblem{e.kind, std::move(*colors)};
    }
    return std::nullopt;
}

// Whether (dx, dy) lies in a five-pointed star of outer radius r with one point toward -x
// (the hoist), in flag-height units.
bool InStar(float dx, float dy, float r) {
    constexpr float kPi = 3.14159265f;
    constexpr float kTip = 2.f * kPi / 5.f;  // between two points
    const float inner = r * 0.382f;          // a regular star's inner corners
    float a = std::atan2(dy, -dx);           // 0 toward the hoist
    a = std::fmod(std::fabs(a), kTip);
    if (a > kTip * 0.5f) a = kTip - a;
    const float px = std::hypot(dx, dy) * std::cos(a), py = std::hypot(dx, dy) * std::sin(a);
    // The edge from the point (r, 0) to the inner corner at half a tip; the centre is on its
    // left.
    const float ex = inner * std::cos(kTip * 0.5f) - r, ey = inner * std::sin(kTip * 0.5f);
    return ex * py - ey * (px - r) >= 0.f;
}

// The emblem's colour at (X, Y) in flag-height units (X from the hoist, Y from the top), or
// nothing where the pattern shows.
std::optional<Color> EmblemColor(const FlagPattern::Emblem& e, float X, float Y, float aspect) {
    const std::vector<Color>& c = e.colors;
    switch (e.kind) {
        case FlagPattern::Emblem::Kind::Crescent: {
            // An outer disc with an inner one cut from it toward the fly, the star beyond.
            const float ox = X - 0.5f, oy = Y - 0.5f, ix = X - 0.625f;
            const bool outer = ox * ox + oy * oy < 0.25f * 0.25f;
            const bool inner = ix * ix + oy * oy < 0.2f * 0.2f;
            if (outer && !inner) return c[0];
            if (InStar(X - 0.955f, oy, 0.125f)) return c[0];
            return std::nullopt;
        }
        case FlagPattern::Emblem::Kind::Crosses: {
            constexpr float kHalfSpan = 0.1f, kHalfArm = 0.035f;
            // Each in the middle of its quarter's free part, beside a centred cross.
            const float cx = X < aspect * 0.5f ? aspect * 0.23f : aspect * 0.77f;
            const float cy = Y < 0.5f ? 0.21f : 0.79f;
            const float dx = std::fabs(X - cx), dy = std::fabs(Y - cy);
            if ((dx < kHalfSpan && dy < kHalfArm) || (dy < kHalfSpan && dx < kHalfArm)) return c[0];
            return std::nullopt;
        }
        case FlagPattern::Emblem::Kind::Shield: {
            // A shield 0.44 wide and 0.56 tall, square above and rounded below, edged.
            constexpr float kCentre = 0.52f, kHalfWidth = 0.22f, kTop = 0.22f, kBottom = 0.78f;
            constexpr float kEdge = 0.025f, kShoulder = 0.5f;
            const float dx = X - kCentre;
            const auto inside = [&](float grow) {
                const float hw = kHalfWidth + grow, top = kTop - grow, bottom = kBottom + grow;
                if (std::fabs(dx) > hw || Y < top || Y > bottom) return false;
                if (Y < kShoulder) return true;
                const float u = dx / hw, v = (Y - kShoulder) / (bottom - kShoulder);
                return u * u + v * v < 1.f;
            };
            if (!inside(kEdge)) return std::nullopt;
            if (!inside(0.f)) return c[1];
            // Three hills along the bottom, the middle one highest.
            const float hill = std::fabs(dx) < 0.07f ? 0.62f : 0.68f;
            if (Y > hill) return c[2];
            const float ax = std::fabs(dx);
            const bool upright = ax < 0.025f && Y > kTop + 0.05f && Y < hill;
            const bool upperBar = ax < 0.08f && std::fabs(Y - 0.33f) < 0.022f;
            const bool lowerBar = ax < 0.12f && std::fabs(Y - 0.45f) < 0.026f;
            return upright || upperBar || lowerBar ? c[1] : c[0];
        }
    }
    return std::nullopt;
}

// Index of the band that t (0..1) falls in, bands sized by weights (equal if none).
size_t Band(float t, size_t count, const std::vector<float>& weights) {
    if (weights.size() != count) return std::min(static_cast<size_t>(t * count), count - 1);
    float total = 0.f;
    for (float w : weights) total += w;
    float edge = 0.f;
    for (size_t i = 0; i < count; ++i) {
        edge += weights[i] / total;
        if (t < edge) return i;
    }
    return count - 1;
}

// Field, then an optional border, then the cross itself, by distance from the arms.
Color CrossColor(const std::vector<Color>& c, float distance, float width) {
    if (c.size() == 3) {
        if (distance < width * 0.5f) return c[2];
        if (distance < width * 0.8f) return c[1];
        return c[0];
    }
    return distance < width * 0.5f ? c[1] : c[0];
}
}  // namespace

std::optional<FlagPattern> FlagPattern::Parse(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("kind") || !j["kind"].is_string()) return std::nullopt;
    const std::string kindName = j["kind"].get<std::string>();
    const KindInfo* info = nullptr;
    for (const KindInfo& k : kKinds)
        if (k.name == kindName) info = &k;
    if (!info) return std::nullopt;

    FlagPattern p;
    p.kind = info->kind;
    auto colors = ParseColors(j);
    if (!colors) return std::nullopt;
    p.colors = std::move(*colors);
    if (p.colors.size() < info->minColors || p.colors.size() > info->maxColors) return std::nullopt;
    if (j.contains("weights")) {
        if (!j["weights"].is_array()) return std::nullopt;
        for (const auto& w : j["weights"]) {
            if (!w.is_number() || w.get<float>() <= 0.f) return std::nullopt;
            p.weights.push_back(w.get<float>());
        }
    }
    if (j.contains("size")) {
        if (!j["size"].is_number() || j["size"].get<float>() <= 0.f) return std::nullopt;
        p.size = j["size"].get<float>();
    }
    if (j.contains("emblem")) {
        p.emblem = ParseEmblem(j["emblem"]);
        if (!p.emblem) return std::nullopt;
    }
    return p;
}

Color FlagPattern::ColorAt(float x, float y, float aspect) const {
    const std::vector<Color>& c = colors;
    if (c.empty()) return Color::White();
    // X and Y in flag-height units, so discs stay round on any aspect.
    const float X = x * aspect, Y = y;
    if (emblem)
        if (const std::optional<Color> e = EmblemColor(*emblem, X, Y, aspect)) return *e;
    switch (kind) {
        case Kind::HStripes:
            return c[Band(y, c.size(), weights)];
        case Kind::VStripes:
            return c[Band(x, c.size(), weights)];
        case Kind::Cross:
        case Kind::Nordic: {
            const float w = size.value_or(0.2f);
            const float armX = kind == Kind::Cross ? aspect * 0.5f : aspect * 0.375f;
            return CrossColor(c, std::min(std::fabs(Y - 0.5f), std::fabs(X - armX)), w);
        }
        case Kind::Saltire: {
            const float w = size.value_or(0.16f);
            const float len = std::sqrt(aspect * aspect + 1.f);
            const float d1 = std::fabs(X * 1.f - Y * aspect) / len;  // top hoist to bottom fly
            const float d2 =
                std::fabs(X * 1.f + Y * aspect - aspect) / len;  // bottom hoist to top fly
            return CrossColor(c, std::min(d1, d2), w);
        }
        case Kind::Disc: {
            const float r = size.value_or(0.3f);
            const float dx = X - aspect * 0.5f, dy = Y - 0.5f;
            return dx * dx + dy * dy < r * r ? c[1] : c[0];
        }
        case Kind::Diagonal: {
            // Signed distance from the line through the lower hoist (0, 1) and the
            // upper fly (aspect, 0); negative toward the upper hoist.
            const float len = std::sqrt(aspect * aspect + 1.f);
            const float d = (X + Y * aspect - aspect) / len;
            if (c.size() == 2) return d < 0.f ? c[0] : c[1];
            const float w = size.value_or(0.3f);
            if (std::fabs(d) < w * 0.5f) return c[1];
            return d < 0.f ? c[0] : c[2];
        }
        case Kind::Triangle: {
            const float depth = size.value_or(0.5f);
            if (x < depth * (1.f - std::fabs(2.f * y - 1.f))) return c[0];
            const std::vector<Color> bands(c.begin() + 1, c.end());
            return bands[Band(y, bands.size(), weights)];
        }
    }
    return c[0];
}

std::shared_ptr<Texture> FlagPattern::MakeTexture(int width, int height) const {
    auto tex = std::make_shared<Texture>(width, height);
    tex->wrap = Texture::Wrap::Clamp;
    const float aspect = static_cast<float>(width) / height;
    for (int py = 0; py < height; ++py)
        for (int pxX = 0; pxX < width; ++pxX) {
            Vector4 sum(0.f);
            for (int s = 0; s < 4; ++s) {
                const float fx = (pxX + 0.25f + 0.5f * (s & 1)) / width;
                // Row 0 of the texture is the bottom of the flag.
                const float fy = 1.f - (py + 0.25f + 0.5f * (s >> 1)) / height;
                const Color c = ColorAt(fx, fy, aspect);
                sum += Vector4(c.r, c.g, c.b, c.a) * 0.25f;
            }
            tex->SetPixel(pxX, py, {sum.r, sum.g, sum.b, 1.f});
        }
    return tex;
}

}  // namespace sk
