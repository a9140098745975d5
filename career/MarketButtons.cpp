/*
 * Passes each click on its button, with the authored upButNum, to the Upgrade found through its
 * parents.
 */
#include "career/MarketButtons.hpp"

#include "career/Upgrade.hpp"
#include "platform/ui/Button.hpp"

void MarketButtons::Start() {
    upgrade = GetComponentInParent<Upgrade>();
    button = GetComponent<sk::Button>();
    if (button)
        button->onClick.AddListener([this] {
            if (upgrade) upgrade->UpgradeButton(upButNum);
        });
}
