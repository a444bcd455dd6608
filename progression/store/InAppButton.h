#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/InAppPurchase.h"

namespace ui {
class Label;
}
class CoinsController;

// A pack row of the simple pack list: its amount and a click that starts the store's purchase at
// once, without the purchase screen (a credited purchase is shown by the purchase screen later).
class InAppButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "InAppButton";

  engine::Ref<ui::Label> count;
  engine::Ref<CoinsController> coinsController;
  InAppPurchase::InAppObject inApp;

  // The row named `name` under parent: its amount label and its click.
  static engine::Ref<InAppButton> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  void Init(const InAppPurchase::InAppObject& pack);
  void OnClick();
};
