#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "screens/navigation/NavigationManager.h"

class PlayerSettingsLayer;
class ShopLayer;
class StoryDialogController;

// The navigation of the second menu scene: it opens on the room selection when the menu
// parameters ask for it, with the daily prize and the first-time settings above when they are
// due (the daily prize is the spin wheel; the career group screen is the earlier career's
// opponents). The shop, the story dialogue and the leaderboards are held for the screens that
// reach them through the navigation. The tournament selection is a titled screen of its own that
// nothing else fills or opens.
class MainNavigationManager : public NavigationManager {
 public:
  engine::Ref<PlayerSettingsLayer> settings;
  engine::Ref<ShopLayer> shop;
  engine::Ref<StoryDialogController> storyLayer;
  engine::Ref<engine::GameObject> dailyPrize;
  engine::Ref<engine::GameObject> leaderboards;
  engine::Ref<engine::GameObject> careerGroupLayer;
  engine::Ref<engine::GameObject> tournamentSelect;
  engine::Ref<engine::GameObject> multiplayerRoomSelect;

  bool CheckIfStoryNeedsToContinue() const { return false; }
  void OnLoadingOver() override;
};
