#pragma once

// The cheats and the test-rooms screen of the debug screens. They exist only in a developer
// build (TT_DEVELOPER_BUILD): a player's build has none of them.
#if TT_DEVELOPER_BUILD

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "tools/firstgen/AwardPointParams.h"

class SeasonTournamentLayer;
namespace ui {
class Label;
class Table;
}  // namespace ui

namespace firstgen {

// Plays a season event match without playing it: energy in, the win's coins out.
class EnergyToCoinsConverter : public engine::Component {
 public:
  static constexpr const char* kTypeName = "EnergyToCoinsConverter";
  int energyCost = 10;
  engine::Ref<SeasonTournamentLayer> tournamentLayer;
  engine::Ref<ui::Label> title;
  bool alwaysWin = false;
  bool alwaysLose = false;

  // Enough energy for one imitated match.
  bool CanPlay() const;
  // The win switch first, then the lose switch, else a fair draw.
  bool IsWinner() const;
  // Spends the energy, pays a win's coins of the screen's tier and shows the level progress.
  void Convert();
  void Update() override;
};

// Empties the coin balance and clears every skill and attribute point.
class ResetStatsButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ResetStatsButton";
  void OnClick();
};

// One room look: its name, and a click that starts a default match in it.
class TestRoomsButton : public engine::Component {
 public:
  static constexpr const char* kTypeName = "TestRoomsButton";
  engine::Ref<ui::Label> text;
  RoomLook look = RoomLook::LivingRoomReflect128;

  static const char* LookName(RoomLook look);
  void Init(RoomLook roomLook);
  void OnClick() const;
};

// A button per room look, made from the template under the table when it first runs.
class TestRoomsLayer : public engine::Component {
 public:
  static constexpr const char* kTypeName = "TestRoomsLayer";
  engine::Ref<ui::Table> table;
  std::string buttonTemplate;

  void Start() override;
};

// The developer scene "DebugScreens" (--scene=DebugScreens): the cheats, the test rooms and the
// small debug components side by side.
struct DebugScreensScene {
  static constexpr const char* kSceneName = "DebugScreens";
  static constexpr const char* kRoomButtonTemplate = "TestRoomsButton";
  static void Register();
  static void Build();
};

}  // namespace firstgen

#endif  // TT_DEVELOPER_BUILD
