#include "ui/UICamera.h"

#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace ui {

namespace {

// Every marker alive, in the order they were made: what follows the world on screen asks for the
// screens' camera every frame, so it looks through these instead of the whole scene.
std::vector<UICamera*>& Markers() {
  static std::vector<UICamera*> markers;
  return markers;
}

}  // namespace

UICamera::UICamera() { Markers().push_back(this); }

UICamera::~UICamera() { std::erase(Markers(), this); }

engine::Ref<engine::Camera> UICamera::currentCamera() {
  for (UICamera* marker : Markers()) {
    if (!marker->isActiveAndEnabled()) continue;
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
