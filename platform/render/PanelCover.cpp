#include "platform/render/PanelCover.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Math.hpp"
#include "platform/render/PositionArray.hpp"
#include "platform/render/ShaderProgram.hpp"

namespace sk {
namespace {
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // pixels
uniform vec2 uScreen;
void main() { gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, -1.0, 1.0); }
)";
constexpr const char* kPaintFragment = R"(#version 330 core
uniform sampler2D uKept;
uniform ivec2 uOrigin;  // pixel of the texture's first texel
out vec4 fragColor;
void main() { fragColor = texelFetch(uKept, ivec2(gl_FragCoord.xy) - uOrigin, 0); }
)";
// The same with the UI's layer over it: what the layer's own blended pass would give.
constexpr const char* kPaintOverFragment = R"(#version 330 core
uniform sampler2D uKept;
uniform sampler2D uOver;  // premultiplied colour, one texel a pixel
uniform ivec2 uOrigin;
out vec4 fragColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 over = texelFetch(uOver, p, 0);
    fragColor = vec4(over.rgb + texelFetch(uKept, p - uOrigin, 0).rgb * (1.0 - over.a), 1.0);
}
)";

// Outside for bands of rows: in each band between the areas' edges, the runs of columns no
// area covers; a run with the same columns as a rectangle ending where the band starts
// extends it.
std::vector<PanelCover::Area> OutsideByRows(const std::vector<PanelCover::Area>& areas, int width,
                                            int height) {
    std::vector<int> edges{0, height};
    for (const PanelCover::Area& a : areas) edges.insert(edges.end(), {a.y0, a.y1});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<PanelCover::Area> out;
    std::vector<std::pair<int, int>> covered;
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const int y0 = std::max(edges[e], 0), y1 = std::min(edges[e + 1], height);
        if (y1 <= y0) continue;
        covered.clear();
        for (const PanelCover::Area& a : areas)
            if (a.y0 < y1 && a.y1 > y0) covered.emplace_back(a.x0, a.x1);
        std::sort(covered.begin(), covered.end());
        const auto run = [&](int from, int to) {
            from = std::max(from, 0);
            to = std::min(to, width);
            if (to <= from) return;
            for (PanelCover::Area& r : out)
                if (r.y1 == y0 && r.x0 == from && r.x1 == to) {
                    r.y1 = y1;
                    return;
                }
            out.push_back({from, y0, to, y1});
        };
        int x = 0;
        for (const auto& [from, to] : covered) {
            run(x, from);
            x = std::max(x, to);
        }
        run(x, width);
    }
    return out;
}

PanelCover::Area Transposed(const PanelCover::Area& a) {
    return {a.y0, a.x0, a.y1, a.x1};
}

}  // namespace

PanelCover::PanelCover() = default;

PanelCover::~PanelCover() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

std::vector<PanelCover::Area> PanelCover::Without(const std::vector<Area>& areas,
                                                  const Area& band) {
    std::vector<Area> out;
    for (const Area& a : areas) {
        if (band.empty() || band.y1 <= a.y0 || band.y0 >= a.y1 || band.x1 <= a.x0 ||
            band.x0 >= a.x1) {
            out.push_back(a);
            continue;
        }
        // The band spans the areas' width, so only rows below and above it remain.
        const Area below{a.x0, a.y0, a.x1, std::min(a.y1, band.y0)};
        const Area above{a.x0, std::max(a.y0, band.y1), a.x1, a.y1};
        if (!below.empty()) out.push_back(below);
        if (!above.empty()) out.push_back(above);
    }
    return out;
}

std::vector<PanelCover::Area> PanelCover::Outside(const std::vector<Area>& areas, int width,
                                                  int height) {
    std::vector<Area> byRows = OutsideByRows(areas, width, height);
    std::vector<Area> turned;
    for (const Area& a : areas) turned.push_back(Transposed(a));
    std::vector<Area> byColumns = OutsideByRows(turned, height, width);
    if (byColumns.size() >= byRows.size()) return byRows;
    for (Area& a : byColumns) a = Transposed(a);
    return byColumns;
}

PanelCover::Area PanelCover::ScreenBox(const Matrix4& modelViewProj, const Bounds& box) const {
    const Area whole{0, 0, width_, height_};
    Vector2 lo(1e30f), hi(-1e30f);
    for (int k = 0; k < 8; ++k) {
        const Vector3 corner(k & 1 ? box.max.x : box.min.x, k & 2 ? box.max.y : box.min.y,
                             k & 4 ? box.max.z : box.min.z);
        const Vector4 clip = modelViewProj * Vector4(corner, 1.f);
        if (clip.w <= 1e-4f) return whole;  // reaches behind the eye
        const Vector2 ndc = Vector2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    const Vector2 size(static_cast<float>(width_), static_cast<float>(height_));
    lo = glm::clamp((lo * 0.5f + 0.5f) * size - 1.f, Vector2(0.f), size);
    hi = glm::clamp((hi * 0.5f + 0.5f) * size + 1.f, Vector2(0.f), size);
    return {static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
            static_cast<int>(std::ceil(hi.x)), static_cast<int>(std::ceil(hi.y))};
}

PanelCover::Area PanelCover::ScreenBox(const Matrix4& viewProj, const Vector3& center,
                                       float radius) const {
    return ScreenBox(viewProj, Bounds{center - Vector3(radius), center + Vector3(radius)});
}

bool PanelCover::Hides(const Area& box) const {
    // Against the open rectangles rather than each masked area: a box across the seam of two
    // touching areas is hidden as well.
    return !masked_.empty() &&
           std::none_of(open_.begin(), open_.end(), [&](const Area& a) { return a.Overlaps(box); });
}

bool PanelCover::Hides(const Matrix4& viewProj, const Vector3& center, float radius) const {
    return !masked_.empty() && Hides(ScreenBox(viewProj, center, radius));
}

void PanelCover::Begin(std::vector<Area> areas, int width, int height) {
    std::erase_if(areas, [](const Area& a) { return a.empty(); });
    if (areas != areas_ || width != width_ || height != height_) {
        areas_ = std::move(areas);
        width_ = width;
        height_ = height;
        stillFrames_ = 0;
        kept_ = false;
    } else {
        ++stillFrames_;
    }
    masked_.clear();
    open_ = {{0, 0, width_, height_}};
    copy_ = {};
    drawn_ = false;
    if (areas_.empty()) {
        // No panel up: the kept pixels go (a panel's box of the view is megabytes).
        if (texture_) glDeleteTextures(1, &texture_);
        texture_ = 0;
        textureWidth_ = textureHeight_ = 0;
        return;
    }
    bounds_ = areas_.front();
    for (const Area& a : areas_)
        bounds_ = {std::min(bounds_.x0, a.x0), std::min(bounds_.y0, a.y0),
                   std::max(bounds_.x1, a.x1), std::max(bounds_.y1, a.y1)};
    if (!kept_) {
        // Keep the whole box once the areas stand still; draw everything until then.
        if (stillFrames_ >= 1) copy_ = bounds_;
        return;
    }
    slice_ = (slice_ + 1) % kSlices;
    const int rows = bounds_.y1 - bounds_.y0;
    copy_ = {bounds_.x0, bounds_.y0 + rows * slice_ / kSlices, bounds_.x1,
             bounds_.y0 + rows * (slice_ + 1) / kSlices};
    masked_ = Without(areas_, copy_);
    open_ = Outside(masked_, width_, height_);
}

void PanelCover::EnsureResources() {
    if (paint_) return;
    paint_ = std::make_unique<ShaderProgram>("panel cover paint", kVertex, kPaintFragment);
    MakePositionArray(2, vao_, vbo_);
    glBindVertexArray(0);
}

void PanelCover::DrawAreas(const std::vector<Area>& areas) {
    corners_.clear();
    for (const Area& a : areas) {
        const float x0 = static_cast<float>(a.x0), y0 = static_cast<float>(a.y0);
        const float x1 = static_cast<float>(a.x1), y1 = static_cast<float>(a.y1);
        corners_.insert(corners_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(float)),
                 corners_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size() / 2));
    glBindVertexArray(0);
}

const std::vector<PanelCover::Area>& PanelCover::Open() {
    drawn_ = true;
    return open_;
}

void PanelCover::Finish(GLuint over) {
    if (!drawn_) {
        // No 3D view this frame: what was kept may not be what the next one shows.
        kept_ = false;
        return;
    }
    drawn_ = false;
    if (copy_.empty() && masked_.empty()) return;
    EnsureResources();
    glActiveTexture(GL_TEXTURE0);
    const int w = bounds_.x1 - bounds_.x0, h = bounds_.y1 - bounds_.y0;
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (w != textureWidth_ || h != textureHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        textureWidth_ = w;
        textureHeight_ = h;
        kept_ = false;
    }
    if (!copy_.empty()) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, copy_.x0 - bounds_.x0, copy_.y0 - bounds_.y0,
                            copy_.x0, copy_.y0, copy_.x1 - copy_.x0, copy_.y1 - copy_.y0);
        if (copy_ == bounds_) kept_ = true;
    }
    if (!masked_.empty()) {
        const GLboolean cull = glIsEnabled(GL_CULL_FACE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        if (over && !paintOver_)
            paintOver_ = std::make_unique<ShaderProgram>("panel cover paint over", kVertex,
                                                         kPaintOverFragment);
        ShaderProgram& paint = over ? *paintOver_ : *paint_;
        paint.Use();
        paint.Set("uScreen", Vector2(static_cast<float>(width_), static_cast<float>(height_)));
        paint.Set("uKept", 0);
        glUniform2i(paint.Location("uOrigin"), bounds_.x0, bounds_.y0);
        if (over) {
            paint.Set("uOver", 1);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, over);
            glActiveTexture(GL_TEXTURE0);
        }
        DrawAreas(masked_);
        if (over) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, 0);
            glActiveTexture(GL_TEXTURE0);
        }
        glEnable(GL_DEPTH_TEST);
        if (cull) glEnable(GL_CULL_FACE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace sk
