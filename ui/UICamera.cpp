#include "ui/UICamera.h"

#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Services.h"
#include "ui/CanvasScaler.h"

namespace ui {

namespace {

// Every marker alive, in the order they were made: what follows the world on screen asks for the
// screens' camera every frame, so it looks through these instead of the whole scene.
std::vector<UICamera*>& Markers() {
  static std::vector<UICamera*> markers;
  return markers;
}

struct ScreenWatch {
  engine::Signal<> resized;
  int lastWidth = -1;
  int lastHeight = -1;
};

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

engine::Vector3 UICamera::ScreenToWorld(const engine::Ref<engine::Camera>& camera, engine::Vector3 screen) {
  return camera ? camera->ScreenToWorldPoint(screen) : CanvasScaler::ScreenToWorld(screen);
}

engine::Signal<>& UICamera::screenResized() { return engine::Services::GetOrPut<ScreenWatch>().resized; }

engine::Sink<> UICamera::onScreenResize() { return screenResized().sink(); }

void UICamera::CheckScreenSize() {
  ScreenWatch& watch = engine::Services::GetOrPut<ScreenWatch>();
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (width == watch.lastWidth && height == watch.lastHeight) return;
  const bool first = watch.lastWidth < 0;
  watch.lastWidth = width;
  watch.lastHeight = height;
  if (!first) watch.resized.Raise();
}

}  // namespace ui
