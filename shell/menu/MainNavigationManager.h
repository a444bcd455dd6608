#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/NavigationManager.h"

class PlayerSettingsLayer;

// The navigation of the second menu scene: it opens on the room selection when the menu
// parameters ask for it, with the daily prize and the first-time settings above when they are
// due (the daily prize is the spin wheel; the career group screen is the earlier career's
// opponents). Stand-in in part: the shop, story and tournament screens are held as scene objects
// until their screens exist.
class MainNavigationManager : public NavigationManager {
 public:
  engine::Ref<PlayerSettingsLayer> settings;
  engine::Ref<engine::GameObject> shop;
  engine::Ref<engine::GameObject> storyLayer;
  engine::Ref<engine::GameObject> dailyPrize;
  engine::Ref<engine::GameObject> leaderboards;
  engine::Ref<engine::GameObject> careerGroupLayer;
  engine::Ref<engine::GameObject> tournamentSelect;
  engine::Ref<engine::GameObject> multiplayerRoomSelect;

  bool CheckIfStoryNeedsToContinue() const { return false; }
  void OnLoadingOver() override;
};
