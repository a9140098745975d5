#pragma once

#include "platform/core/Behaviour.hpp"

namespace sk {
class Slider;
class Text;
}  // namespace sk

// The age gate: a slider of birth years, its label, OK, the privacy-policy link and a way
// into the training. The age is counted in the year 2020 whatever today's date is.
class GetAge : public sk::Behaviour {
  public:
    static constexpr int kAgeYear = 2020;

    // Authored.
    sk::Ref<sk::Slider> ageSli;
    sk::Ref<sk::Text> ageText;

    void Update() override;

    // The slider's year, rounded halves to even.
    int SelectedYear() const;

    void OkBut();
    void PrivacyLink();
    void OpenTraining();
};
