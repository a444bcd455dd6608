#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ComponentExtensions.h"
#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class Table;
}  // namespace ui

class AchivementsLayer;
class ZbStoryAchivementBase;

// One row of the story achievements list.
class AchivementListButton : public engine::Component {
 public:
  // The seam that opens the story conversation of an achievement (reporting it), filled by the
  // module of the screen that plays story conversations. Without one a click only logs.
  struct StoryOpener : SeamCall<void(ZbStoryAchivementBase&)> {
    using SeamCall::SeamCall;
  };

  engine::Ref<engine::GameObject> passLabel;
  engine::Ref<ui::Label> title;
  engine::Ref<ui::Label> text;
  engine::Ref<AchivementsLayer> achivementsLayer;
  ZbStoryAchivementBase* storyAchivement = nullptr;

  void Init(ZbStoryAchivementBase& achievement, engine::Ref<AchivementsLayer> layer, int index);
  void OnClick();
};

// The story achievements list. The controller holds no story achievements, so each opening hides
// every row and the list shows empty.
class AchivementsLayer : public UILayer {
 public:
  engine::Ref<ui::Table> table;
  std::vector<engine::Ref<AchivementListButton>> buttons;

  static engine::Ref<AchivementsLayer> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  void Init();
  void OnEnable() override { Init(); }
};

// The dialog the story conversation shows when it ends: the achievement's name and description;
// its button appears after 0.75 s and closes it.
class AchivementDialogUI : public engine::Component {
 public:
  static constexpr float kButtonDelay = 0.75f;

  engine::Ref<ui::Label> title;
  engine::Ref<ui::Label> description;
  engine::Ref<engine::GameObject> button;
  std::function<void()> onComplete;
  bool initialized = false;

  static engine::Ref<AchivementDialogUI> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  void Init();
  void ShowAchivement(const ZbStoryAchivementBase& achievement, std::function<void()> complete);
  void OnButtonClick();

 private:
  engine::RoutineHandle buttonWait_;
};
