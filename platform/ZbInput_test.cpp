#include "platform/ZbInput.h"

#include <string>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "platform/ZbKeyboardInput.h"
#include "ui/Label.h"

namespace {

class ZbInputTest : public engine::testing::EngineTest {
 protected:
  void TearDown() override {
    Seam<ZbKeyboardInput::TextInputShower>::Reset();
    EngineTest::TearDown();
  }
};

TEST_F(ZbInputTest, TypedTextIsShownAsTypedWithItsMarkupEscaped) {
  auto object = engine::GameObject::Create("NameField");
  auto field = object->AddComponent<ui::UIInput>();
  field->label = object->AddComponent<ui::Label>();
  auto input = object->AddComponent<ZbInput>();
  std::string shownHeader, shownText;
  Seam<ZbKeyboardInput::TextInputShower>::Emplace([&](const std::string& header, const std::string& text) {
    shownHeader = header;
    shownText = text;
  });

  ZbKeyboardInput::NotifyOfTextInput("[FF0000]Red[-] [b]", true);
  EXPECT_EQ(field->value(), "[FF0000]Red[-] [b]");
  EXPECT_EQ(field->label->processedText(), "[FF0000]Red[-] [b]");
  const auto runs = field->label->runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].color, field->label->color());

  ZbKeyboardInput::NotifyOfTextInput("ignored", false);
  EXPECT_EQ(field->value(), "[FF0000]Red[-] [b]");

  input->OnClick();
  EXPECT_EQ(shownHeader, "Input Dialog");
  EXPECT_EQ(shownText, "[FF0000]Red[-] [b]");

  input->SetEnabled(false);
  ZbKeyboardInput::NotifyOfTextInput("after", true);
  EXPECT_EQ(field->value(), "[FF0000]Red[-] [b]");
}

}  // namespace
