#include "ui/UICamera.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace ui {

engine::Ref<engine::Camera> UICamera::currentCamera() {
  // Asked every frame by what follows the world on screen, so it looks without making a list.
  engine::Component* marker = engine::detail::FirstActiveComponent([](const engine::Component* c) {
    const auto* ui = dynamic_cast<const UICamera*>(c);
    return ui != nullptr && ui->isActiveAndEnabled() && ui->gameObject()->GetComponent<engine::Camera>();
  });
  return marker != nullptr ? marker->gameObject()->GetComponent<engine::Camera>() : engine::Ref<engine::Camera>();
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
