#pragma once

// What the menu's outfit, profile and settings screens need of the main navigation and its
// character view, set once at start-up.
class SocialScreensMenu {
 public:
  static void Register();
};
