/*
 * Restacks the shown controls after each frame's updates.
 */
#include "scenes/menu/StackedColumn.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace scenes {

void StackedColumn::LateUpdate() {
    float y = top;
    for (const auto& item : items) {
        // Skipping comes before y moves: with top -160 and step 70, shown items get -160, -230,
        // -300.
        if (!item || !item->gameObject().activeSelf()) continue;
        item->anchoredPosition.y = y;
        y -= step;
    }
}

}  // namespace scenes
