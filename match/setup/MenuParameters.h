#pragma once

#include <memory>

#include "engine/Services.h"

// What the menu scene shows when it opens; kept in engine::Services, so it crosses scene loads
// (the shell fills it before it loads the menu) and an engine reset drops it.
class MenuParameters {
 public:
  class MenuParams {
   public:
    enum class ShowScreen { None = 0, Multiplayer = 1, Career = 2, Seasons = 3 };

    bool showTrainingTutorial = false;
    ShowScreen screenToShow = ShowScreen::None;

    bool multiplayerPush() const { return screenToShow == ShowScreen::Multiplayer; }
    // False clears the screen only when it is the multiplayer one.
    void multiplayerPush(bool value) { SetScreen(ShowScreen::Multiplayer, value); }
    bool showCareer() const { return screenToShow == ShowScreen::Career; }
    void showCareer(bool value) { SetScreen(ShowScreen::Career, value); }

   private:
    void SetScreen(ShowScreen screen, bool value) {
      if (value) {
        screenToShow = screen;
      } else if (screenToShow == screen) {
        screenToShow = ShowScreen::None;
      }
    }
  };

  // Created empty on the first read.
  static const std::shared_ptr<MenuParams>& InitParameters() {
    Stored& stored = engine::Services::GetOrPut<Stored>();
    if (!stored.params) stored.params = std::make_shared<MenuParams>();
    return stored.params;
  }
  static void InitParameters(std::shared_ptr<MenuParams> params) {
    engine::Services::GetOrPut<Stored>().params = std::move(params);
  }

 private:
  struct Stored {
    std::shared_ptr<MenuParams> params;
  };
};
