#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class MatchTestPlayer;
class RoomServiceClone;

// The matchmaking simulator's driver: when created it spawns simulated players from its player
// descriptions, in list order or at random, each a copy of the player template bound to the
// scene's imitation room service.
class MultiplayerConnectMain : public engine::Component {
 public:
  struct PlayerDescription {
    struct ConnectionTry {
      int numConnectionTries = 10;  // join attempts of a cycle are this + 1
      float timeBetweenConnectTries = 0.1f;
      float maxSkillLevelDifference = 1000;  // half width of the window at a cycle's last attempt
      FloatRange waitInRoom{8, 13};
      int repeatTimes = 1;  // cycles before the next stage; negative: this stage for ever
    };

    std::string name;
    FloatRange timeToWaitTillActive{0, 0};
    float skillLevel = 0;
    int numConnectTries = 10;
    float timeBetweenConnectTries = 0.1f;
    float maxSkillLevelDifference = 1000;
    FloatRange waitInRoom{8, 13};
    std::vector<ConnectionTry> connectionTry;  // at least one

    PlayerDescription Clone() const { return *this; }
  };

  std::string matchTestPlayerTemplate;  // a registered template carrying a MatchTestPlayer
  engine::Ref<RoomServiceClone> roomServiceClone;
  bool chooseRandomPlayers = false;
  bool eachPlayerSeparate = false;
  bool prewarm = false;
  int numRandomPlayers = 0;
  std::vector<PlayerDescription> players;
  std::vector<engine::Ref<MatchTestPlayer>> spawned;  // in spawn order

  void Start() override;
  engine::Ref<MatchTestPlayer> CreateTester(const PlayerDescription& desc);

 private:
  engine::Routine RunTest();
  engine::Routine RunTestRandom();
  engine::Routine RunTestRandomSeparate();
};

// Refuse a description without connection tries, a negative try count or pause, and a reversed
// range.
void from_json(const nlohmann::json& j, MultiplayerConnectMain::PlayerDescription::ConnectionTry& stage);
void from_json(const nlohmann::json& j, MultiplayerConnectMain::PlayerDescription& desc);
