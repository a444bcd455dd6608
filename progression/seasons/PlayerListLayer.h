#pragma once

#include <vector>

#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Table;
}  // namespace ui

class PlayerListItem;

// The roster list: one item per tournament player, each starting a free match.
class PlayerListLayer : public UILayer {
 public:
  static constexpr const char* kItemTemplate = "PlayerListItem";

  engine::Ref<ui::Table> table;
  std::vector<engine::Ref<PlayerListItem>> items;

  // Builds the screen (hidden) under parent, with its item template.
  static engine::Ref<PlayerListLayer> Build(const engine::Ref<engine::GameObject>& parent);

  void OnEnable() override;
};
