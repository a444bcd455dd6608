#pragma once

#include <functional>
#include <vector>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "progression/challenges/PlayerSkillButton.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class ScrollView;
class Sprite;
}  // namespace ui
class PlayerSkillTrainLayer;

// The special skills grid: a button per skill item at its row and column, a line from each item
// to the one it needs, and the first open item centred in the view. Built once, at the first
// showing; the buttons refresh themselves at every showing.
class PlayerSkillsScreen : public UILayer {
 public:
  engine::Ref<engine::GameObject> table;
  int columnWidth = 360;
  int columnHeight = 260;
  engine::Ref<ui::ScrollView> scrollView;
  engine::Ref<PlayerSkillTrainLayer> trainLayer;
  std::vector<engine::Ref<PlayerSkillButton>> buttons;
  std::vector<engine::Ref<ui::Sprite>> lines;
  // The button centred by the last Init; empty when every item is passed or locked.
  engine::Ref<PlayerSkillButton> focus;
  bool initialised = false;

  // The seam of what the grid does to the menu around it when it shows: the plain interface
  // background with the carbon panel turned out and no currency header. Filled by the shell;
  // empty does nothing.
  struct MenuAround : SeamCall<void()> {
    using SeamCall::SeamCall;
  };

  // The screen (hidden) under root, with its scrolled grid; its taps open trainLayer.
  static engine::Ref<PlayerSkillsScreen> Build(const engine::Ref<engine::GameObject>& root, const char* name,
                                               engine::Ref<PlayerSkillTrainLayer> trainLayer);

  void Init();
  void OnEnable() override;
};

// The share of the special skills completed, on a fill sprite, set whenever it is shown.
class SpecialSkillsFill : public engine::Component {
 public:
  engine::Ref<ui::Sprite> fillSprite;
  void UpdateFill();
  void OnEnable() override { UpdateFill(); }
};
