#pragma once

// The main menu scene "MenuSceneDemo": its navigation (TableTennisMainNavigation) with the
// start-up panel, the main menu, the intro, the dialogs and the screens this build has; and the
// second menu scene "NewMenuScene".
class MenuScene {
 public:
  // Object names the tests and the log use.
  static constexpr const char* kMainMenu = "MainMenu";
  static constexpr const char* kStartupPanel = "StartupPanel";
  static constexpr const char* kIntro = "IntroScreen";
  static constexpr const char* kCustomisation = "Customisation";
  static constexpr const char* kCurrencyStore = "CurrencyStore";
  static constexpr const char* kNameAndFlag = "NameAndFlag";
  static constexpr const char* kProfile = "Profile";
  static constexpr const char* kSettings = "Settings";
  static constexpr const char* kLooks = "Looks";
  static constexpr const char* kCoupon = "Coupon";
  static constexpr const char* kAchievements = "Achievements";

  // Builds the scene (a scene builder).
  static void Build();
  // The second menu scene "NewMenuScene" with its MainNavigationManager.
  static void BuildMultiplayerMenu();
};
