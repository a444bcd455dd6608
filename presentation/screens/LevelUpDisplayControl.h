#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/cutscene/Cutscene.h"
#include "screens/navigation/UILayer.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class ZbActionSetTextEvent;
class ZbTweenFill;

// The level-up screen's animation: a bar fills from the old progress to the new one, then, when a
// whole level was passed, the new level point's name; a touch closes it once the chain has played.
// A level value is the level number plus the progress toward the next (2.6: level 2, 60 %).
class LevelUpDisplayControl : public engine::Component {
 public:
  using OnDone = std::function<void()>;
  struct GameParams {
    std::string prevLevelName;
    std::string newLevelName;
    float prevLevel = 0.0f;
    float currentLevel = 0.0f;
    OnDone onDone;

    GameParams& SetLevelNames(std::string l1, std::string l2) {
      prevLevelName = std::move(l1);
      newLevelName = std::move(l2);
      return *this;
    }
    GameParams& SetLevels(float previous, float current) {
      prevLevel = previous;
      currentLevel = current;
      return *this;
    }
    GameParams& SetDelegate(OnDone done) {
      onDone = std::move(done);
      return *this;
    }
    bool isSkillIncrease() const { return prevLevel < currentLevel; }
    bool isNextLevelReached() const;
  };

  engine::Ref<engine::Cutscene> addSkill;
  engine::Ref<engine::Cutscene> newSkillLevel;
  engine::Ref<engine::Cutscene> exitSkillLevel;
  std::shared_ptr<ZbTweenFill> tweenFill;
  std::shared_ptr<ZbActionSetTextEvent> nextLevelTextTitle;
  std::shared_ptr<ZbActionSetTextEvent> nextLevelTextLevel;
  std::shared_ptr<ZbActionSetTextEvent> setLevelText;
  engine::Ref<ui::Label> levelTitle;
  engine::Ref<ui::Label> levelSubtitle;
  engine::Ref<ui::Sprite> levelSlider;
  engine::Ref<engine::GameObject> touchToContinue;
  GameParams p;
  std::vector<engine::Ref<engine::Cutscene>> cutscenes;
  std::vector<engine::Ref<engine::Cutscene>> cutscenesToPlay;
  int currentPlayingCutscene = 0;
  bool animFinished = false;

  // Builds the screen (hidden) under parent.
  static engine::Ref<LevelUpDisplayControl> Build(const engine::Ref<engine::GameObject>& parent,
                                                  const std::string& name);

  // Binds the chain to the cutscenes' ends (once).
  void BindCutscenes();
  void ShowAnim(GameParams params);
  void ShowDrawAnim(GameParams params);
  void PlayNextAnim();
  void OnContinue();

 private:
  void Prepare();
  std::vector<engine::ScopedConnection> ends_;
};
