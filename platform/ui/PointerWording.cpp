#include "platform/ui/PointerWording.hpp"

#include <cctype>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Text.hpp"

namespace sk {
namespace {

bool Letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string PointerWording::Reworded(const std::string& text, bool mouse) {
    if (!mouse) return text;
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const bool start = i == 0 || !Letter(text[i - 1]);
        const bool tap = text.compare(i, 3, "Tap") == 0 || text.compare(i, 3, "tap") == 0;
        if (start && tap && (i + 3 >= text.size() || !Letter(text[i + 3]))) {
            out += text[i] == 'T' ? "Click" : "click";
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

void PointerWording::LateUpdate() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    if (text->text != written_) source_ = text->text;
    const bool mouse = World::Current().GetSystem<InputSystem>().pointerIsMouse();
    written_ = Reworded(source_, mouse);
    text->text = written_;
}

}  // namespace sk
