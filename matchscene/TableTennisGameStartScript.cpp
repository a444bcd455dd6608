/*
 * Turns the stored match parameters into a running match. Start chooses the game type and hands it
 * to StartMatch, which creates the controller, switches the game type on and passes both this
 * script and the game type to the controller's Init. The Create methods supply players, ball and
 * ball machine from templates and read the player types from the same stored parameters, so these
 * must be set beforehand. Objects made through Copy are remembered, which lets
 * DestroyInstantiatedSceneObjects remove them together.
 */
#include "matchscene/TableTennisGameStartScript.h"

#include <algorithm>

#include "engine/CommandLine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/PlayerType.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/online/TableTennisMultiplayerMatchController.h"
#include "matchscene/rules/TableTennisGameTypeBase.h"
#include "matchscene/rules/TableTennisHitTargets.h"
#include "presentation/camera/TTCameraController.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/PositionFollower.h"
#include "presentation/looks/ArenaCustomizations.h"
#include "presentation/looks/ArenaCustomizer.h"

namespace {
std::string PlayerTypeName(PlayerType type) { return std::to_string(static_cast<int>(type)); }
}  // namespace

// Without startOnAwake nothing happens here, and a caller has to use StartMatch itself.
void TableTennisGameStartScript::Start() {
  if (!startOnAwake) return;
  const auto& params = MatchParameters::InitParameters();
  if (loadArena) CreateRoom(params->roomLook);
  // Switches off every listed game type first, because StartMatch switches on only the chosen one.
  // Done afterwards, this loop would switch off the running one too.
  for (const GameTypeConfig& config : gameTypes) {
    if (config.gameType) config.gameType->gameObject()->SetActive(false);
  }
  StartMatch(params->matchType, GetGameTypeForMatch(params->matchType));
}

// Without the option the key stays off. The values 0, false and off are compared exactly, in lower
// case, and any other value turns the key on.
bool TableTennisGameStartScript::PauseKeyRequested() {
  const std::optional<std::string> value = engine::CommandLine::Option("pause-key", "TT_PAUSE_KEY");
  return value && *value != "0" && *value != "false" && *value != "off";
}

void TableTennisGameStartScript::Update() {
  if (!pauseKeyEnabled || !engine::Input::GetKeyDown(engine::KeyCode::P)) return;
  // Resuming returns to the script's own timeScale, not to 1: with 1.5, the first press gives 0
  // and the second 1.5 again.
  engine::Time::SetTimeScale(engine::Time::timeScale() != 0.0f ? 0.0f : timeScale);
  paused = !paused;
  if (cameraController) cameraController->Refresh();
}

// Null parameters are logged and leave the stored ones and the current match as they are.
// Otherwise they are stored before the start, since the other overload and the Create methods read
// them from the store and not from an argument.
void TableTennisGameStartScript::StartMatch(std::shared_ptr<MatchParameters::MatchParams> matchParams) {
  if (!matchParams) {
    engine::Log::Error("StartMatch without match parameters");
    return;
  }
  MatchParameters::InitParameters(matchParams);
  engine::Ref<TableTennisGameTypeBase> gameType;
  // Hit targets gets a game type created on the spot; for other match types the reference stays
  // empty and reaches Init that way.
  if (matchParams->matchType == MatchType::HitTargets) gameType = CreateSceneObject<TableTennisHitTargets>();
  StartMatch(matchParams->matchType, gameType);
}

void TableTennisGameStartScript::StartMatch(MatchType matchType, engine::Ref<TableTennisGameTypeBase> gameType) {
  const std::shared_ptr<MatchParameters::MatchParams> params = MatchParameters::InitParameters();
  // Dropped first, so a match type that is refused below leaves no reference to the previous
  // match.
  match.Reset();
  if (matchType == MatchType::PassAndPlay) {
    engine::Log::Error("PassAndPlay is not implemented");
    return;
  }
  if (matchType == MatchType::MultiPlayer) {
    match = CreateSceneObject<TableTennisMultiplayerMatchController>();
  } else {
    match = CreateSceneObject<TableTennisMatchController>();
  }
  // The simulator needs both an online match and its own switch; any other match turns it off.
  if (networkSimulator) networkSimulator->SetActive(matchType == MatchType::MultiPlayer && enableNetworkSimulator);
  if (gameType) gameType->gameObject()->SetActive(true);
  engine::Time::SetTimeScale(timeScale);
  // Set before Init, so that it is already known to any player created from there on.
  TableTennisPlayerBase::SetPlayerAudioTemplate(playerAudioTemplate);
  match->Init(engine::Ref<TableTennisGameStartScript>(this), ui, gameType);
  if (arenaCustomizer && match) {
    arenaCustomizer->matchController = match;
    const auto looks = ArenaCustomizations::instance();
    // If there are no customizations or no look is found, the arena keeps the appearance it was
    // built with.
    const ObjectLookCustomization* look = looks ? looks->GetArenaForNameOrDefault(params->arenaName) : nullptr;
    if (look != nullptr) arenaCustomizer->ApplyCustomization(*look, match);
  }
}

// With dontInstantiatePlayerTemplates the scene's own object is handed out instead of a copy. It
// is then not in the list of copies, so the clean-up leaves it alone.
engine::Ref<engine::GameObject> TableTennisGameStartScript::CreateBallMachine() {
  if (!ballMachine) {
    engine::Log::Error("No ball machine template");
    return {};
  }
  return dontInstantiatePlayerTemplates ? ballMachine : Copy(ballMachine);
}

void TableTennisGameStartScript::DestroyInstantiatedSceneObjects() {
  for (const auto& go : instantiatedSceneObjects) {
    // Empty references are skipped, and the list is cleared afterwards, so a second call does
    // nothing.
    if (go) engine::Object::Destroy(go);
  }
  instantiatedSceneObjects.clear();
}

void TableTennisGameStartScript::CreateRoom(int roomLook) {
  const RoomLookDescriptor* room = GetRoomLookDescriptor(roomLook);
  if (room == nullptr || !room->roomTemplate) {
    engine::Log::Error("No room for room look " + std::to_string(roomLook));
    return;
  }
  Copy(room->roomTemplate);
}

// Out-of-range looks go to the nearest room: with three rooms, 7 gives index 2 and -1 gives index
// 0. The result points into rooms and is valid only until that list changes.
const TableTennisGameStartScript::RoomLookDescriptor* TableTennisGameStartScript::GetRoomLookDescriptor(
    int roomLook) const {
  // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
  // bound.
  if (rooms.empty()) return nullptr;
  const int index = std::clamp(roomLook, 0, static_cast<int>(rooms.size()) - 1);
  return &rooms[index];
}

// The test match wins if it is switched on and listed. Otherwise the first entry of the wanted
// type is taken, and failing that the default; with neither, the result is empty.
engine::Ref<TableTennisGameTypeBase> TableTennisGameStartScript::GetGameTypeForMatch(MatchType matchType) const {
  if (testMatch) {
    for (const GameTypeConfig& config : gameTypes) {
      if (config.isTestMatch) return config.gameType;
    }
  }
  engine::Ref<TableTennisGameTypeBase> fallback;
  for (const GameTypeConfig& config : gameTypes) {
    if (config.matchType == matchType && !config.isTestMatch) return config.gameType;
    // Only remembered, not returned, because an exact match may still follow. If several entries
    // are marked as default, the last one counts.
    if (config.isDefault) fallback = config.gameType;
  }
  return fallback;
}

// The copy becomes a sibling of this script's object, under the same parent, and is recorded for
// the later clean-up.
engine::Ref<engine::GameObject> TableTennisGameStartScript::Copy(const engine::Ref<engine::GameObject>& original) {
  engine::Ref<engine::GameObject> copy = engine::Instantiate(original, transform()->parent());
  if (copy) instantiatedSceneObjects.push_back(copy);
  return copy;
}

// Shared by all player kinds; what only names the player in the log. Each failure returns an empty
// reference, which the caller has to check.
engine::Ref<TableTennisPlayerBase> TableTennisGameStartScript::CreatePlayerFrom(
    const engine::Ref<engine::GameObject>& playerTemplate, const char* what) {
  if (!playerTemplate) {
    engine::Log::Error(std::string("No template for ") + what);
    return {};
  }
  engine::Ref<engine::GameObject> go = dontInstantiatePlayerTemplates ? playerTemplate : Copy(playerTemplate);
  engine::Ref<TableTennisPlayerBase> player =
      go ? go->GetComponent<TableTennisPlayerBase>() : engine::Ref<TableTennisPlayerBase>();
  // A copy without a player component is already recorded by Copy, so the clean-up still removes
  // it.
  if (!player) {
    engine::Log::Error(std::string("Template of ") + what + " holds no player");
    return {};
  }
  // Templates may be kept switched off, so the player is switched on here, once it is known to be
  // usable.
  go->SetActive(true);
  return player;
}

// Only avatar and racket have a template; any other type is logged and gives an empty reference.
engine::Ref<TableTennisPlayerBase> TableTennisGameStartScript::CreateHumanPlayer() {
  const PlayerType type = MatchParameters::InitParameters()->p1Type;
  if (type == PlayerType::avatar) return CreatePlayerFrom(humanPlayerTemplate, "the human player");
  if (type == PlayerType::racket) return CreatePlayerFrom(racketPlayerTemplate, "the racket player");
  engine::Log::Error("Unsupported player type " + PlayerTypeName(type) + " for player 1");
  return {};
}

engine::Ref<TableTennisPlayerBase> TableTennisGameStartScript::CreateAiPlayer() {
  const PlayerType type = MatchParameters::InitParameters()->p2Type;
  if (type == PlayerType::avatar) return CreatePlayerFrom(aiPlayerTemplate, "the computer player");
  if (type == PlayerType::racket) return CreatePlayerFrom(racketAiTemplate, "the racket computer player");
  engine::Log::Error("Unsupported player type " + PlayerTypeName(type) + " for player 2");
  return {};
}

// Reads p2Type just as CreateAiPlayer does: the online opponent takes the place of player 2, only
// with templates of its own.
engine::Ref<TableTennisPlayerBase> TableTennisGameStartScript::CreateRemotePlayer() {
  const PlayerType type = MatchParameters::InitParameters()->p2Type;
  if (type == PlayerType::avatar) return CreatePlayerFrom(remotePlayer, "the remote player");
  if (type == PlayerType::racket) return CreatePlayerFrom(racketRemotePlayer, "the remote racket player");
  engine::Log::Error("Unsupported player type " + PlayerTypeName(type) + " for player 2");
  return {};
}

engine::Ref<TableTennisPlayerBase> TableTennisGameStartScript::CreateTutorialPlayer() {
  return CreatePlayerFrom(tutorialPlayerTemplate, "the tutorial player");
}

// Always makes a copy, even when dontInstantiatePlayerTemplates is set, so each call yields a new
// ball.
engine::Ref<MatchBall> TableTennisGameStartScript::CreateBall() {
  if (!ballTemplate) {
    engine::Log::Error("No ball template");
    return {};
  }
  engine::Ref<engine::GameObject> go = Copy(ballTemplate);
  engine::Ref<MatchBall> created = go ? go->GetComponent<MatchBall>() : engine::Ref<MatchBall>();
  if (!created) {
    engine::Log::Error("Ball template holds no ball");
    return {};
  }
  // The display's follower is pointed at the newest ball; without this it would keep the one from
  // an earlier call.
  if (ui && ui->ballFollower) ui->ballFollower->pBall = created;
  return created;
}
