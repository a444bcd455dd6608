#pragma once

#include "screens/navigation/UILayer.h"

// The bottom screen of the menu: the back key asks whether to leave the game instead of popping.
class TopLayerEscape : public UILayer {
 public:
  void Update() override;
  // "Exit" (false) leaves the app; either answer takes the dialog down.
  void OnExit(bool success);
};
