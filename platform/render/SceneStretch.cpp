#include "platform/render/SceneStretch.hpp"

#include <string>

#include "platform/core/Math.hpp"
#include "platform/render/PositionArray.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/TargetTexture.hpp"

namespace sk {
namespace {
// Rectangles of window pixels.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // pixels
uniform vec2 uWindow;
out vec2 vUv;
void main() {
    vUv = aPosition / uWindow;
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Linear between texels, but only across the window pixel where one texel meets the next:
// within a texel's own span it shows that texel's colour. Edges stay one window pixel soft
// instead of a whole texel, for the one texture tap of a linear stretch. A full cubic filter
// (five taps) looked a little smoother and cost 7 to 10 ms a frame on the software renderer.
// With OVER the layer is laid over it. Two programs, not a uniform branch: the software
// renderer runs both sides of a branch and only masks the results, so the layer's read would
// cost every pixel of the window.
constexpr const char* kFragmentBody = R"(
uniform sampler2D uScene;
uniform vec2 uSize;     // texels of the scene's picture
uniform vec2 uPerTexel; // window pixels a texel, > 1
uniform sampler2D uOver;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 p = vUv * uSize - 0.5;
    vec2 c = floor(p);
    vec2 f = clamp((p - c - 0.5) * uPerTexel + 0.5, 0.0, 1.0);
    vec3 scene = texture(uScene, (c + f + 0.5) / uSize).rgb;
#ifdef OVER
    vec4 over = texelFetch(uOver, ivec2(gl_FragCoord.xy), 0);
    scene = over.rgb + scene * (1.0 - over.a);
#endif
    fragColor = vec4(scene, 1.0);
}
)";
}  // namespace

SceneStretch::SceneStretch() = default;

SceneStretch::~SceneStretch() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

GLuint SceneStretch::Target(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return fbo_;
    if (!fbo_) {
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindTexture(GL_TEXTURE_2D, color_);
    AllocateTargetTexture(GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
    return fbo_;
}

void SceneStretch::AddAreas(const std::vector<PanelCover::Area>& areas) {
    for (const PanelCover::Area& a : areas) {
        const float x0 = static_cast<float>(a.x0), y0 = static_cast<float>(a.y0);
        const float x1 = static_cast<float>(a.x1), y1 = static_cast<float>(a.y1);
        corners_.insert(corners_.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
}

void SceneStretch::Draw(int width, int height, GLuint over,
                        const std::vector<PanelCover::Area>& overAreas) {
    if (!program_) {
        program_ = std::make_unique<ShaderProgram>(
            "scene stretch", kVertex, std::string("#version 330 core\n") + kFragmentBody);
        MakePositionArray(2, vao_, vbo_);
        glBindVertexArray(0);
    }
    if (over && !overProgram_)
        overProgram_ = std::make_unique<ShaderProgram>(
            "scene stretch over", kVertex,
            std::string("#version 330 core\n#define OVER\n") + kFragmentBody);
    // The layer is read only where it may colour a pixel: a texture read less everywhere else.
    corners_.clear();
    const std::vector<PanelCover::Area> whole{{0, 0, width, height}};
    AddAreas(over ? PanelCover::Outside(overAreas, width, height) : whole);
    const auto plain = static_cast<GLsizei>(corners_.size() / 2);
    if (over) AddAreas(overAreas);
    const auto all = static_cast<GLsizei>(corners_.size() / 2);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const Vector2 size(static_cast<float>(width_), static_cast<float>(height_));
    const Vector2 window(static_cast<float>(width), static_cast<float>(height));
    for (ShaderProgram* p : {program_.get(), overProgram_.get()}) {
        if (!p) continue;
        p->Use();
        p->Set("uScene", 0);
        p->Set("uSize", size);
        p->Set("uPerTexel", window / size);
        p->Set("uWindow", window);
        p->Set("uOver", 1);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, over);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(float)),
                 corners_.data(), GL_STREAM_DRAW);
    program_->Use();
    glDrawArrays(GL_TRIANGLES, 0, plain);
    if (all > plain) {
        overProgram_->Use();
        glDrawArrays(GL_TRIANGLES, plain, all - plain);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace sk
