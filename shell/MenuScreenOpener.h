#pragma once

#include <string>

#include "engine/Component.h"

// The developer switch --menu-screen=NAME (for screenshots): once the menu has opened, the screen
// of that name shows as a player would open it. "Shop" is the equipment shop on its rackets,
// "CareerStage" the career map with the dialog of its current stage, any other name the
// navigation's screen of that name ("Settings", "Profile", ..). "MainMenu" is the main menu past the
// first run's intro (the intro tapped away as by a player who has seen the menu's tutorial). An
// unknown name ends the run with an error line and status 2.
class MenuScreenOpener : public engine::Component {
 public:
  static bool Requested();
  // Makes the opener when the menu scene loads (with the switch given).
  static void Register();

  std::string screen;

  void Update() override;

 private:
  bool Open();
  // Taps the intro away once it lets the player continue; true once it is gone.
  bool PassIntro();
  int frames_ = 0;
  bool opened_ = false;
  int dialogIn_ = -1;
};
