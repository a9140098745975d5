#include "platform/render/SceneStretch.hpp"

#include "platform/core/Math.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/TargetTexture.hpp"

namespace sk {
namespace {
// One triangle over the whole target, from the vertex index alone.
constexpr const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    vUv = corner * 0.5;
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";
// Linear between texels, but only across the window pixel where one texel meets the next:
// within a texel's own span it shows that texel's colour. Edges stay one window pixel soft
// instead of a whole texel, for the one texture tap of a linear stretch. A full cubic filter
// (five taps) looked a little smoother and cost 7 to 10 ms a frame on the software renderer.
constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D uScene;
uniform vec2 uSize;     // texels of the scene's picture
uniform vec2 uPerTexel; // window pixels a texel, > 1
uniform sampler2D uOver;
uniform bool uHasOver;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 p = vUv * uSize - 0.5;
    vec2 c = floor(p);
    vec2 f = clamp((p - c - 0.5) * uPerTexel + 0.5, 0.0, 1.0);
    vec3 scene = texture(uScene, (c + f + 0.5) / uSize).rgb;
    if (uHasOver) {
        vec4 over = texelFetch(uOver, ivec2(gl_FragCoord.xy), 0);
        scene = over.rgb + scene * (1.0 - over.a);
    }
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

void SceneStretch::Draw(int width, int height, GLuint over) {
    if (!program_) {
        program_ = std::make_unique<ShaderProgram>("scene stretch", kVertex, kFragment);
        glGenVertexArrays(1, &vao_);
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_->Use();
    program_->Set("uScene", 0);
    const Vector2 size(static_cast<float>(width_), static_cast<float>(height_));
    program_->Set("uSize", size);
    program_->Set("uPerTexel",
                  Vector2(static_cast<float>(width), static_cast<float>(height)) / size);
    program_->Set("uOver", 1);
    program_->Set("uHasOver", over != 0 ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, over);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
}

}  // namespace sk
