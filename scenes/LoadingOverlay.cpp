/*
 * Makes the template of the loading cover: a canvas with a high sorting order, the elements of the
 * loading screen, and a LoadingBall wired to the ball's image.
 */
#include "scenes/LoadingOverlay.hpp"

#include "menu/LoadingBall.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace scenes {

namespace {
// Above every scene canvas.
constexpr int kOverlaySortingOrder = 1000;
}  // namespace

sk::Prefab LoadingOverlayPrefab(const sk::ScreenLibrary& screens) {
    return sk::Prefab("Loading", [&screens](sk::GameObject& root) {
        root.AddComponent<sk::RectTransform>();
        root.AddComponent<sk::Canvas>().sortingOrder = kOverlaySortingOrder;
        screens.Build(loading::screen, root);
        // This has to follow Build, since Find looks for the ball among the elements Build
        // creates.
        root.AddComponent<LoadingBall>().ball =
            root.Find(loading::kBall)->GetComponent<sk::Image>();
    });
}

}  // namespace scenes
