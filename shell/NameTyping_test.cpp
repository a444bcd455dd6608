// A name typed on the keyboard into the menu's name fields, as the window types it: the field is
// tapped, the text and the editing keys arrive through the engine's input, and the screen's own
// control (or the back key) stores what the field holds. No platform dialog stands in.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "progression/ZbPlayerSettings.h"
#include "shell/testing/ControlTaps.h"
#include "shell/testing/MenuSceneTest.h"
#include "ui/Label.h"
#include "ui/UIInput.h"

namespace {

using engine::GameObject;
using engine::InputInjector;
using engine::KeyCode;
using engine::Ref;

// A key pressed, or text typed when the key is None.
struct Press {
  KeyCode key = KeyCode::None;
  std::string text;
};
Press Key(KeyCode key) { return {key, {}}; }
Press Text(std::string text) { return {KeyCode::None, std::move(text)}; }

struct Typing {
  const char* name;
  std::vector<const char*> open;  // taps from the main menu that reach the screen
  const char* field;              // the name field, below the screen's root
  std::vector<Press> presses;     // once the field is tapped
  std::string typed;              // the field's value then
  bool keyboardOpen;              // whether the keyboard is still open then
  const char* finish;             // the control that stores the name; none: the back key
  std::string stored;             // the stored name afterwards
};

void PrintTo(const Typing& row, std::ostream* out) { *out << row.name; }

std::vector<Typing> Typings() {
  return {
      {"Settings_TheReturnKeyEndsTheEditAndDoneStoresIt",
       {"MainMenu/Settings"},
       "Settings/Name",
       {Key(KeyCode::Backspace), Key(KeyCode::Backspace), Key(KeyCode::Backspace), Text("Zo\xC3\xAB"),
        Key(KeyCode::Return)},
       "Zo\xC3\xAB",
       false,
       "Settings/Done",
       "Zo\xC3\xAB"},
      // The keyboard takes the back key: the edit is dropped and the screen stays; the next
      // back key leaves it, storing the name it shows.
      {"NameAndFlag_TheBackKeyDropsTheEditAndStaysOnTheScreen",
       {"MainMenu/PlayerButton"},
       "NameAndFlag/Name",
       {Text("Bob"), Key(KeyCode::Escape)},
       "Ann",
       false,
       nullptr,
       "Ann"},
      // A tap on Done while typing ends the edit with the text typed so far.
      {"NameAndFlag_DoneWhileTypingStoresTheTypedText",
       {"MainMenu/PlayerButton"},
       "NameAndFlag/Name",
       {Key(KeyCode::Backspace), Text("ie")},
       "Anie",
       true,
       "NameAndFlag/Back",
       "Anie"},
  };
}

class NameTypingTest : public shell_testing::MenuSceneTest, public ::testing::WithParamInterface<Typing> {
 protected:
  static void Tap(const std::string& path) {
    ASSERT_EQ(control_taps::Tap(Under(path)), "");
    Settle();
  }
  static void Run(const Press& press) {
    if (press.key == KeyCode::None) {
      InputInjector::Text(press.text);
    } else {
      InputInjector::PressKey(press.key);
    }
    while (InputInjector::pendingCount() > 0) engine::Runtime::Step();
    engine::Runtime::Step();
  }
};

TEST_P(NameTypingTest, ATappedNameFieldTakesTheKeyboardsText) {
  const Typing& row = GetParam();
  for (const char* step : row.open) ASSERT_NO_FATAL_FAILURE(Tap(step));
  const std::string screen = Top();
  const Ref<GameObject> object = GameObject::Find(Under(row.field));
  ASSERT_TRUE(object) << row.field;
  const Ref<ui::UIInput> field = object->GetComponent<ui::UIInput>();
  ASSERT_TRUE(field);
  EXPECT_FALSE(engine::Input::keyboardOpen());

  ASSERT_NO_FATAL_FAILURE(Tap(row.field));
  EXPECT_TRUE(engine::Input::keyboardOpen()) << "a tap on the field opens the keyboard";
  EXPECT_EQ(field->label->text(), std::string("Ann") + ui::UIInput::kCaret);
  for (const Press& press : row.presses) Run(press);
  EXPECT_EQ(field->value(), row.typed);
  EXPECT_EQ(engine::Input::keyboardOpen(), row.keyboardOpen);
  EXPECT_EQ(Top(), screen) << "typing stays on the screen";

  if (row.finish != nullptr) {
    ASSERT_NO_FATAL_FAILURE(Tap(row.finish));
  } else {
    control_taps::PressEscape();
    Settle();
  }
  EXPECT_FALSE(engine::Input::keyboardOpen());
  EXPECT_EQ(Top(), "MainMenu");
  EXPECT_EQ(ZbPlayerSettings::instance().Model().name.value_or("(none)"), row.stored);
}

INSTANTIATE_TEST_SUITE_P(Menu, NameTypingTest, ::testing::ValuesIn(Typings()),
                         [](const ::testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });

}  // namespace
