#include "ui/ImmediateGui.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/display/DisplayBackend.h"

namespace {

// Records what a paint asks of the canvas.
class RecordingCanvas : public engine::Canvas {
 public:
  std::vector<engine::Rect> rects;
  std::vector<std::string> texts;
  void FillRect(engine::Rect rect, engine::Color) override { rects.push_back(rect); }
  bool DrawPicture(engine::Rect, const engine::Texture2D&, engine::Color) override { return true; }
  bool DrawPicture(engine::Rect, const engine::Texture2D&, engine::Rect, engine::Color) override { return true; }
  float DrawText(float, float, float, std::string_view text, engine::Color) override {
    texts.emplace_back(text);
    return 0;
  }
  float TextWidth(float, std::string_view) override { return 0; }
  void SetClip(const engine::Rect*) override {}
};

class ImmediateGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    ui::ImmediateGui::Clear();
  }
  void TearDown() override {
    ui::ImmediateGui::Clear();
    engine::Runtime::Reset();
  }
};

// The panel is a column from the top left: each item a line, a button a box of its height, and
// a touch that begins on a painted button presses it in the next frame that draws it.
TEST_F(ImmediateGuiTest, APaintedButtonIsPressedByATouchOnIt) {
  bool pressed = false;
  const auto drawPanel = [&pressed] {
    ui::ImmediateGui::Label("Orientation: 1");
    pressed |= ui::ImmediateGui::Button("Reset camera rotation", 80);
    ui::ImmediateGui::Button("Reset base orientation", 80);
  };
  drawPanel();
  RecordingCanvas canvas;
  ui::ImmediateGui::Paint(canvas);
  EXPECT_EQ(canvas.texts,
            (std::vector<std::string>{"Orientation: 1", "Reset camera rotation", "Reset base orientation"}));
  const auto& buttons = ui::ImmediateGui::paintedButtons();
  ASSERT_EQ(buttons.size(), 2u);
  const float top = static_cast<float>(engine::Screen::height()) - ui::ImmediateGui::kTop;
  EXPECT_FLOAT_EQ(buttons[0].rect.height, 80);
  EXPECT_FLOAT_EQ(buttons[0].rect.y + buttons[0].rect.height, top - ui::ImmediateGui::kLineHeight - 4);
  EXPECT_LT(buttons[1].rect.y + buttons[1].rect.height, buttons[0].rect.y);

  // A touch off the buttons presses nothing; one on the first presses it alone.
  const engine::Rect first = buttons[0].rect;
  engine::InputInjector::Touch(0, {first.x + first.width + 50, first.y + 10}, engine::TouchPhase::Began);
  engine::Runtime::Step();
  drawPanel();
  EXPECT_FALSE(pressed);
  engine::InputInjector::Touch(1, {first.x + 20, first.y + 10}, engine::TouchPhase::Began);
  engine::Runtime::Step();
  drawPanel();
  EXPECT_TRUE(pressed);
}

// A panel left from an earlier frame is not painted.
TEST_F(ImmediateGuiTest, OnlyThePanelOfTheFrameJustRunIsPainted) {
  ui::ImmediateGui::Button("On/off gyro: True", 100);
  engine::Runtime::Step();
  RecordingCanvas canvas;
  ui::ImmediateGui::Paint(canvas);
  EXPECT_TRUE(canvas.texts.empty());
  EXPECT_TRUE(ui::ImmediateGui::paintedButtons().empty());
}

}  // namespace
