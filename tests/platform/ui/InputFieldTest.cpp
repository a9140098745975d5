#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"

namespace {

class InputFieldTest : public uitest::UiTest {
  protected:
    sk::InputField& field = MakeField();
    std::vector<std::string> ended;

    sk::InputField& MakeField() {
        sk::RectTransform& box = Box(canvas.gameObject(), "Name", {100.f, 100.f}, {300.f, 50.f});
        box.gameObject().AddComponent<sk::Image>();
        sk::Text& label =
            sk::AddUiChild(box.gameObject(), "Text").gameObject().AddComponent<sk::Text>();
        auto& f = box.gameObject().AddComponent<sk::InputField>();
        f.textComponent = label;
        f.characterLimit = 5;
        f.onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        return f;
    }
    const std::string& Shown() const { return field.textComponent->text; }
    void Type(const std::string& typing) {
        input.Type(typing);
        Frame();
    }
    void TapField() { Tap(Px({250.f, 125.f})); }
};

// Typing reaches the field only while it has the keyboard; it keeps the letters the font
// draws up to its limit, erases whole letters, and Enter hands the text on.
TEST_F(InputFieldTest, ItEditsOnlyWhileFocusedAndEnterHandsTheTextOn) {
    field.text = "Ana";
    Type("x");
    EXPECT_EQ(field.text, "Ana");
    EXPECT_FALSE(field.isFocused());

    TapField();
    ASSERT_TRUE(field.isFocused());
    EXPECT_EQ(Shown(), "Ana_");
    // é is two bytes and one letter; the emoji and the tab are not drawn; the limit is 5.
    Type("\xC3\xA9\xF0\x9F\x98\x80\t");
    EXPECT_EQ(field.text, "Ana\xC3\xA9");
    Type("bc");
    EXPECT_EQ(field.text,
              "Ana\xC3\xA9"
              "b");
    Type(std::string(2, sk::InputSystem::kBackspace));
    EXPECT_EQ(field.text, "Ana");
    EXPECT_TRUE(ended.empty());

    Type(std::string("o") + sk::InputSystem::kEnter + "zz");
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Anao"}));
    EXPECT_EQ(field.text, "Anao");  // what followed Enter went nowhere
    EXPECT_EQ(Shown(), "Anao");
    // Backspace on an empty field erases nothing.
    TapField();
    Type(std::string(6, sk::InputSystem::kBackspace));
    EXPECT_EQ(field.text, "");
}

// A press elsewhere ends the edit and a press on the field itself keeps it; hidden, the
// field lets go of the keyboard and keeps what was typed.
TEST_F(InputFieldTest, APressElsewhereEndsTheEditAndHidingLetsGoOfTheKeyboard) {
    TapField();
    TapField();
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(ended.empty());
    Tap(Px({900.f, 600.f}));
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended.size(), 1u);

    TapField();
    Type("Li");
    field.gameObject().SetActive(false);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{""}));
    EXPECT_EQ(field.text, "Li");
    EXPECT_EQ(Shown(), "Li");
    field.gameObject().SetActive(true);
    Type("x");
    EXPECT_EQ(field.text, "Li");
}

}  // namespace
