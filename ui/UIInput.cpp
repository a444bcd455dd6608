#include "ui/UIInput.h"

#include <utility>

#include "engine/Input.h"

namespace ui {
namespace {

engine::Ref<UIInput>& Current() {
  static engine::Ref<UIInput> current;
  return current;
}

// Drops the last UTF-8 character of a text.
void EraseLastCharacter(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((byte & 0xC0u) != 0x80u) break;  // not a continuation byte: the character's first
  }
}

}  // namespace

engine::Ref<UIInput> UIInput::current() { return Current(); }

void UIInput::SetValue(std::string text) {
  value_ = std::move(text);
  ShowValue();
}

void UIInput::ShowValue() {
  if (label) label->SetText(ColorMarkup::Escape(value_) + (editing_ ? kCaret : ""));
}

void UIInput::OnSelect(bool selected) {
  if (!isActiveAndEnabled()) return;
  if (selected) {
    StartEditing();
  } else if (editing_) {
    StopEditing(true);
  }
}

void UIInput::OnDisable() {
  if (editing_) StopEditing(true);
}

void UIInput::OnDestroy() {
  if (editing_) StopEditing(true);
}

void UIInput::StartEditing() {
  if (editing_) return;
  if (const engine::Ref<UIInput> other = Current(); other && other.get() != this) other->StopEditing(true);
  editing_ = true;
  typed_ = false;
  before_ = value_;
  Current() = engine::Ref<UIInput>(this);
  engine::Input::OpenKeyboard();
  ShowValue();
}

void UIInput::StopEditing(bool keep) {
  if (!editing_) return;
  editing_ = false;
  // A field being destroyed no longer answers to its handle: the editing one is this one then.
  if (Current().get() == this || !Current()) {
    Current().Reset();
    engine::Input::CloseKeyboard();
  }
  if (!keep) value_ = before_;
  ShowValue();
}

void UIInput::Update() {
  if (!editing_) return;
  const std::string& typed = engine::Input::inputString();
  if (typed.empty()) return;
  for (const char c : typed) {
    switch (c) {
      case engine::Input::kEnterCharacter: StopEditing(true); return;
      case engine::Input::kCancelCharacter: StopEditing(false); return;
      case engine::Input::kDeleteCharacter:
        if (!typed_ && !placeholder.empty() && value_ == placeholder) value_.clear();
        typed_ = true;
        EraseLastCharacter(value_);
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20u || c == 0x7F) break;  // other controls type nothing
        if (!typed_ && !placeholder.empty() && value_ == placeholder) value_.clear();
        typed_ = true;
        value_ += c;
        break;
    }
  }
  ShowValue();
}

}  // namespace ui
