#pragma once

#include "screens/UIStyle.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/testing/ScreenResizeForTests.h"

// Raises the screens' events as their owners do: a layer change, a style change, a screen
// resize (tests of the listeners).
struct ScreenEventsForTests {
  static void LayerChanged() { NavigationManager::layerChanged().Raise(); }
  static void StyleChanged() { UIStyle::RaiseStyleChangedEvent(); }
  static void ScreenResized() { ui::ScreenResizeForTests::Raise(); }
};
