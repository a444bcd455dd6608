#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class LeaderboardsAdapter;
class LeaderboardsLayer;
class PrizesPopUpLayer;

// Turns the stored winnings of a finished competition into the player's reward: pays them into
// the wallet at once, shows the prizes pop-up when the player was ranked on a board and, when
// displayLeaderboard is set, then the finished boards. It keeps the prizes client looking for the
// next competition's winnings. Its start runs the first time its object is switched on. With two
// callers subscribed, the first pays and shows; the other finds the winnings gone and does nothing.
class WinningsCaller : public engine::Component {
 public:
  static constexpr const char* kTypeName = "WinningsCaller";
  engine::Ref<engine::GameObject> prizesWindow;
  engine::Ref<PrizesPopUpLayer> prizesLayer;
  engine::Ref<engine::GameObject> displayWindow;
  engine::Ref<LeaderboardsLayer> displayLayer;
  bool displayLeaderboard = true;
  bool test = false;
  std::shared_ptr<LeaderboardsAdapter> winnings;

  void DisplayWinnings(std::shared_ptr<LeaderboardsAdapter> shown);
  void ApplyWinnings(const LeaderboardsAdapter& shown);
  void OnDisplayPrizesComplete();

  void Start() override;
  void OnDestroy() override;

 private:
  static int Rating();
  static std::string Country();
  engine::ScopedConnection subscription_;
};
