#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "progression/store/StoreItemsConfig.h"

namespace ui {
class Button;
}
class ShopControlLayer;

// A tab of the item shop: the button on the same object takes the active or the disabled tab
// colour as its normal colour.
class ShopTabButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ShopTabButton";

  StoreItemsConfig::ItemType type = StoreItemsConfig::ItemType::New;
  engine::Color activeTabColour = engine::Color(0.74f, 0.74f, 0.74f, 1.0f);
  engine::Color disabledTabColour = engine::Color(0.56f, 0.56f, 0.56f, 1.0f);
  engine::Ref<ShopControlLayer> shopLayer;

  void InitialiseTab(bool isActiveTab);
  void ActivateTab();
  void DeactivateTab();
  std::vector<const StoreItemsConfig::StoreItem*> GetTabItems() const;

 private:
  void SetNormalColour(engine::Color colour);
  engine::Ref<ui::Button> button_;
};
