#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace ui {
class ScrollView;
class Table;
}  // namespace ui

// The settings screen's scrolled list of options: when shown it hides the banner advert and, ten
// frames later, lays the table out once and aligns its first row to the top of the view.
class SettingsLayer : public engine::Component {
 public:
  static constexpr int kAlignFrame = 10;

  engine::Ref<engine::Transform> firstObject;
  engine::Ref<ui::ScrollView> view;
  engine::Ref<ui::Table> table;
  int tableRepositionCount = 0;
  bool isAligned = false;

  void OnEnable() override;
  void Update() override;
};
