#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/render/PanelCover.hpp"

namespace sk {

class ShaderProgram;

// The 3D view drawn at a reduced size (RenderQuality::sceneScale) and stretched over the
// window. A linear stretch blurs every edge over a whole texel (1.3 to 1.7 window pixels at
// the lower levels); this one blends neighbouring texels over one window pixel only, so the
// nets, the lines and the figures' outlines stay crisp, for the same single texture tap.
// Needs a current GL context from the first Target to destruction.
class SceneStretch {
  public:
    SceneStretch();
    ~SceneStretch();
    SceneStretch(const SceneStretch&) = delete;
    SceneStretch& operator=(const SceneStretch&) = delete;

    // The framebuffer (colour and depth) to draw the view into at width x height, made or
    // resized as needed; what it held is kept while the size stays.
    GLuint Target(int width, int height);
    // Draws the target's colour over the whole of the bound framebuffer's `width` x `height`
    // pixels, unblended; depth testing and face culling are on again after it. `over`, when
    // not 0, is a texture of premultiplied colour, one texel a window pixel, laid over the
    // view in the same pass (the UI: one pass over the window instead of two) within
    // `overAreas` (disjoint, window pixels, y up), the only pixels it colours.
    void Draw(int width, int height, GLuint over = 0,
              const std::vector<PanelCover::Area>& overAreas = {});

  private:
    void AddAreas(const std::vector<PanelCover::Area>& areas);

    GLuint fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0, vbo_ = 0;
    std::vector<float> corners_;
    int width_ = 0, height_ = 0;
    std::unique_ptr<ShaderProgram> program_, overProgram_;  // the latter with the layer
};

}  // namespace sk
