/*
 * Picks which drawn frames become pictures, one for each kind of screen. While the screen's kind
 * stays the same, AfterFrame tells the caller which frames to keep; when it changes, Close names
 * the file for the last one kept. Finish does the same for the screen still up at the end.
 */
#include "app/ScreenTour.hpp"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/Canvas.hpp"

namespace app {

// Only active direct children of enabled canvases count, so a change deeper down makes no new
// kind.
std::string ScreenTour::KindOf(const sk::World& world) {
    std::string kind = "scene " + std::to_string(world.activeScene());
    for (const sk::Canvas* canvas : world.FindObjectsOfType<sk::Canvas>()) {
        if (!canvas->enabled()) continue;
        const sk::GameObject& root = canvas->gameObject();
        kind += "\n" + root.name + ":";
        for (const sk::Transform* child : root.transform().children())
            if (child->gameObject().activeSelf()) kind += " " + child->gameObject().name;
    }
    return kind;
}

std::filesystem::path ScreenTour::Close() {
    // The length test comes first: a screen shown too briefly stays out of the set, so a longer
    // showing later can still be pictured.
    if (frames_ < kMinFrames || !pictured_.insert(showing_).second) return {};
    char name[32];
    std::snprintf(name, sizeof name, "%02zu.png", pictured_.size());
    return dir_ / name;
}

bool ScreenTour::MostlyBlack(const sk::Texture& frame) {
    constexpr uint8_t kBlack = 10;      // of 255, every channel
    constexpr double kShare = 0.9;      // of the pixels looked at
    constexpr size_t kStride = 4 * 31;  // every 31st pixel: a prime, so no column repeats
    const std::vector<uint8_t>& px = frame.pixels();
    if (frame.format() != sk::Texture::Format::Rgba8 || px.empty()) return false;
    size_t looked = 0, black = 0;
    for (size_t i = 0; i + 2 < px.size(); i += kStride) {
        ++looked;
        black += px[i] < kBlack && px[i + 1] < kBlack && px[i + 2] < kBlack;
    }
    return black >= kShare * static_cast<double>(looked);
}

ScreenTour::Step ScreenTour::AfterFrame(const sk::World& world, bool black) {
    Step step;
    std::string kind = KindOf(world);
    if (kind != showing_) {
        // Close judges the old screen, so it must run before showing_ and frames_ are replaced.
        step.write = Close();
        showing_ = std::move(kind);
        frames_ = 0;
        keptSeen_ = false;
    }
    ++frames_;
    // With frames black, lit, black, the first two are kept and the third is not, leaving the lit
    // one to be written.
    step.keep = !pictured_.contains(showing_) && !(black && keptSeen_);
    keptSeen_ = keptSeen_ || (step.keep && !black);
    return step;
}

std::filesystem::path ScreenTour::Finish() {
    return Close();
}

}  // namespace app
