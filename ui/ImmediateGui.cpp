#include "ui/ImmediateGui.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/display/DisplayBackend.h"

namespace ui {

namespace {

struct GuiState {
  std::vector<ImmediateGui::Item> items;
  std::vector<std::string> presses;
  std::vector<ImmediateGui::PaintedButton> painted;
  int frame = -1;
};

GuiState& State() {
  static GuiState state;
  return state;
}

// A new frame starts a new panel; a touch that began on a painted button presses it.
GuiState& Drawing() {
  GuiState& s = State();
  if (s.frame != engine::Time::frameCount()) {
    s.frame = engine::Time::frameCount();
    s.items.clear();
    for (const engine::Touch& touch : engine::Input::touches()) {
      if (touch.phase != engine::TouchPhase::Began) continue;
      for (const ImmediateGui::PaintedButton& button : s.painted) {
        if (button.rect.Contains(touch.position)) s.presses.push_back(button.text);
      }
    }
  }
  return s;
}

}  // namespace

void ImmediateGui::Label(const std::string& text) { Drawing().items.push_back({false, text, 0}); }

bool ImmediateGui::Button(const std::string& text, float height) {
  GuiState& s = Drawing();
  s.items.push_back({true, text, height});
  const auto found = std::find_if(s.presses.begin(), s.presses.end(),
                                  [&](const std::string& prefix) { return text.rfind(prefix, 0) == 0; });
  if (found == s.presses.end()) return false;
  s.presses.erase(found);
  return true;
}

void ImmediateGui::Press(const std::string& textPrefix) { State().presses.push_back(textPrefix); }
const std::vector<ImmediateGui::Item>& ImmediateGui::items() { return State().items; }
void ImmediateGui::BeginFrame() { State().items.clear(); }
void ImmediateGui::Clear() { State() = GuiState(); }

void ImmediateGui::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::Display::AddOverlay(&ImmediateGui::Paint);
}

const std::vector<ImmediateGui::PaintedButton>& ImmediateGui::paintedButtons() { return State().painted; }

void ImmediateGui::Paint(engine::Canvas& canvas) {
  GuiState& s = State();
  s.painted.clear();
  // Only a panel drawn by the frame just run (a panel of an earlier frame has gone).
  if (s.items.empty() || s.frame != engine::Time::frameCount()) return;
  canvas.SetClip(nullptr);
  float top = static_cast<float>(engine::Screen::height()) - kTop;
  for (const Item& item : s.items) {
    const float height = item.isButton ? std::max(item.height, kLineHeight) : kLineHeight;
    const engine::Rect rect(kLeft, top - height, kWidth, height);
    if (item.isButton) {
      canvas.FillRect(rect, engine::Color(0.15f, 0.15f, 0.15f, 0.8f));
      s.painted.push_back({rect, item.text});
    }
    const float baseline = rect.y + (height - kTextSize) / 2 + kTextSize * 0.2f;
    canvas.DrawText(rect.x + 8, baseline, kTextSize, item.text, engine::Color::white());
    top -= height + 4;
  }
}

}  // namespace ui
