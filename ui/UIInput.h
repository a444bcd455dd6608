#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/ColorMarkup.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"

namespace ui {

// A text entry field: its value and the label that shows it. Typed text is shown as typed (its
// colour markup escaped). Selected (pressed) it opens the engine's keyboard and edits its value
// with the text typed there: a deletion takes the last character, the return key ends the edit
// and keeps the text, the back key ends it and puts back the text it started with; selecting
// anything else or hiding the field ends it too, keeping the text. While it edits, its label ends
// with a caret. Text over `placeholder` replaces it. Stand-in: no caret moves, selection or
// character limit.
class UIInput : public engine::Component, public EventHandler {
 public:
  static constexpr const char* kCaret = "|";

  engine::Ref<Label> label;
  // The text that stands for an empty value: the first typed character replaces it.
  std::string placeholder;

  const std::string& value() const { return value_; }
  void SetValue(std::string text);
  bool editing() const { return editing_; }
  // Ends an edit, keeping the value (a platform's keyboard answered with the whole text).
  void FinishEditing() { StopEditing(true); }
  // The field being edited, if any.
  static engine::Ref<UIInput> current();

  void OnSelect(bool selected) override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void StartEditing();
  // Ends the edit; with `keep` clear the value goes back to what it was.
  void StopEditing(bool keep);
  void ShowValue();

  std::string value_;
  std::string before_;  // the value when the edit began
  bool editing_ = false;
  bool typed_ = false;  // whether the edit has changed the value yet
};

}  // namespace ui
