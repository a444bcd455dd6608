#pragma once

#include "screens/navigation/UILayer.h"

// The settings screen: name, flag and notifications.
class PlayerSettingsLayer : public UILayer {
 public:
  // The player must choose a name and a flag before leaving. Set on creation and by
  // ShowFirstTime, cleared when the screen is hidden.
  bool mustSelectNameAndFlag = true;

  void ShowFirstTime() { mustSelectNameAndFlag = true; }

  void OnDisable() override { mustSelectNameAndFlag = false; }
};
