#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "platform/render/GpuCache.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/UiRenderer.hpp"

namespace sk {

class World;

// Draws one frame of a world into the current framebuffer: the 3D view
// through the best camera, filling the whole area, then every UI canvas in
// sortingOrder on top. The knobs of RenderQuality::Current() apply to the 3D
// view only. Needs a current GL context from construction to destruction; GL
// objects are made at the first frame.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(World& world, int width, int height);
    const SceneRenderer::Stats& sceneStats() const { return scene_.stats(); }
    int uiDrawCalls() const { return ui_.drawCalls(); }

  private:
    // The framebuffer the 3D view is drawn into at a reduced size, (re)made for that size.
    GLuint SceneTarget(int width, int height);

    GpuCache cache_;
    SceneRenderer scene_{cache_};
    UiRenderer ui_{cache_};
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
};

}  // namespace sk
