#include "ui/ImmediateGui.h"

#include <algorithm>

#include "engine/Time.h"

namespace ui {

namespace {

struct GuiState {
  std::vector<ImmediateGui::Item> items;
  std::vector<std::string> presses;
  int frame = -1;
};

GuiState& State() {
  static GuiState state;
  return state;
}

// A new frame starts a new panel.
GuiState& Drawing() {
  GuiState& s = State();
  if (s.frame != engine::Time::frameCount()) {
    s.frame = engine::Time::frameCount();
    s.items.clear();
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

}  // namespace ui
