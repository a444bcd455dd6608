/*
 * Sets up a match scene from data held on one component. Start optionally builds the room, creates
 * the controller and the rules, and passes both the display and itself to the controller's Init.
 * The controller then calls back into the factory methods here for the players and the ball, which
 * are all built from templates named in the public fields. Those fields therefore have to be
 * filled before Start runs.
 */
#include "tools/firstgen/GameStartScript.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/setup/MatchParameters.h"
#include "tools/firstgen/AiPlayer.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/MatchController.h"
#include "tools/firstgen/MultiplayerMatchController.h"
#include "tools/firstgen/RemotePlayer.h"
#include "tools/firstgen/SingleTableTennis.h"

namespace firstgen {

template <class T>
engine::Ref<T> GameStartScript::FromTemplate(const std::string& name) {
  // An unset name is logged and gives an empty reference, so callers must test the result. A
  // template without the wanted component ends the same way, although its object has been created
  // by then.
  if (name.empty()) {
    engine::Log::Error("GameStartScript: no template set for " + std::string(T::kTypeName));
    return {};
  }
  const engine::Ref<engine::GameObject> object = engine::Templates::Instantiate(name, transform()->parent());
  if (!object) return {};
  engine::Ref<T> component = object->GetComponent<T>();
  if (!component) engine::Log::Error("GameStartScript: template " + name + " carries no " + T::kTypeName);
  return component;
}

engine::Ref<HumanPlayer> GameStartScript::CreateHumanPlayer() { return FromTemplate<HumanPlayer>(humanPlayerTemplate); }
engine::Ref<AiPlayer> GameStartScript::CreateAiPlayer() { return FromTemplate<AiPlayer>(aiPlayerTemplate); }
engine::Ref<RemotePlayer> GameStartScript::CreateRemotePlayer() {
  return FromTemplate<RemotePlayer>(remotePlayerTemplate);
}
engine::Ref<Ball> GameStartScript::CreateBall() { return FromTemplate<Ball>(ballTemplate); }

const GameStartScript::RoomLookDescriptor* GameStartScript::GetRoomLookDescriptor(int roomLook) const {
  if (rooms.empty() || roomLook < 0) return nullptr;
  // A look past the end falls back to the last room: with 3 rooms, look 7 gives min(7, 2) = 2. The
  // empty list is ruled out above, so the index can't become -1.
  return &rooms[static_cast<size_t>(std::min(roomLook, static_cast<int>(rooms.size()) - 1))];
}

engine::Ref<engine::GameObject> GameStartScript::CreateRoom(int roomLook) {
  const RoomLookDescriptor* room = GetRoomLookDescriptor(roomLook);
  if (room == nullptr) return {};
  return engine::Templates::Instantiate(room->roomTemplate, transform()->parent());
}

void GameStartScript::Start() {
  // The flag is set before any work and stays set after a failed set-up, so a second call never
  // retries or builds a second match.
  if (started_) return;
  started_ = true;
  const auto& params = MatchParameters::InitParameters();
  if (loadArena) {
    if (rooms.empty()) {
      setupError = "GameStartScript: the room list is empty";
    } else if (params->roomLook < 0) {
      setupError = "GameStartScript: room look " + std::to_string(params->roomLook) + " is negative";
    } else if (!CreateRoom(params->roomLook)) {
      setupError = "GameStartScript: the room of look " + std::to_string(params->roomLook) + " cannot be built";
    }
    if (!setupError.empty()) {
      engine::Log::Error(setupError);
      // Leaving here keeps match empty and the engine's time scale untouched; setupError tells the
      // caller why.
      return;
    }
  }
  if (params->matchType == MatchType::MultiPlayer) {
    match = CreateSceneObject<MultiplayerMatchController>(MultiplayerMatchController::kTypeName);
  } else {
    match = CreateSceneObject<MatchController>(MatchController::kTypeName);
  }
  const engine::Ref<SingleTableTennis> rules = CreateSceneObject<SingleTableTennis>(SingleTableTennis::kTypeName);
  match->Init(engine::Ref<GameStartScript>(this), ui, rules);
  engine::Time::SetTimeScale(timeScale);
}

}  // namespace firstgen
