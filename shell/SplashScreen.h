#pragma once

#include "engine/Component.h"

// The first scene's start: the tutorial match until it was shown, else the main menu.
class SplashScreen : public engine::Component {
 public:
  void OnEnable() override;
};
