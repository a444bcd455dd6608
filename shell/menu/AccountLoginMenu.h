#pragma once

// What the account login buttons need of the main menu's cloud-sync manager, set once at
// start-up.
class AccountLoginMenu {
 public:
  static void Register();
};
