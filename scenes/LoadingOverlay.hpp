#pragma once

#include <string>

#include "platform/core/Prefab.hpp"
#include "platform/ui/ScreenLibrary.hpp"
#include "platform/ui/ScreenNames.hpp"

namespace scenes {

namespace loading {
inline sk::ScreenNames screen{"loading.json"};
inline const std::string kLabel = screen.Declare("Label");
inline const std::string kBall = screen.Declare("Ball");
}  // namespace loading

// The cover shown for the second between a scene-change request and the load,
// laid out by loading.json. `screens` must outlive the template.
sk::Prefab LoadingOverlayPrefab(const sk::ScreenLibrary& screens);

}  // namespace scenes
