#include "ui/UICamera.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace ui {

engine::Ref<engine::Camera> UICamera::currentCamera() {
  for (const engine::Ref<UICamera>& marker : engine::Object::FindObjectsOfType<UICamera>()) {
    if (!marker || !marker->isActiveAndEnabled()) continue;
    if (engine::Ref<engine::Camera> camera = marker->GetComponent<engine::Camera>()) return camera;
  }
  return {};
}

void UICamera::CheckScreenSize() {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (width == lastWidth_ && height == lastHeight_) return;
  const bool first = lastWidth_ < 0;
  lastWidth_ = width;
  lastHeight_ = height;
  if (!first) onScreenResize.Invoke();
}

}  // namespace ui
