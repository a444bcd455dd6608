#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Opens the spin wheel again when the app returns from the background with the daily prize due:
// on the menu whose navigation holds the wheel, once its loading is over and when the wheel is
// not on the stack already.
class DailyPrizeLoader : public engine::Component {
 public:
  // The wheel's screen (the menu navigation's daily prize screen).
  engine::Ref<engine::GameObject> dailyPrize;

  // Pushes the wheel when due; false when nothing was pushed.
  bool Recheck();

  void OnApplicationPause(bool paused) override;
};
