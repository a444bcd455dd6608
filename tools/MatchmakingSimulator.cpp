/*
 * Runs a simulated matchmaking session and reports how long its players took to get into a match.
 * The registered scene merges the settings asset with the command line and hands the result to
 * Build, which links the room service, the driver and the simulator under one root object. From
 * then on the driver spawns players, the players turn to the service for rooms, and Update watches
 * both until Finish writes the report. The driver's list of spawned players is what both the end
 * test and the report read.
 */
#include "tools/MatchmakingSimulator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "tools/FakeRoom.h"
#include "tools/MatchTestPlayer.h"
#include "tools/RoomServiceClone.h"
#include "tools/ToolOptions.h"

void from_json(const nlohmann::json& j, MatchmakingSimulatorSettings& s) {
  using S = MatchmakingSimulatorSettings;
  static const engine::json::Fields<S> fields = engine::json::Fields<S>()
                                                    .Add("timeToJoin", &S::timeToJoin)
                                                    .Add("timeToCreate", &S::timeToCreate)
                                                    .Add("chooseRandomPlayers", &S::chooseRandomPlayers)
                                                    .Add("eachPlayerSeparate", &S::eachPlayerSeparate)
                                                    .Add("prewarm", &S::prewarm)
                                                    .Add("numRandomPlayers", &S::numRandomPlayers)
                                                    .Add("skillBandWidth", &S::skillBandWidth)
                                                    .Add("players", &S::players);
  fields.Read(j, s);
  if (s.players.empty()) throw engine::json::SchemaError("players", "the simulator needs player descriptions");
  // The negated form also refuses NaN, as a comparison with NaN is false; a plain "< 0" would let
  // it through.
  if (!(s.timeToJoin >= 0)) throw engine::json::SchemaError("timeToJoin", "a delay is 0 s or more");
  if (!(s.timeToCreate >= 0)) throw engine::json::SchemaError("timeToCreate", "a delay is 0 s or more");
  if (s.numRandomPlayers < 0) throw engine::json::SchemaError("numRandomPlayers", "a count is 0 or more");
  // Finish divides each skill by this width, so 0 would leave it without usable bands.
  if (!(s.skillBandWidth > 0)) throw engine::json::SchemaError("skillBandWidth", "a band is wider than 0");
}

void MatchmakingSimulator::Register() {
  engine::Resources::RegisterAssetType<MatchmakingSimulatorSettings>(MatchmakingSimulatorSettings::kTypeName);
  // Build gives the driver this same template name, and the driver instantiates its players by it,
  // so the two must stay equal.
  engine::Templates::Register(kPlayerTemplate,
                              [](engine::Ref<engine::GameObject> root) { root->AddComponent<MatchTestPlayer>(); });
  engine::SceneManager::RegisterScene(kScene, [] {
    const auto settings =
        engine::Resources::Load<MatchmakingSimulatorSettings>(MatchmakingSimulatorSettings::kTypeName);
    // The exit codes tell the causes apart: 1 when the settings cannot be loaded, 2 when a command
    // line option is refused, and 0 from Finish.
    if (!settings) {
      engine::Log::Error("The matchmaking simulator cannot start without its settings");
      engine::Application::Quit(1);
      return;
    }
    const std::optional<std::int64_t> players = ToolOptions::Integer("players", -1, 0, 1000000);
    const std::optional<std::int64_t> seconds = ToolOptions::Integer("seconds", 60, 1, 86400);
    if (!players || !seconds) {
      engine::Application::Quit(2);
      return;
    }
    MatchmakingSimulatorSettings run;
    run.timeToJoin = settings->timeToJoin;
    run.timeToCreate = settings->timeToCreate;
    // The fallback of -1 stands for no --players option. --players=8 switches to random mode with
    // 8 players whatever the asset says; --players=0 is a given count too, so the run expects
    // nobody and ends at its first Update.
    run.chooseRandomPlayers = settings->chooseRandomPlayers || *players >= 0;
    run.eachPlayerSeparate = settings->eachPlayerSeparate;
    run.prewarm = settings->prewarm;
    run.numRandomPlayers = *players >= 0 ? static_cast<int>(*players) : settings->numRandomPlayers;
    run.skillBandWidth = settings->skillBandWidth;
    run.players = settings->players;
    engine::Ref<MatchmakingSimulator> simulator = Build(run);
    simulator->seconds = static_cast<float>(*seconds);
  });
}

engine::Ref<MatchmakingSimulator> MatchmakingSimulator::Build(const MatchmakingSimulatorSettings& settings) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create(kScene);
  engine::Ref<MatchmakingSimulator> simulator = root->AddComponent<MatchmakingSimulator>();
  simulator->skillBandWidth = settings.skillBandWidth;
  simulator->service =
      engine::GameObject::Create("RoomServiceClone", root->transform())->AddComponent<RoomServiceClone>();
  RoomServiceClone& service = *simulator->service;
  service.lobbyParent = engine::GameObject::Create("Lobby", root->transform())->transform();
  service.roomsParent = engine::GameObject::Create("Rooms", root->transform())->transform();
  service.activeMatchesParent = engine::GameObject::Create("ActiveMatches", root->transform())->transform();
  service.timeToJoin = settings.timeToJoin;
  service.timeToCreate = settings.timeToCreate;
  simulator->driver =
      engine::GameObject::Create("MultiplayerConnectMain", root->transform())->AddComponent<MultiplayerConnectMain>();
  MultiplayerConnectMain& driver = *simulator->driver;
  driver.matchTestPlayerTemplate = kPlayerTemplate;
  // The driver passes this service on to each player it creates, so the players open and join
  // rooms in the same service whose clock and rooms the simulator reads.
  driver.roomServiceClone = simulator->service;
  driver.chooseRandomPlayers = settings.chooseRandomPlayers;
  driver.eachPlayerSeparate = settings.eachPlayerSeparate;
  driver.prewarm = settings.prewarm;
  driver.numRandomPlayers = settings.numRandomPlayers;
  driver.players = settings.players;
  return simulator;
}

int MatchmakingSimulator::ExpectedPlayers() const {
  // In random mode the length of the description list does not matter, as one description can be
  // drawn many times; in ordered mode each description makes one player.
  if (!driver) return 0;
  return driver->chooseRandomPlayers ? driver->numRandomPlayers : static_cast<int>(driver->players.size());
}

void MatchmakingSimulator::Start() {
  engine::Log::Report("Matchmaking: " + std::to_string(ExpectedPlayers()) + " players, at most " +
                      ToolOptions::Fixed(seconds, 0) + " s");
}

void MatchmakingSimulator::Update() {
  if (finished || !driver || !service) return;
  // The players are looked over only once all are spawned, and a player in a match stays in it,
  // so the connected ones at the front are passed over for good: a frame costs the same however
  // many players are in.
  const bool allSpawned = static_cast<int>(driver->spawned.size()) >= ExpectedPlayers();
  if (allSpawned) {
    // An empty reference stops the walk as an unconnected player does, and then only the time
    // limit ends the run.
    while (connectedPrefix_ < driver->spawned.size() && driver->spawned[connectedPrefix_] &&
           driver->spawned[connectedPrefix_]->isConnected()) {
      ++connectedPrefix_;
    }
  }
  const bool allConnected = allSpawned && connectedPrefix_ == driver->spawned.size();
  if (allConnected || service->SceneTime() >= seconds) Finish();
}

void MatchmakingSimulator::Finish() {
  // Set before the report is written, so later Updates return at once and the report appears a
  // single time.
  finished = true;
  const auto report = [this](const std::string& line) {
    lines.push_back(line);
    engine::Log::Report(line);
  };
  // An ordered map, so the bands are reported from the lowest skill up, and a band nobody
  // connected in has no entry and no line.
  std::map<long long, std::vector<float>> bands;
  int connected = 0;
  for (const engine::Ref<MatchTestPlayer>& player : driver->spawned) {
    if (!player) continue;
    const std::string skill = ToolOptions::Fixed(player->desc.skillLevel, 0);
    if (player->isConnected()) {
      ++connected;
      // Floor and not truncation, so that bands below 0 keep the full width: with a width of 500,
      // skill 1240 falls in band 2 (1000-1500) and skill -20 in band -1 (-500-0).
      bands[static_cast<long long>(std::floor(player->desc.skillLevel / skillBandWidth))].push_back(
          player->connectDuration);
      report("Player " + player->myName() + ": skill " + skill + ", connected after " +
             ToolOptions::Fixed(player->connectDuration) + " s in " + player->room->name + ", " +
             std::to_string(player->joinAttempts) + " joins asked");
    } else {
      report("Player " + player->myName() + ": skill " + skill + ", not connected, " +
             std::to_string(player->joinAttempts) + " joins asked");
    }
  }
  for (auto& entry : bands) {
    const auto band = entry.first;
    auto& times = entry.second;
    std::sort(times.begin(), times.end());
    const auto at = [&times](double q) {
      // The nearest rank, with no averaging between neighbours: of 10 sorted times the median is
      // index ceil(5) - 1 = 4 and the 95th percentile index ceil(9.5) - 1 = 9. With a single time
      // both give index 0. A band holds at least one time, so size() - 1 cannot wrap around.
      const size_t index = static_cast<size_t>(std::ceil(q * static_cast<double>(times.size()))) - 1;
      return times[std::min(index, times.size() - 1)];
    };
    const double low = static_cast<double>(band) * skillBandWidth;
    report("Band " + ToolOptions::Fixed(low, 0) + "-" + ToolOptions::Fixed(low + skillBandWidth, 0) + ": " +
           std::to_string(times.size()) + " connected, median " + ToolOptions::Fixed(at(0.5)) + " s, p95 " +
           ToolOptions::Fixed(at(0.95)) + " s");
  }
  // The total is the players spawned, not those expected: a run cut off by the time limit after 40
  // of 100 spawns says "of 40".
  report("Matchmaking done after " + ToolOptions::Fixed(service->SceneTime()) + " s: " + std::to_string(connected) +
         " of " + std::to_string(driver->spawned.size()) + " players in a match, " +
         std::to_string(service->rooms.size()) + " rooms open");
  // Callers that step the runtime themselves and read lines afterwards set quitWhenDone to false
  // before the run ends.
  if (quitWhenDone) engine::Application::Quit(0);
}
