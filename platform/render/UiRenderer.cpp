#include "platform/render/UiRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/core/World.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/GpuCache.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/TargetTexture.hpp"
#include "platform/render/Texture.hpp"
#include "platform/render/TextureLibrary.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace sk {
namespace {
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // pixels, bottom-left origin
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";
constexpr const char* kPlainFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

Vector2 Rotate(const Vector2& p, const Vector2& pivot, float c, float s) {
    const Vector2 d = p - pivot;
    return pivot + Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
}
}  // namespace

UiRenderer::UiRenderer(GpuCache& cache) : cache_(cache) {}

UiRenderer::~UiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (layerFbo_) glDeleteFramebuffers(1, &layerFbo_);
    if (layerTexture_) glDeleteTextures(1, &layerTexture_);
}

GLuint UiRenderer::Use(const Texture& texture) {
    const TextureVersion used{texture.id(), texture.version()};
    if (textures_.empty() || textures_.back() != used) textures_.push_back(used);
    return cache_.Get(texture);
}

void UiRenderer::EnsureResources() {
    if (textured_) {
        if (!plain_)
            plain_ = std::make_unique<ShaderProgram>("ui_plain", kUiVertex, kPlainFragment);
        return;
    }
    textured_ = std::make_unique<ShaderProgram>("ui", kUiVertex, kUiFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

namespace {
struct Faces {
    std::once_flag read;
    std::shared_ptr<Font> regular, bold;
};
Faces& TheFaces() {
    static Faces faces;
    return faces;
}
}  // namespace

void UiRenderer::ReadFaces() {
    Faces& faces = TheFaces();
    std::call_once(faces.read, [&faces] {
        // Without the bold face bold text is drawn regular; without the regular one, none.
        const auto load = [](std::string_view name, std::string_view without) {
            const std::string path = Font::FindFile(name);
            std::string error = std::string(name) + " not found";
            std::shared_ptr<Font> font = path.empty() ? nullptr : Font::Load(path, &error);
            if (!font)
                std::fprintf(stderr, "spotkick: %s; %.*s\n", error.c_str(),
                             static_cast<int>(without.size()), without.data());
            return font;
        };
        faces.regular = load("DejaVuSans.ttf", "text is not drawn");
        faces.bold = load("DejaVuSans-Bold.ttf", "bold text is drawn regular");
    });
}

void UiRenderer::BakeGlyphs(std::span<const TextSample> texts) {
    ReadFaces();
    const Faces& faces = TheFaces();
    for (const TextSample& t : texts) {
        // The face FontFor picks.
        Font* font = t.bold && faces.bold ? faces.bold.get() : faces.regular.get();
        if (font && t.pixels >= 1) font->AtlasFor(t.pixels, DecodeUtf8(t.text));
    }
}

Font* UiRenderer::FontFor(bool bold) {
    if (!regular_ && !bold_) {
        ReadFaces();
        regular_ = TheFaces().regular;
        bold_ = TheFaces().bold;
    }
    return bold && bold_ ? bold_.get() : regular_.get();
}

bool UiRenderer::PlainWhite(const Texture& texture, Vector2 uvMin, Vector2 uvMax) {
    // Texels whose centres lie within half a texel of the region: what linear filtering reads.
    const int w = texture.width(), h = texture.height();
    const int x0 = std::clamp(static_cast<int>(std::floor(uvMin.x * w - 0.5f)), 0, w - 1);
    const int x1 = std::clamp(static_cast<int>(std::ceil(uvMax.x * w - 0.5f)), 0, w - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(uvMin.y * h - 0.5f)), 0, h - 1);
    const int y1 = std::clamp(static_cast<int>(std::ceil(uvMax.y * h - 0.5f)), 0, h - 1);
    const PlainKey key{texture.id(), texture.version(), x0, x1, y0, y1};
    if (const auto found = plainWhite_.find(key); found != plainWhite_.end()) return found->second;
    if (plainWhite_.size() > 4096) plainWhite_.clear();  // textures redrawn again and again
    const int bpp = texture.bytesPerPixel();
    const std::vector<uint8_t>& px = texture.pixels();
    bool white = true;
    for (int y = y0; y <= y1 && white; ++y)
        for (int x = x0; x <= x1 && white; ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * bpp];
            for (int c = 0; c < bpp; ++c) white = white && p[c] == 255;
        }
    plainWhite_.emplace(key, white);
    return white;
}

void UiRenderer::AddImage(const Image& image, const CanvasScaler& scaler,
                          const TextureLibrary* library) {
    scratch_.clear();
    AppendImageMesh(image, scratch_);
    for (UiVertex& v : scratch_) v.position = scaler.CanvasToScreen(v.position);
    const Texture* tex =
        library && !image.sprite.empty() ? library->Resolve(image.sprite) : nullptr;
    if (!tex) {
        AddPlain(scratch_);
        AddHidden(scratch_);
        return;
    }
    // The triangles of one image never overlap each other, so they may go to two draws.
    plainPart_.clear();
    texturedPart_.clear();
    for (size_t i = 0; i + 3 <= scratch_.size(); i += 3) {
        const UiVertex* t = &scratch_[i];
        const Vector2 lo = glm::min(glm::min(t[0].uv, t[1].uv), t[2].uv);
        const Vector2 hi = glm::max(glm::max(t[0].uv, t[1].uv), t[2].uv);
        std::vector<UiVertex>& part = PlainWhite(*tex, lo, hi) ? plainPart_ : texturedPart_;
        part.insert(part.end(), t, t + 3);
    }
    batcher_.Add(Use(*tex), texturedPart_.data(), texturedPart_.size());
    AddPlain(plainPart_);
    AddHidden(plainPart_);
}

void UiRenderer::AddPlain(const std::vector<UiVertex>& plain) {
    opaquePart_.clear();
    blendedPart_.clear();
    for (size_t i = 0; i + 3 <= plain.size(); i += 3) {
        const UiVertex* t = &plain[i];
        const bool opaque = t[0].color.a >= 1.f && t[1].color.a >= 1.f && t[2].color.a >= 1.f;
        std::vector<UiVertex>& part = opaque ? opaquePart_ : blendedPart_;
        part.insert(part.end(), t, t + 3);
    }
    batcher_.Add(UiBatcher::kOpaque, opaquePart_.data(), opaquePart_.size());
    batcher_.Add(0, blendedPart_.data(), blendedPart_.size());
}

void UiRenderer::AddHidden(const std::vector<UiVertex>& plain) {
    // Quads as the UI's meshes make them, (a, b, c, a, c, d), upright.
    for (size_t i = 0; i + 6 <= plain.size(); i += 6) {
        const UiVertex* q = &plain[i];
        if (q[0].position != q[3].position || q[2].position != q[4].position) continue;
        const Vector2 a = q[0].position, b = q[1].position, c = q[2].position, d = q[5].position;
        const bool upright = (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) ||
                             (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y);
        if (!upright) continue;
        float alpha = 1.f;
        for (int k = 0; k < 6; ++k) alpha = std::min(alpha, q[k].color.a);
        if (alpha < kHides) continue;
        const Vector2 lo = glm::min(a, c), hi = glm::max(a, c);
        hidden_.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
}

void UiRenderer::AddGlyphs(const Vector2& offset, const Color& color, float rotationDeg,
                           const Vector2& pivot) {
    const float c = std::cos(glm::radians(rotationDeg)), s = std::sin(glm::radians(rotationDeg));
    scratch_.clear();
    for (const GlyphQuad& q : glyphs_) {
        const Vector2 lo = q.min + offset, hi = q.max + offset;
        const UiVertex a{Rotate(lo, pivot, c, s), q.uvMin, color};
        const UiVertex b{Rotate({hi.x, lo.y}, pivot, c, s), {q.uvMax.x, q.uvMin.y}, color};
        const UiVertex d{Rotate(hi, pivot, c, s), q.uvMax, color};
        const UiVertex e{Rotate({lo.x, hi.y}, pivot, c, s), {q.uvMin.x, q.uvMax.y}, color};
        scratch_.insert(scratch_.end(), {a, b, d, a, d, e});
    }
    batcher_.Add(fontTexture_, scratch_.data(), scratch_.size());
}

void UiRenderer::AddText(const Text& text, const CanvasScaler& scaler) {
    if (text.text.empty()) return;
    const RectTransform* rt = text.rectTransform();
    Font* font = FontFor(text.bold);
    if (!rt || !font) return;
    const Rect r = rt->canvasRect();
    const Rect box{scaler.CanvasToScreen(r.min()).x, scaler.CanvasToScreen(r.min()).y,
                   r.width * scaler.scale, r.height * scaler.scale};
    const float units = static_cast<float>(text.fontSize) * rt->canvasScale().y * scaler.scale;
    const int pixels = static_cast<int>(std::lround(units));
    if (pixels < 1) return;
    glyphs_.clear();
    LayoutText(*font, text.text, pixels, box, text.alignment, text.wrap, glyphs_);
    fontTexture_ = Use(*font->AtlasFor(pixels).texture);

    const Color color = text.drawColor();
    const float rotation = rt->canvasRotation();
    const Vector2 pivot = scaler.CanvasToScreen(rt->canvasPivot());
    if (text.effect != Text::Effect::None) {
        Color shade = text.effectColor;
        shade.a *= color.a;
        const Vector2 d = text.effectDistance * scaler.scale;
        if (text.effect == Text::Effect::Shadow) {
            AddGlyphs(d, shade, rotation, pivot);
        } else {
            // Eight copies around the letters: an even rim at any angle.
            for (int k = 0; k < 8; ++k) {
                const float a = glm::radians(45.f * static_cast<float>(k));
                AddGlyphs({std::cos(a) * std::fabs(d.x), std::sin(a) * std::fabs(d.y)}, shade,
                          rotation, pivot);
            }
        }
    }
    AddGlyphs({0.f, 0.f}, color, rotation, pivot);
}

void UiRenderer::Prepare(World& world) {
    batcher_.Clear();
    hidden_.clear();
    textures_.clear();
    vertices_.clear();
    batches_ = nullptr;
    const EventSystem* events = world.FindSystem<EventSystem>();
    if (!events) return;
    const TextureLibrary* library = world.FindSystem<TextureLibrary>();
    for (const Canvas* canvas : events->canvases()) {
        const CanvasScaler scaler = canvas->scaler();
        for (const Graphic* g : canvas->CollectGraphics()) {
            if (const auto* image = dynamic_cast<const Image*>(g))
                AddImage(*image, scaler, library);
            else if (const auto* text = dynamic_cast<const Text*>(g))
                AddText(*text, scaler);
        }
    }
    batches_ = &batcher_.Finish(vertices_);
    // One that lies inside another hides nothing more.
    const auto inside = [](const Rect& a, const Rect& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width &&
               a.y + a.height <= b.y + b.height;
    };
    std::vector<Rect> kept;
    for (size_t i = 0; i < hidden_.size(); ++i) {
        bool covered = false;
        for (size_t j = 0; j < hidden_.size() && !covered; ++j)
            covered = j != i && inside(hidden_[i], hidden_[j]) &&
                      (!inside(hidden_[j], hidden_[i]) || j < i);
        if (!covered) kept.push_back(hidden_[i]);
    }
    hidden_ = std::move(kept);
}

UiRenderer::Pixels UiRenderer::Changed(int width, int height, bool& draws) const {
    const auto same = [](const UiBatcher::Batch& a, const UiBatcher::Batch& b) {
        return a.texture == b.texture && a.first == b.first && a.count == b.count;
    };
    draws = textures_ != layerTextures_ || vertices_.size() != layerVertices_.size() ||
            !std::equal(batches_->begin(), batches_->end(), layerBatches_.begin(),
                        layerBatches_.end(), same);
    if (draws) return {0, 0, width, height};
    // Where a triangle at the same place in the same draw differs, its old and new pixels.
    Vector2 lo(1e30f), hi(-1e30f);
    const auto add = [&](const UiVertex* t) {
        for (int k = 0; k < 3; ++k) {
            lo = glm::min(lo, t[k].position);
            hi = glm::max(hi, t[k].position);
        }
    };
    for (size_t i = 0; i + 3 <= vertices_.size(); i += 3) {
        if (std::memcmp(&vertices_[i], &layerVertices_[i], 3 * sizeof(UiVertex)) == 0) continue;
        add(&vertices_[i]);
        add(&layerVertices_[i]);
    }
    if (lo.x > hi.x) return {};
    return {std::max(0, static_cast<int>(std::floor(lo.x))),
            std::max(0, static_cast<int>(std::floor(lo.y))),
            std::min(width, static_cast<int>(std::ceil(hi.x))),
            std::min(height, static_cast<int>(std::ceil(hi.y)))};
}

void UiRenderer::DrawBatches(const Vector2& screen) {
    textured_->Use();
    textured_->Set("uScreen", screen);
    textured_->Set("uTexture", 0);
    if (plain_) {
        plain_->Use();
        plain_->Set("uScreen", screen);
    }
    const ShaderProgram* current = plain_ ? plain_.get() : textured_.get();
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    bool blending = true;
    glEnable(GL_BLEND);
    for (const UiBatcher::Batch& b : *batches_) {
        const bool textured = b.texture != 0 && b.texture != UiBatcher::kOpaque;
        ShaderProgram* program = textured || !plain_ ? textured_.get() : plain_.get();
        if (program != current) {
            program->Use();
            current = program;
        }
        if (textured)
            glBindTexture(GL_TEXTURE_2D, b.texture);
        else if (!plain_)
            glBindTexture(GL_TEXTURE_2D, cache_.White());
        if (blending != (b.texture != UiBatcher::kOpaque)) {
            blending = !blending;
            blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
}

void UiRenderer::RedrawLayer(int width, int height, const Pixels& area) {
    if (!layerFbo_ || width != layerWidth_ || height != layerHeight_) {
        if (!layerFbo_) {
            glGenFramebuffers(1, &layerFbo_);
            glGenTextures(1, &layerTexture_);
        }
        glBindTexture(GL_TEXTURE_2D, layerTexture_);
        // One texel per window pixel: read back exactly.
        AllocateTargetTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layerTexture_,
                               0);
        layerWidth_ = width;
        layerHeight_ = height;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(UiVertex), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindFramebuffer(GL_FRAMEBUFFER, layerFbo_);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Colour premultiplied by the coverage, which adds up as one minus what shows through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawBatches(Vector2(static_cast<float>(width), static_cast<float>(height)));
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

void UiRenderer::MakeFootprint(int width, int height) {
    // Tiles of this many pixels: a few dozen rectangles for a screen of panels and text.
    constexpr int kTile = 16;
    const int cols = (width + kTile - 1) / kTile, rows = (height + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(cols) * rows, 0);
    const auto tile = [&](float v, int count) {
        return std::clamp(static_cast<int>(std::floor(v / kTile)), 0, count - 1);
    };
    for (size_t i = 0; i + 3 <= vertices_.size(); i += 3) {
        const Vector2 lo = glm::min(glm::min(vertices_[i].position, vertices_[i + 1].position),
                                    vertices_[i + 2].position);
        const Vector2 hi = glm::max(glm::max(vertices_[i].position, vertices_[i + 1].position),
                                    vertices_[i + 2].position);
        if (hi.x <= 0.f || hi.y <= 0.f || lo.x >= width || lo.y >= height) continue;
        const int x1 = tile(hi.x, cols), y1 = tile(hi.y, rows);
        for (int y = tile(lo.y, rows); y <= y1; ++y)
            for (int x = tile(lo.x, cols); x <= x1; ++x)
                tiles_[static_cast<size_t>(y) * cols + x] = 1;
    }
    // Runs of marked tiles a row at a time; a run under one of the same columns extends it.
    footprint_.clear();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols;) {
            if (!tiles_[static_cast<size_t>(y) * cols + x]) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < cols && tiles_[static_cast<size_t>(y) * cols + x]) ++x;
            const PanelCover::Area run{from * kTile, y * kTile, std::min(x * kTile, width),
                                       std::min((y + 1) * kTile, height)};
            const auto above = std::find_if(footprint_.begin(), footprint_.end(), [&](auto& r) {
                return r.y1 == run.y0 && r.x0 == run.x0 && r.x1 == run.x1;
            });
            if (above != footprint_.end())
                above->y1 = run.y1;
            else
                footprint_.push_back(run);
        }
}

bool UiRenderer::Update(int width, int height) {
    drawCalls_ = batches_ ? static_cast<int>(batches_->size()) : 0;
    redrawnPixels_ = 0;
    layered_ = false;
    if (vertices_.empty() || !batches_) {
        layerVertices_.clear();
        layerBatches_.clear();
        layerTextures_.clear();
        layerValid_ = false;
        return false;
    }
    EnsureResources();
    bool draws = true;
    Pixels changed = Changed(width, height, draws);
    // A UI whose draws changed (a new screen, a panel opening) may change again next frame:
    // drawn directly, it costs no more than before; the layer waits for it to stand still.
    layered_ = !draws && plain_;
    if (layered_) {
        if (!layerValid_ || width != layerWidth_ || height != layerHeight_)
            changed = {0, 0, width, height};
        if (!changed.empty()) {
            MakeFootprint(width, height);
            GLint target = 0;
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
            RedrawLayer(width, height, changed);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        }
        redrawnPixels_ = changed.area();
    } else {
        redrawnPixels_ = static_cast<long>(width) * height;
    }
    layerValid_ = layered_;
    layerVertices_ = vertices_;
    layerBatches_ = *batches_;
    layerTextures_ = textures_;
    return layered_;
}

void UiRenderer::Draw(int width, int height, std::span<const PanelCover::Area> skip) {
    if (vertices_.empty() || !batches_) return;
    const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (!layered_) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(UiVertex), vertices_.data(),
                     GL_STREAM_DRAW);
        DrawBatches(screen);
    } else {
        // The layer over its footprint, the only pixels it can colour, less what is skipped.
        laid_ = footprint_;
        if (!skip.empty()) {
            laid_.clear();
            const std::vector<PanelCover::Area> open = PanelCover::Outside(
                std::vector<PanelCover::Area>(skip.begin(), skip.end()), width, height);
            for (const PanelCover::Area& f : footprint_)
                for (const PanelCover::Area& o : open) {
                    const PanelCover::Area piece{std::max(f.x0, o.x0), std::max(f.y0, o.y0),
                                                 std::min(f.x1, o.x1), std::min(f.y1, o.y1)};
                    if (!piece.empty()) laid_.push_back(piece);
                }
        }
        scratch_.clear();
        const Color white{1.f, 1.f, 1.f, 1.f};
        for (const PanelCover::Area& r : laid_) {
            const Vector2 lo(static_cast<float>(r.x0), static_cast<float>(r.y0));
            const Vector2 hi(static_cast<float>(r.x1), static_cast<float>(r.y1));
            const UiVertex a{lo, lo / screen, white}, c{hi, hi / screen, white};
            const UiVertex b{{hi.x, lo.y}, Vector2(hi.x, lo.y) / screen, white};
            const UiVertex d{{lo.x, hi.y}, Vector2(lo.x, hi.y) / screen, white};
            scratch_.insert(scratch_.end(), {a, b, c, a, c, d});
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(UiVertex)),
                     scratch_.data(), GL_STREAM_DRAW);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        textured_->Use();
        textured_->Set("uScreen", screen);
        textured_->Set("uTexture", 0);
        glBindVertexArray(vao_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, layerTexture_);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size()));
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace sk
