#include "platform/ZbInput.h"

#include "engine/Log.h"
#include "platform/ZbKeyboardInput.h"

void ZbInput::Awake() {
  // Only the Windows Store builds hand the field to the platform's dialog; none is built here,
  // so the toolkit keeps editing the field.
  label = GetComponent<ui::UIInput>();
}

void ZbInput::OnEnable() {
  connections_.clear();
  const engine::Ref<ZbInput> self(this);
  connections_.push_back(ZbKeyboardInput::onInput().Connect([self](const std::string& text, bool success) {
    if (self) self->OnTextInput(text, success);
  }));
  engine::Log::Info("ZbInput enabled");
}

void ZbInput::OnDisable() {
  connections_.clear();
  engine::Log::Info("ZbInput disabled");
}

void ZbInput::OnClick() {
  engine::Log::Info("ZbInput click");
  // The field's text as the player sees it (its label holds the escaped form).
  if (label) ZbKeyboardInput::ShowInput("Input Dialog", label->value());
}

void ZbInput::OnTextInput(const std::string& text, bool success) {
  if (!success || !label) return;
  label->SetValue(text);
  label->FinishEditing();
}
