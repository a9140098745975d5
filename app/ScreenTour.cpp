#include "app/ScreenTour.hpp"

#include <cstdio>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"

namespace app {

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
    if (frames_ < kMinFrames || !pictured_.insert(showing_).second) return {};
    char name[32];
    std::snprintf(name, sizeof name, "%02zu.png", pictured_.size());
    return dir_ / name;
}

ScreenTour::Step ScreenTour::AfterFrame(const sk::World& world) {
    Step step;
    std::string kind = KindOf(world);
    if (kind != showing_) {
        step.write = Close();
        showing_ = std::move(kind);
        frames_ = 0;
    }
    ++frames_;
    step.keep = !pictured_.contains(showing_);
    return step;
}

std::filesystem::path ScreenTour::Finish() {
    return Close();
}

}  // namespace app
