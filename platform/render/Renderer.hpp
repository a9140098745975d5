#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/core/Rect.hpp"
#include "platform/render/GpuCache.hpp"
#include "platform/render/PanelCover.hpp"
#include "platform/render/SceneRenderer.hpp"
#include "platform/render/SceneStretch.hpp"
#include "platform/render/UiRenderer.hpp"

namespace sk {

class World;

// Draws one frame of a world into the current framebuffer: the 3D view
// through the best camera, filling the whole area, then every UI canvas in
// sortingOrder on top. The knobs of RenderQuality::Current() apply to the 3D
// view only. Behind near-opaque panels the view is kept from earlier frames
// and shaded a slice at a time (PanelCover). Needs a current GL context from construction to
// destruction; GL objects are made at the first frame.
class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Render(World& world, int width, int height);
    const SceneRenderer::Stats& sceneStats() const { return scene_.stats(); }
    int uiDrawCalls() const { return ui_.drawCalls(); }
    long uiRedrawnPixels() const { return ui_.redrawnPixels(); }
    // Where the kept UI layer may colour the window (see UiRenderer::footprint).
    const std::vector<PanelCover::Area>& uiFootprint() const { return ui_.footprint(); }
    // What the last frame's 3D pass skipped behind panels.
    const PanelCover& panelCover() const { return cover_; }

  private:
    // The scene pixels whose centres lie inside the UI's hidden rects (window pixels).
    static std::vector<PanelCover::Area> HiddenAreas(const std::vector<Rect>& hidden, int width,
                                                     int sceneWidth, int sceneHeight);

    GpuCache cache_;
    SceneRenderer scene_{cache_};
    UiRenderer ui_{cache_};
    PanelCover cover_;
    SceneStretch stretch_;  // the 3D view at sceneScale < 1
};

}  // namespace sk
