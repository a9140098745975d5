#pragma once

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiEvent.hpp"

namespace sk {

// A one-line text field. A click on it gives it the keyboard; while it has it, what is typed
// goes into `text` (letters the game's font draws, up to characterLimit of them), Backspace
// takes the last letter, and Enter or a press anywhere else hands the text to onEndEdit.
// Hidden, it lets go of the keyboard and keeps its text. Its label shows the text, with a
// caret while editing.
class InputField : public Selectable {
  public:
    std::string text;
    int characterLimit = 16;
    Ref<Text> textComponent;
    UiEvent<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData&) override;

  private:
    void EndEdit();

    bool focused_ = false;
};

}  // namespace sk
