#pragma once

#include <memory>

// What the menu scene shows when it opens; kept across scene loads.
class MenuParameters {
 public:
  class MenuParams {
   public:
    enum class ShowScreen { None = 0, Multiplayer = 1, Career = 2 };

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
    if (!_menuParams) _menuParams = std::make_shared<MenuParams>();
    return _menuParams;
  }
  static void InitParameters(std::shared_ptr<MenuParams> params) { _menuParams = std::move(params); }

 private:
  static inline std::shared_ptr<MenuParams> _menuParams;
};
