/*
 * Shows the local achievements service's list and its notices. Update polls the service: a list
 * request fills the rows and opens the panel, while notice texts join a queue that one coroutine
 * shows in turn. With another kind of service nothing is shown.
 */
#include "scenes/hub/AchievementsPanel.hpp"

#include "platform/core/Color.hpp"
#include "platform/services/Achievements.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

constexpr sk::Color kUnlocked{0.95f, 0.77f, 0.17f, 1.f};
constexpr sk::Color kLocked{0.12f, 0.15f, 0.22f, 1.f};
constexpr sk::Color kLockedText{0.72f, 0.76f, 0.84f, 1.f};

}  // namespace

// The cast gives null when the current service is not the local one, so callers test the result.
sk::LocalAchievements* AchievementsPanel::Service() {
    return dynamic_cast<sk::LocalAchievements*>(&sk::AchievementService::Current());
}

void AchievementsPanel::Update() {
    sk::LocalAchievements* service = Service();
    if (!service) return;
    if (service->TakeListRequest()) {
        Refresh();
        if (panel) panel->SetActive(true);
    }
    for (std::string& text : service->TakeNotices()) pending_.push_back(std::move(text));
    // A running coroutine also picks up texts queued meanwhile, so a second one would only fight
    // over the same notice.
    if (!pending_.empty() && !showing_) StartRoutine(ShowNotices());
}

void AchievementsPanel::Refresh() {
    sk::LocalAchievements* service = Service();
    if (!service) return;
    const auto entries = service->Entries();
    int unlocked = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        Row& r = rows[i];
        const bool shown = i < entries.size();
        if (r.row) r.row->SetActive(shown);
        if (!shown) continue;
        const auto& e = entries[i];
        // Counts only entries that have a row, whereas the total below counts them all.
        unlocked += e.unlocked ? 1 : 0;
        if (r.title) r.title->text = e.info.title;
        if (r.description) r.description->text = e.info.description;
        if (r.state) {
            r.state->text = e.unlocked ? "UNLOCKED" : "LOCKED";
            r.state->color = e.unlocked ? kUnlocked : kLockedText;
        }
        if (r.mark) r.mark->color = e.unlocked ? kUnlocked : kLocked;
    }
    if (count)
        count->text =
            std::to_string(unlocked) + " of " + std::to_string(entries.size()) + " unlocked";
}

sk::Routine AchievementsPanel::ShowNotices() {
    showing_ = true;
    // Tested again after each wait, so a text queued during it is shown before showing_ falls.
    while (!pending_.empty()) {
        if (noticeText) noticeText->text = pending_.front();
        pending_.pop_front();
        if (notice) notice->SetActive(true);
        co_await sk::Seconds(kNoticeSeconds);
        if (notice) notice->SetActive(false);
    }
    showing_ = false;
}
