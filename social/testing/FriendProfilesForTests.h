#pragma once

#include "social/friends/FriendProfilesManager.h"

// Tells a manager's listeners that its lists changed, as an answer or a clearing does (tests that
// fill the lists themselves).
struct FriendProfilesForTests {
  static void Announce(FriendProfilesManager& manager) { manager.onProfilesAvailable_.Raise(); }
};
