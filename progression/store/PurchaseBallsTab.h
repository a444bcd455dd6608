#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/InAppPurchase.h"

namespace ui {
class ScrollView;
class Table;
}  // namespace ui
class InAppButton;

// The simple pack list: an InAppButton row per pack of one type, built once when it starts; ten
// frames after each showing the table is laid out again and scrolled to its first row.
class PurchaseBallsTab : public engine::Component {
 public:
  static constexpr const char* kTypeName = "PurchaseBallsTab";

  engine::Ref<ui::Table> table;
  engine::Ref<ui::ScrollView> view;
  engine::Ref<engine::GameObject> firstObject;
  InAppPurchase::ItemType itemType = InAppPurchase::ItemType::Coins;
  std::vector<engine::Ref<InAppButton>> rows;
  int32_t tableRepositionCount = 0;
  bool isAligned = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;
};
