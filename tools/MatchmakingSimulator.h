#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "tools/MultiplayerConnectMain.h"

class RoomServiceClone;

// The matchmaking simulator scene's settings, the asset "MatchmakingSimulator": the service's
// delays, the driver's mode and player descriptions, and the width of the skill bands the report
// groups connect times by.
class MatchmakingSimulatorSettings : public engine::ScriptableObject {
 public:
  static constexpr const char* kTypeName = "MatchmakingSimulator";
  float timeToJoin = 0.2f;
  float timeToCreate = 0.2f;
  bool chooseRandomPlayers = false;
  bool eachPlayerSeparate = false;
  bool prewarm = false;
  int numRandomPlayers = 0;
  float skillBandWidth = 500;
  std::vector<MultiplayerConnectMain::PlayerDescription> players;
};
// Refuses an empty player list, negative delays and a band width of 0 or less.
void from_json(const nlohmann::json& j, MatchmakingSimulatorSettings& settings);

// The tool scene "MatchmakingSimulator" (`tabletennis-tools matchmaking --players=N --seed=S
// --seconds=T`): a lobby, rooms and active-matches object, the imitation room service, the
// driver and this report. It ends when every player the driver spawns is in a match or after T
// seconds of simulated time (60 by default), and reports each player's connect time and, per
// skill band, the median and 95th percentile.
class MatchmakingSimulator : public engine::Component {
 public:
  static constexpr const char* kScene = "MatchmakingSimulator";
  static constexpr const char* kPlayerTemplate = "MatchTestPlayer";
  static void Register();
  // Builds the scene from the settings (the command line's --players set N random players).
  static engine::Ref<MatchmakingSimulator> Build(const MatchmakingSimulatorSettings& settings);

  engine::Ref<MultiplayerConnectMain> driver;
  engine::Ref<RoomServiceClone> service;
  float seconds = 60;
  float skillBandWidth = 500;
  bool quitWhenDone = true;
  bool finished = false;
  std::vector<std::string> lines;  // the report

  void Start() override;
  void Update() override;
  // The players the driver will have spawned in all.
  int ExpectedPlayers() const;

 private:
  void Finish();
  bool bad_ = false;
  // The spawned players from the first, all in a match.
  size_t connectedPrefix_ = 0;
};
