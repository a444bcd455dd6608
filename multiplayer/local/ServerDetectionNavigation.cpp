/*
 * Narrows the current navigation to this scene's type, where a failed cast gives an empty Ref, and
 * shows one of the two cameras while hiding the other.
 */
#include "multiplayer/local/ServerDetectionNavigation.h"

engine::Ref<ServerDetectionNavigation> ServerDetectionNavigation::Current() {
  const engine::Ref<NavigationManager> nav = NavigationManager::instance();
  if (!nav) return {};
  return engine::Ref<ServerDetectionNavigation>(dynamic_cast<ServerDetectionNavigation*>(nav.get()));
}

void ServerDetectionNavigation::EnableView(CameraType type) {
  if (racketCamera) racketCamera->SetActive(type == CameraType::RacketView);
  if (backgroundCamera) backgroundCamera->SetActive(type == CameraType::BackgroundView);
}
