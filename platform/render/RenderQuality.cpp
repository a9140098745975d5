#include "platform/render/RenderQuality.hpp"

#include <array>

namespace sk {
namespace {

constexpr std::array<std::string_view, 3> kNames = {"low", "medium", "high"};

RenderQuality& Mutable() {
    static RenderQuality current = RenderQuality::For(RenderQuality::Level::High);
    return current;
}

}  // namespace

RenderQuality RenderQuality::For(Level level) {
    RenderQuality q;
    switch (level) {
        case Level::High:
            break;
        case Level::Medium:
            // 960x540 in a 1280x720 window.
            q.sceneScale = 0.75f;
            q.shadowMapSize = 512;
            q.shadowTaps = 1;
            q.lodDistanceScale = 0.5f;
            break;
        case Level::Low:
            q.sceneScale = 0.6f;
            q.shadowMapSize = 0;
            q.lodDistanceScale = 0.25f;
            break;
    }
    return q;
}

const RenderQuality& RenderQuality::Current() {
    return Mutable();
}

void RenderQuality::SetCurrent(const RenderQuality& quality) {
    Mutable() = quality;
}

std::optional<RenderQuality::Level> ParseQualityLevel(std::string_view word) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (word == kNames[i]) return static_cast<RenderQuality::Level>(i);
    return std::nullopt;
}

std::string_view QualityLevelName(RenderQuality::Level level) {
    return kNames.at(static_cast<size_t>(level));
}

}  // namespace sk
