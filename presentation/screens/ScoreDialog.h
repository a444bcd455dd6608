#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class UIPlayerScoreBoard;
namespace engine {
class Cutscene;
}
namespace ui {
class Label;
class Sprite;
}  // namespace ui

// The older score banner over a player's board, or a message banner, each played as a queue of
// three cutscenes (in, hold for the duration, out). Nothing opens it; the match HUD holds it.
class ScoreDialog : public engine::Component {
 public:
  using OnComplete = std::function<void()>;

  engine::Ref<engine::GameObject> uiSceneObject;
  engine::Ref<engine::GameObject> msgUiSceneObject;
  engine::Ref<ui::Label> name;
  engine::Ref<ui::Sprite> flag;
  engine::Ref<ui::Label> centerLabel;
  engine::Ref<ui::Label> bottomLabel;
  engine::Ref<ui::Label> msg1Label;
  engine::Ref<ui::Label> msg2Label;
  engine::Ref<engine::Cutscene> showAnimation;
  engine::Ref<engine::Cutscene> delayAnimation;
  engine::Ref<engine::Cutscene> hideAnimation;
  engine::Ref<engine::Cutscene> msgInAnimation;
  engine::Ref<engine::Cutscene> msgOutAnimation;
  OnComplete onComplete;
  std::vector<engine::Ref<engine::Cutscene>> cutscenesToShow;
  int currentCutsceneIndex = 0;
  bool initialized = false;

  void Show(const UIPlayerScoreBoard& scoreBoard, const std::string& mainText, const std::string& subText,
            float duration, OnComplete onComplete);
  void ShowMsg(const std::string& mainText, const std::string& subText, float duration, OnComplete onComplete);
  void ShowNextCutscene();

  // The banners (hidden) with their labels and five cutscenes of 0.3 s (the hold takes the duration).
  static engine::Ref<ScoreDialog> Build(const engine::Ref<engine::GameObject>& parent);

  void Awake() override { Init(); }

 private:
  void Init();
  void Play(std::vector<engine::Ref<engine::Cutscene>> queue, float duration, OnComplete complete);
  engine::Routine CompleteNextFrame(OnComplete complete);
};
