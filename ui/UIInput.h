#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"

namespace ui {

// A text entry field: its value and the label that shows it. Typed text is shown as typed (its
// colour markup escaped). Stand-in: no caret, selection or on-screen editing; the platform's
// keyboard dialog (or the code) sets the value.
class UIInput : public engine::Component {
 public:
  engine::Ref<Label> label;

  const std::string& value() const { return value_; }
  void SetValue(std::string text) {
    value_ = std::move(text);
    if (label) label->SetText(ColorMarkup::Escape(value_));
  }

 private:
  std::string value_;
};

}  // namespace ui
