/*
 * Blends the background's alpha linearly from one value to another over the duration, then hides
 * the overlay if asked and reports back. FadeFromTo resets the state that Update advances each
 * frame.
 */
#include "screens/navigation/LoadingLayer.h"

#include <algorithm>

#include "engine/Time.h"
#include "ui/Sprite.h"

engine::Ref<engine::GameObject> LoadingLayer::cachedSceneObject() {
  if (!cachedSceneObject_) cachedSceneObject_ = gameObject();
  return cachedSceneObject_;
}

void LoadingLayer::FadeFromTo(float fromAlpha, float toAlpha, OnLoadingDone done, bool deactivate) {
  engine::Time::SetTimeScale(1.0f);
  from = fromAlpha;
  to = toAlpha;
  onDone = std::move(done);
  deactivateWhenDone = deactivate;
  time = 0.0f;
  cachedSceneObject()->SetActive(true);
  if (background) background->SetAlpha(from);
}

void LoadingLayer::Update() {
  time += engine::Time::unscaledDeltaTime();
  const float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
  if (background) background->SetAlpha(from + t * (to - from));
  if (time < duration) return;
  if (deactivateWhenDone) cachedSceneObject()->SetActive(false);
  // Emptied before the call, so it runs once and may start another fade with its own callback.
  auto done = std::move(onDone);
  onDone = nullptr;
  if (done) done();
}
