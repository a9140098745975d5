#include "platform/ui/InputField.hpp"

#include "platform/input/Input.hpp"
#include "platform/render/Font.hpp"
#include "platform/render/TextLayout.hpp"

namespace sk {
namespace {

constexpr const char* kCaret = "_";

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void EraseLastLetter(std::string& s) {
    while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// One UTF-8 sequence from `s` at `i` (advanced past it).
std::string_view NextSequence(std::string_view s, size_t& i) {
    const size_t start = i++;
    while (i < s.size() && IsContinuationByte(s[i])) ++i;
    return s.substr(start, i - start);
}

}  // namespace

void InputField::OnPointerClick(PointerEventData&) {
    if (interactable) focused_ = true;
}

void InputField::Update() {
    if (!focused_) return;
    // A press that began this frame anywhere but on the field ends the edit; one on the
    // field itself has reached it before this step.
    if (Input::GetMouseButtonDown(0) && !pointerDown()) {
        EndEdit();
        return;
    }
    const std::string& typed = Input::typed();
    size_t letters = DecodeUtf8(text).size();
    for (size_t i = 0; i < typed.size();) {
        const std::string_view sequence = NextSequence(typed, i);
        if (sequence.size() == 1 && sequence[0] == InputSystem::kEnter) {
            EndEdit();
            return;
        }
        if (sequence.size() == 1 && sequence[0] == InputSystem::kBackspace) {
            EraseLastLetter(text);
            if (letters > 0) --letters;
            continue;
        }
        const std::vector<uint32_t> code = DecodeUtf8(sequence);
        if (code.size() != 1 || !Font::HasGlyph(code[0])) continue;
        if (static_cast<int>(letters) >= characterLimit) continue;
        text += sequence;
        ++letters;
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (Text* label = textComponent.get()) label->text = focused_ ? text + kCaret : text;
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hidden (its panel closed, its scene gone), it lets go of the keyboard and keeps its
    // text; nothing is handed on, since what listens may be going too.
    focused_ = false;
    if (Text* label = textComponent.get()) label->text = text;
}

void InputField::EndEdit() {
    focused_ = false;
    onEndEdit.Invoke(text);
}

}  // namespace sk
