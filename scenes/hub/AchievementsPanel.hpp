#pragma once

#include <array>
#include <deque>
#include <string>

#include "platform/core/Behaviour.hpp"

namespace sk {
class Image;
class LocalAchievements;
class Text;
}  // namespace sk

// Draws what the local achievements service asks to show: its list of every achievement (when
// the hub's control asks the service for it) and, for a few seconds each, the notice of a
// first completion.
class AchievementsPanel : public sk::Behaviour {
  public:
    static constexpr int kRows = 21;
    static constexpr float kNoticeSeconds = 2.5f;

    struct Row {
        sk::Ref<sk::GameObject> row;
        sk::Ref<sk::Image> mark;
        sk::Ref<sk::Text> title, description, state;
    };

    sk::Ref<sk::GameObject> panel;
    sk::Ref<sk::Text> count;
    std::array<Row, kRows> rows;
    sk::Ref<sk::GameObject> notice;
    sk::Ref<sk::Text> noticeText;

    void Update() override;
    // Fills the rows from the service's list.
    void Refresh();

  private:
    sk::Routine ShowNotices();
    static sk::LocalAchievements* Service();

    std::deque<std::string> pending_;
    bool showing_ = false;
};
