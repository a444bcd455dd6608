#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace ui {
class Sprite;
}

// The full-screen overlay that fades when a scene starts and before the next one loads. The
// fade runs in real time, whatever the engine's time scale.
class LoadingLayer : public engine::Component {
 public:
  using OnLoadingDone = std::function<void()>;

  OnLoadingDone onDone;
  engine::Ref<ui::Sprite> background;
  float duration = 0.1f;
  float from = 1.0f;
  float to = 0.0f;
  float time = 0.0f;
  bool deactivateWhenDone = true;

  // Sets the time scale to 1 and starts a fade of the background's alpha.
  void FadeFromTo(float fromAlpha, float toAlpha, OnLoadingDone done, bool deactivate);
  void Update() override;

 private:
  engine::Ref<engine::GameObject> cachedSceneObject();
  engine::Ref<engine::GameObject> cachedSceneObject_;
};
