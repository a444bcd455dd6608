#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace ui {
class Table;
}
class UIShopItem;

// The equipment shop's tab of one gear type: a sideways carousel of the catalogue's items of that
// type (built once), one main button that reads "Buy", "Use" or "Using" for the centred item, and
// bars of the item's power or speed. The carousel starts centred on the equipped item; a swipe
// moves it with the finger and, let go, it rests on the tile nearest the centre, which becomes
// the active item. A click centres its tile (and, on the active one, runs the main button).
class ShopItemTab : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ShopItemTab";

  // One property bar: its caption, its filled sprite and the object holding both.
  struct PropertySlider {
    engine::Ref<ui::Label> label;
    engine::Ref<ui::Sprite> progress;
    engine::Ref<engine::GameObject> parent;
  };

  engine::Ref<ui::Table> table;
  // The catalogue's item type (StoreItemsConfig::ItemType as its number).
  int itemType = 0;
  engine::Ref<ui::Label> buttonLabel;
  engine::Ref<ui::Sprite> button;
  std::vector<PropertySlider> sliders;
  // Tiles in catalogue order with the index of their item in StoreItemsConfig::storeItems.
  std::vector<engine::Ref<UIShopItem>> tiles;
  std::map<const engine::GameObject*, size_t> mItems;
  engine::Ref<engine::GameObject> usedSceneObject;
  std::optional<size_t> activeItem;
  bool centered = false;
  // The tile the carousel rests on.
  engine::Ref<engine::GameObject> centeredObject;

  // The tab with its table, main button and two bars under parent (hidden).
  static engine::Ref<ShopItemTab> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name,
                                        int itemType);

  void BuildTiles();
  void SetActiveItem(std::optional<size_t> item);
  void OnClickOnItem(const engine::Ref<engine::GameObject>& tile);
  void OnButton();
  void OnBuyItemDialog(bool success);
  void CenterOn(const engine::Ref<engine::GameObject>& tile);
  // A swipe: further than kSwipeThreshold, the release rests the carousel on the nearest tile
  // and the click that may follow it is not taken as a click on a tile.
  static constexpr float kSwipeThreshold = 20.0f;
  void OnCarouselPress(bool pressed);
  void OnCarouselDrag(float dx);

  void Start() override;
  void Update() override;

 private:
  bool built_ = false;
  float swiped_ = 0.0f;
  bool swallowClick_ = false;
};
