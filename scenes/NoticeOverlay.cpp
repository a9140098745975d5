/*
 * Shows notices one after another in a strip at the top centre of the screen. AddNoticeOverlay
 * builds the strip hidden; Update then takes in new notices, ages the one showing, moves up the
 * next and brings label and panel into line. The component sits on the root and not on the strip
 * it hides, so hiding the strip does not switch off the component that must show it again.
 */
#include "scenes/NoticeOverlay.hpp"

#include <algorithm>

#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Notices.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace scenes {
namespace {
// Above every scene canvas and the loading cover.
constexpr int kSortingOrder = 2000;
constexpr size_t kMaxWaiting = 4;
}  // namespace

void NoticeOverlay::Update() {
    for (std::string& notice : sk::Notices::Take()) {
        // The same failure again (every save of a full disk) only keeps its notice up.
        if (notice == showing_) {
            shownFor_ = 0.f;
        } else if (std::find(waiting_.begin(), waiting_.end(), notice) == waiting_.end()) {
            // A fifth waiting notice pushes out the oldest one, which bounds the backlog to 4 x 8
            // = 32 seconds.
            if (waiting_.size() >= kMaxWaiting) waiting_.pop_front();
            waiting_.push_back(std::move(notice));
        }
    }
    shownFor_ += sk::Time::unscaledDeltaTime;
    if (!showing_.empty() && shownFor_ >= kShowSeconds) showing_.clear();
    // Tested after the clearing above, so the next notice takes over in the same frame and the
    // strip does not blink.
    if (showing_.empty() && !waiting_.empty()) {
        showing_ = std::move(waiting_.front());
        waiting_.pop_front();
        shownFor_ = 0.f;
    }
    if (label) label->text = showing_;
    // The two values are equal only when the strip is in the wrong state: active with nothing to
    // show, or inactive with a notice. SetActive is thus called only on a change.
    if (panel && panel->activeSelf() == showing_.empty()) panel->SetActive(!showing_.empty());
}

NoticeOverlay& AddNoticeOverlay(sk::World& world) {
    sk::GameObject& root = world.Create("Notices");
    root.AddComponent<sk::RectTransform>();
    root.AddComponent<sk::Canvas>().sortingOrder = kSortingOrder;
    world.DontDestroyOnLoad(root);

    sk::RectTransform& strip = sk::AddUiChild(root, "Panel");
    // Equal anchors make sizeDelta the strip's full size, and the pivot on the same point puts its
    // top edge 18 units below the screen's.
    strip.anchorMin = strip.anchorMax = {0.5f, 1.f};
    strip.pivot = {0.5f, 1.f};
    strip.anchoredPosition = {0.f, -18.f};
    strip.sizeDelta = {960.f, 96.f};
    sk::Image& back = strip.gameObject().AddComponent<sk::Image>();
    back.color = {0.42f, 0.07f, 0.06f, 0.94f};
    back.raycastTarget = false;

    sk::RectTransform& text = sk::AddUiChild(strip.gameObject(), "Text");
    text.SetStretch({24.f, 8.f}, {-24.f, -8.f});
    sk::Text& label = text.gameObject().AddComponent<sk::Text>();
    label.fontSize = 28;
    label.alignment = sk::TextAnchor::MiddleCenter;
    label.effect = sk::Text::Effect::Shadow;

    NoticeOverlay& overlay = root.AddComponent<NoticeOverlay>();
    overlay.panel = &strip.gameObject();
    overlay.label = &label;
    strip.gameObject().SetActive(false);
    return overlay;
}

}  // namespace scenes
