#include "ui/UIInput.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"

namespace {

using engine::Input;
using engine::InputInjector;
using engine::Ref;

class UIInputTest : public engine::testing::EngineTest {
 protected:
  Ref<ui::UIInput> Field(const std::string& name, const std::string& value, const std::string& placeholder = "") {
    auto object = engine::GameObject::Create(name);
    auto field = object->AddComponent<ui::UIInput>();
    field->label = object->AddComponent<ui::Label>();
    field->placeholder = placeholder;
    field->SetValue(value);
    return field;
  }
  // Types a text (with the keyboard's controls) and runs the frame that reads it.
  static void Type(const std::string& text) {
    InputInjector::Text(text);
    engine::Runtime::Step();
  }
};

// What a player types into a selected field, as the keyboard's text stream brings it.
TEST_F(UIInputTest, TheSelectedFieldEditsItsValueFromTheKeyboard) {
  struct Case {
    const char* what;
    std::string start, placeholder, typed;
    std::string value;  // once typed
    bool editing;       // still editing afterwards
  };
  const std::vector<Case> cases = {
      {"letters and deletions, then return", "Ann", "", "\bnie\n", "Annie", false},
      {"typing over the placeholder replaces it", "Enter your name", "Enter your name", "Zed\n", "Zed", false},
      {"a deletion over the placeholder clears it", "Enter your name", "Enter your name", "\b", "", true},
      {"a real name is kept under new letters", "Zed", "Enter your name", "a", "Zeda", true},
      {"the back key puts back the text it began with", "Enter your name", "Enter your name", "Bob\x1b",
       "Enter your name", false},
      {"a deletion takes a whole character", "Zo\xC3\xAB", "", "\b", "Zo", true},
      {"other controls type nothing", "A", "", "\t\r\x7f", "A", true},
      {"nothing after the return is typed", "A", "", "b\nc", "Ab", false},
      {"deleting an empty text", "", "", "\b\bx", "x", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Ref<ui::UIInput> field = Field("Name", c.start, c.placeholder);
    ui::EventSystem::SendSelect(field->gameObject(), true);
    EXPECT_TRUE(field->editing());
    EXPECT_TRUE(Input::keyboardOpen());
    Type(c.typed);
    EXPECT_EQ(field->value(), c.value);
    EXPECT_EQ(field->editing(), c.editing);
    EXPECT_EQ(Input::keyboardOpen(), c.editing);
    EXPECT_EQ(field->label->text(), ui::ColorMarkup::Escape(c.value) + (c.editing ? ui::UIInput::kCaret : ""));
    engine::Object::DestroyImmediate(field->gameObject());
    EXPECT_FALSE(Input::keyboardOpen()) << "a destroyed field leaves the keyboard open";
  }
}

// The edit ends, keeping its text, when the field loses its selection or is hidden; one field
// edits at a time; unselected, typing reaches no field.
TEST_F(UIInputTest, AFieldStopsEditingWhenDeselectedOrHidden) {
  const Ref<ui::UIInput> name = Field("Name", "Ann");
  const Ref<ui::UIInput> coupon = Field("Coupon", "");
  Type("lost");
  EXPECT_EQ(name->value(), "Ann");

  ui::EventSystem::SendSelect(name->gameObject(), true);
  Type("a");
  ui::EventSystem::SendSelect(coupon->gameObject(), true);
  EXPECT_FALSE(name->editing());
  EXPECT_EQ(name->label->text(), "Anna");
  EXPECT_EQ(ui::UIInput::current(), coupon);
  Type("[b]");
  EXPECT_EQ(coupon->value(), "[b]");
  EXPECT_EQ(name->value(), "Anna");
  ui::EventSystem::SendSelect(coupon->gameObject(), false);
  EXPECT_FALSE(coupon->editing());
  EXPECT_FALSE(Input::keyboardOpen());
  EXPECT_EQ(coupon->label->text(), ui::ColorMarkup::Escape("[b]"));

  ui::EventSystem::SendSelect(name->gameObject(), true);
  name->gameObject()->SetActive(false);
  EXPECT_FALSE(name->editing());
  EXPECT_FALSE(Input::keyboardOpen());
  EXPECT_EQ(name->value(), "Anna");

  // A disabled field (the platform's dialog edits it instead) takes no selection.
  name->gameObject()->SetActive(true);
  name->SetEnabled(false);
  ui::EventSystem::SendSelect(name->gameObject(), true);
  EXPECT_FALSE(name->editing());
  EXPECT_FALSE(Input::keyboardOpen());
}

}  // namespace
