/*
 * Spawns the simulated players of a matchmaking run and reads their descriptions from JSON. Start
 * picks one of three coroutines by the mode flags: each description once in order, a set number of
 * random picks, or a separate timer for each description. All three end in CreateTester, which
 * instantiates the player template, hands the player its description and the room service, and
 * adds it to the spawned list. The mode, the service and the template name must be set before
 * Start runs.
 */
#include "tools/MultiplayerConnectMain.h"

#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "tools/MatchTestPlayer.h"
#include "tools/RoomServiceClone.h"

namespace {
using Description = MultiplayerConnectMain::PlayerDescription;

void CheckRange(const FloatRange& range, const char* key) {
  // Equal ends are allowed and give a fixed value; a NaN at either end fails the comparison and is
  // refused too.
  if (!(range.min <= range.max)) throw engine::json::SchemaError(key, "the range's max is below its min");
}
}  // namespace

void from_json(const nlohmann::json& j, Description::ConnectionTry& stage) {
  using C = Description::ConnectionTry;
  static const engine::json::Fields<C> fields = engine::json::Fields<C>()
                                                    .Add("numConnectionTries", &C::numConnectionTries)
                                                    .Add("timeBetweenConnectTries", &C::timeBetweenConnectTries)
                                                    .Add("maxSkillLevelDifference", &C::maxSkillLevelDifference)
                                                    .Add("waitInRoom", &C::waitInRoom)
                                                    .Add("repeatTimes", &C::repeatTimes);
  fields.Read(j, stage);
  if (stage.numConnectionTries < 0) throw engine::json::SchemaError("numConnectionTries", "tries are 0 or more");
  if (!(stage.timeBetweenConnectTries >= 0)) {
    throw engine::json::SchemaError("timeBetweenConnectTries", "a pause is 0 s or more");
  }
  CheckRange(stage.waitInRoom, "waitInRoom");
  // With max already known to be at least min, testing min alone covers the whole range.
  if (!(stage.waitInRoom.min >= 0)) throw engine::json::SchemaError("waitInRoom", "a wait is 0 s or more");
}

void from_json(const nlohmann::json& j, Description& desc) {
  static const engine::json::Fields<Description> fields =
      engine::json::Fields<Description>()
          .Add("name", &Description::name)
          .Add("timeToWaitTillActive", &Description::timeToWaitTillActive)
          .Add("skillLevel", &Description::skillLevel)
          .Add("numConnectTries", &Description::numConnectTries)
          .Add("timeBetweenConnectTries", &Description::timeBetweenConnectTries)
          .Add("maxSkillLevelDifference", &Description::maxSkillLevelDifference)
          .Add("waitInRoom", &Description::waitInRoom)
          .Add("connectionTry", &Description::connectionTry);
  fields.Read(j, desc);
  CheckRange(desc.timeToWaitTillActive, "timeToWaitTillActive");
  // A description whose JSON leaves the list out is refused like one with an empty list.
  if (desc.connectionTry.empty()) {
    throw engine::json::SchemaError("connectionTry", "a player needs at least one connection try to connect");
  }
}

void MultiplayerConnectMain::Start() {
  if (!chooseRandomPlayers) {
    StartCoroutine(RunTest());
  } else if (eachPlayerSeparate) {
    StartCoroutine(RunTestRandomSeparate());
  } else {
    StartCoroutine(RunTestRandom());
  }
}

engine::Ref<MatchTestPlayer> MultiplayerConnectMain::CreateTester(const PlayerDescription& desc) {
  engine::Ref<engine::GameObject> go = engine::Templates::Instantiate(matchTestPlayerTemplate);
  engine::Ref<MatchTestPlayer> player = go ? go->GetComponent<MatchTestPlayer>() : engine::Ref<MatchTestPlayer>();
  // Covers both a template that could not be instantiated and one without the component; nothing
  // is added to spawned then.
  if (!player) {
    engine::Log::Error("The player template '" + matchTestPlayerTemplate + "' holds no MatchTestPlayer");
    return {};
  }
  go->SetName(desc.name);
  player->Init(desc, roomServiceClone);
  spawned.push_back(player);
  return player;
}

engine::Routine MultiplayerConnectMain::RunTest() {
  for (size_t index = 0; index < players.size(); ++index) {
    PlayerDescription& desc = players[index];
    // The name is written into the stored description itself, unlike in the random modes, which
    // work on clones. The reference is used across the wait below, so players must not be resized
    // while this coroutine runs.
    if (desc.name.empty()) desc.name = "P-" + std::to_string(index);
    const float delay = desc.timeToWaitTillActive.Random();
    // Delays add up: with 0 s and then 2 s the second player comes 2 s after the first. A delay of
    // 0 spawns in the same frame.
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    CreateTester(players[index]);
  }
}

engine::Routine MultiplayerConnectMain::RunTestRandom() {
  if (players.empty()) co_return;
  for (int index = 0; index < numRandomPlayers; ++index) {
    PlayerDescription desc =
        players[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(players.size())))].Clone();
    desc.name = (desc.name.empty() ? std::string("P") : desc.name) + "-" + std::to_string(index);
    const float delay = desc.timeToWaitTillActive.Random();
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    CreateTester(desc);
  }
}

engine::Routine MultiplayerConnectMain::RunTestRandomSeparate() {
  std::vector<float> timers(players.size());
  std::vector<bool> seen(players.size(), false);
  int playerIndex = 0;
  while (playerIndex < numRandomPlayers && !players.empty()) {
    for (size_t i = 0; i < players.size(); ++i) {
      if (!seen[i]) {
        seen[i] = true;
        // A prewarmed timer starts at 0 and is due in this same pass; otherwise the first player
        // of a description waits out a drawn delay.
        timers[i] = prewarm ? 0.0f : players[i].timeToWaitTillActive.Random();
      }
      timers[i] -= engine::Time::deltaTime();
      // One test a pass, so a description spawns at most one player a frame, however short its
      // delays are.
      if (timers[i] <= 0) {
        timers[i] = -timers[i] + players[i].timeToWaitTillActive.Random();
        PlayerDescription desc = players[i].Clone();
        desc.name = (desc.name.empty() ? std::string("P") : desc.name) + "-" + std::to_string(playerIndex);
        CreateTester(desc);
        ++playerIndex;
      }
    }
    // Without this wait the loop would spin inside one frame, with the same frame time taken off
    // again and again.
    co_await engine::NextFrame{};
  }
}
