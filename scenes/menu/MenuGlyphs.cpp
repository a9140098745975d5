#include "scenes/menu/MenuGlyphs.hpp"

#include <cmath>
#include <vector>

#include "platform/render/UiRenderer.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/ScreenLibrary.hpp"
#include "scenes/menu/MenuScreens.hpp"

namespace scenes {
namespace {

// The labels shown from the start: those of active elements under active parents.
void AddLabels(const sk::ElementDoc& e, float scale, std::vector<sk::UiRenderer::TextSample>& out) {
    if (!e.active) return;
    if (e.type == sk::ElementDoc::Type::Label)
        out.push_back({e.text, static_cast<int>(std::lround(e.fontSize * scale)), e.bold});
    for (const sk::ElementDoc& child : e.children) AddLabels(child, scale, out);
}

}  // namespace

void BakeMenuGlyphs(const sk::ScreenLibrary& screens, int width, int height) {
    const sk::CanvasScaler fit =
        sk::CanvasScaler::Fit(sk::CanvasScaler{}.referenceResolution, width, height);
    std::vector<sk::UiRenderer::TextSample> texts;
    for (const sk::ScreenNames* names : {&menuscreen::screen, &agescreen::screen})
        if (const sk::ScreenDoc* doc = screens.Find(names->file()))
            for (const sk::ElementDoc& e : doc->elements) AddLabels(e, fit.scale, texts);
    sk::UiRenderer::BakeGlyphs(texts);
}

}  // namespace scenes
