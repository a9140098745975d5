/*
 * Runs a shared cooldown for the manager mode's buttons. ButtonClick empties the clicked button's
 * fill and locks all buttons, Update refills it while the match is playing, and WaitButton unlocks
 * them once it is full. artis marks a running cooldown.
 */
#include "tournament/ManModeButtons.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

void ManModeButtons::Awake() {
    buttons.clear();
    for (sk::Button* b : gameObject().GetComponentsInChildren<sk::Button>(true))
        buttons.emplace_back(b);
    // Only the first kAttackButtons react to a click here, but the cooldown locks the rest too.
    for (int i = 0; i < kAttackButtons && i < static_cast<int>(buttons.size()); ++i)
        buttons[i]->onClick.AddListener([this, i] { ButtonClick(i); });
    for (std::size_t i = 0; i < buttons.size(); ++i) SetAvailable(i, false);
    artis = false;
    // Fill added per frame: from empty, 0.004 takes about 250 playing frames.
    number = 0.004f;
}

// A button that is not available is unclickable and shows its cover.
void ManModeButtons::SetAvailable(std::size_t i, bool available) {
    if (i < buttons.size() && buttons[i]) buttons[i]->interactable = available;
    if (i < dises.size() && dises[i]) dises[i]->SetEnabled(!available);
}

void ManModeButtons::ResetValues() {
    for (std::size_t i = 0; i < butImage.size(); ++i) {
        if (butImage[i]) butImage[i]->SetFillAmount(1.f);
        SetAvailable(i, true);
    }
}

void ManModeButtons::IsPlaying(bool isPlaying) {
    gameOnMu = isPlaying;
    // During a cooldown only the flag changes: a pause stops the refill, and WaitButton does the
    // unlocking.
    if (artis) return;
    for (std::size_t i = 0; i < buttons.size(); ++i) SetAvailable(i, isPlaying);
}

void ManModeButtons::ButtonClick(int num) {
    selectedBut = num;
    if (static_cast<std::size_t>(num) < butImage.size() && butImage[num])
        butImage[num]->SetFillAmount(0.f);
    for (std::size_t i = 0; i < dises.size(); ++i)
        if (static_cast<int>(i) != num) SetAvailable(i, false);
    // The clicked button just stops being clickable; its cover is left as it was, unlike those of
    // the others.
    if (static_cast<std::size_t>(num) < buttons.size() && buttons[num])
        buttons[num]->interactable = false;
    artis = true;
    StartRoutine(WaitButton(num));
}

void ManModeButtons::Update() {
    if (!artis || !gameOnMu) return;
    if (static_cast<std::size_t>(selectedBut) < butImage.size() && butImage[selectedBut])
        butImage[selectedBut]->SetFillAmount(butImage[selectedBut]->fillAmount() + number);
}

sk::Routine ManModeButtons::WaitButton(int num) {
    sk::Image* fill =
        static_cast<std::size_t>(num) < butImage.size() ? butImage[num].get() : nullptr;
    // Without an image there is nothing to refill, so the condition holds at once.
    co_await sk::Until([fill] { return fill == nullptr || fill->fillAmount() == 1.f; });
    artis = false;
    if (static_cast<std::size_t>(num) < buttons.size() && buttons[num])
        buttons[num]->interactable = true;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (static_cast<int>(i) != num) SetAvailable(i, true);
}
