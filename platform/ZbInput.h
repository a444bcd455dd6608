#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/EventSystem.h"
#include "ui/UIInput.h"

// Hands a text entry field over to the platform's keyboard dialog: a click opens the dialog with
// the field's text, and the typed text comes back into the field.
class ZbInput : public engine::Component, public ui::EventHandler {
 public:
  engine::Ref<ui::UIInput> label;  // the text entry field on the same object

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { connections_.clear(); }
  void OnClick() override;
  // The dialog's answer: with success the field's value and its label become the typed text.
  void OnTextInput(const std::string& text, bool success);

 private:
  std::vector<engine::ScopedConnection> connections_;
};
