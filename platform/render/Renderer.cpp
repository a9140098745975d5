#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderQuality.hpp"
#include "platform/render/RenderSystem.hpp"

namespace sk {

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

std::vector<PanelCover::Area> Renderer::HiddenAreas(const std::vector<Rect>& hidden, int width,
                                                    int sceneWidth, int sceneHeight) {
    const float scale = static_cast<float>(sceneWidth) / static_cast<float>(width);
    // Only pixels whose centres the panel covers; a scaled view also keeps one pixel clear
    // for the filter that stretches it to the window.
    const float inset = sceneWidth == width ? 0.f : 1.f;
    std::vector<PanelCover::Area> areas;
    for (const Rect& r : hidden) {
        const auto lo = [&](float v) {
            return static_cast<int>(std::ceil(v * scale - 0.5f + inset));
        };
        const auto hi = [&](float v) {
            return static_cast<int>(std::floor(v * scale - 0.5f - inset)) + 1;
        };
        PanelCover::Area a{lo(r.x), lo(r.y), hi(r.x + r.width), hi(r.y + r.height)};
        a = {std::max(a.x0, 0), std::max(a.y0, 0), std::min(a.x1, sceneWidth),
             std::min(a.y1, sceneHeight)};
        if (!a.empty()) areas.push_back(a);
    }
    return areas;
}

void Renderer::Render(World& world, int width, int height) {
    RenderSystem& system = world.GetSystem<RenderSystem>();
    const RenderQuality& quality = RenderQuality::Current();
    const float scale = std::clamp(quality.sceneScale, 0.25f, 1.f);
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    const auto time = static_cast<float>(Time::time);
    ui_.Prepare(world);
    cover_.Begin(HiddenAreas(ui_.hidden(), width, sceneWidth, sceneHeight), sceneWidth,
                 sceneHeight);
    if (sceneWidth == width && sceneHeight == height) {
        scene_.Render(system, width, height, time, quality, 0, &cover_);
        // A kept UI layer goes into the cover's paint of the hidden areas: one unblended pass
        // over the panels where the cover's copy and the layer's blend took two.
        const bool layered = ui_.Update(width, height);
        cover_.Finish(layered ? ui_.layer() : 0);
        ui_.Draw(width, height, layered ? cover_.masked() : std::vector<PanelCover::Area>{});
    } else {
        // Fewer pixels shaded, stretched to the window with the UI's layer in the same pass.
        const GLuint target = stretch_.Target(sceneWidth, sceneHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        scene_.Render(system, sceneWidth, sceneHeight, time, quality, target, &cover_);
        cover_.Finish();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const bool layered = ui_.Update(width, height);
        stretch_.Draw(width, height, layered ? ui_.layer() : 0, ui_.footprint());
        if (!layered) ui_.Draw(width, height);
    }
    cache_.EndFrame();
}

}  // namespace sk
