#pragma once

#include "screens/navigation/UILayer.h"

// The name and flag selection screen.
class NameAndCountrySelectController : public UILayer {
 public:
  // Shown as a full screen; otherwise it is pushed modally.
  bool fullScreen = false;
};
