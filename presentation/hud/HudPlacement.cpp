/*
 * Maps a scene point to the screen through the main camera, then to the HUD through the UI camera,
 * and replaces z last.
 */
#include "presentation/hud/HudPlacement.h"

#include "engine/Camera.h"
#include "ui/UICamera.h"

engine::Vector3 HudPlacement::WorldToScreen(engine::Vector3 worldPoint) {
  const engine::Ref<engine::Camera> main = engine::Camera::main();
  return main ? main->WorldToScreenPoint(worldPoint) : worldPoint;
}

engine::Vector3 HudPlacement::WorldToHud(engine::Vector3 worldPoint, float hudDepth) {
  return ScreenToHud(WorldToScreen(worldPoint), hudDepth);
}

engine::Vector3 HudPlacement::ScreenToHud(engine::Vector3 screen, float hudDepth) {
  engine::Vector3 hud = ui::UICamera::ScreenToWorld(ui::UICamera::currentCamera(), screen);
  // The caller's depth wins over whatever z the conversion gave.
  hud.z = hudDepth;
  return hud;
}
