/*
 * Turns the navigation manager's pending back request into a pop; without a manager nothing
 * happens.
 */
#include "screens/navigation/UILayer.h"

#include "screens/navigation/NavigationManager.h"

void UILayer::Update() {
  if (TakeBackPress()) OnBackPressed();
}

void UILayer::OnBackPressed() {
  if (auto manager = NavigationManager::instance()) manager->Pop(false, true);
}

bool UILayer::IsBackPressed() const {
  auto manager = NavigationManager::instance();
  return isEntered && escActivatesPop && manager && manager->shouldGoBack;
}

bool UILayer::TakeBackPress() {
  if (!IsBackPressed()) return false;
  // IsBackPressed was true, so the manager exists and needs no check.
  NavigationManager::instance()->ConsumeGoBack();
  return true;
}
