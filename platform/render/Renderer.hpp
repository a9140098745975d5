#pragma once

#include <memory>

#include "platform/render/GpuCache.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/UiRenderer.hpp"

namespace sk {

class World;

// Draws one frame of a world into the current framebuffer: the 3D view
// through the best camera, filling the whole area, then every UI canvas in
// sortingOrder on top. Needs a current GL context from construction to
// destruction; GL objects are made at the first frame.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(World& world, int width, int height);
    const SceneRenderer::Stats& sceneStats() const { return scene_.stats(); }
    const SceneRenderer::Settings& sceneSettings() const { return scene_.settings(); }
    void SetSceneSettings(const SceneRenderer::Settings& s) { scene_.SetSettings(s); }
    int uiDrawCalls() const { return ui_.drawCalls(); }

  private:
    GpuCache cache_;
    SceneRenderer scene_{cache_};
    UiRenderer ui_{cache_};
};

}  // namespace sk
