#pragma once

#include <functional>
#include <string>

#include "core/BehaviourSingleton.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace ui {
class Label;
class Sprite;
class TweenScale;
}  // namespace ui

// The coach's message: a title, a text and one button, with a fading background and a scaling
// entrance, pushed modally.
class TrainerDialogLayer : public engine::Component, public SceneInstance<TrainerDialogLayer> {
 public:
  using OnDialogComplete = std::function<void(bool)>;

  // The one of the loaded scene is its SceneInstance (instance(), empty when none).

  OnDialogComplete onDialogComplete;
  engine::Ref<ui::Label> textLabel;
  engine::Ref<ui::Label> okLabel;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<engine::GameObject> dialogSceneObject;
  engine::Ref<ui::TweenScale> display;
  engine::Ref<ui::Sprite> background;
  // The background's alpha as authored (read when the component is created).
  float backgroundAlpha = 1.0f;

  void ShowOk(const std::string& text, const std::string& ok, OnDialogComplete onComplete);
  void ShowOk(const std::string& title, const std::string& text, const std::string& ok, OnDialogComplete onComplete);
  void ShowOk(const std::string& title, const std::string& text, const std::string& ok, OnDialogComplete onComplete,
              float bgAlpha);
  // The callback once with true; without one the dialog pops itself.
  void OnOk();

  void Awake() override;
  void OnDestroy() override;
};
