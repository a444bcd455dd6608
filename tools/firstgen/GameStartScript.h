#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "tools/firstgen/AwardPointParams.h"

class FireShotUI;
class MatchUI;

namespace firstgen {

class AiPlayer;
class Ball;
class CameraController;
class HumanPlayer;
class MatchController;
class RemotePlayer;
class SingleTableTennis;

// Starts a first-generation match when its scene opens: builds the arena room, creates the
// controller (the online one for a multiplayer match) and the rules, hands them the in-match
// display and sets the engine's time scale. Templates are object templates by name.
class GameStartScript : public engine::Component {
 public:
  static constexpr const char* kTypeName = "GameStartScript";
  struct RoomLookDescriptor {
    RoomLook look = RoomLook::ClubRoom;
    std::string roomTemplate;
  };

  std::string humanPlayerTemplate;
  std::string aiPlayerTemplate;
  std::string remotePlayerTemplate;
  std::string ballTemplate;
  engine::Ref<MatchUI> ui;
  bool loadArena = true;
  engine::Ref<CameraController> cameraController;
  std::vector<RoomLookDescriptor> rooms;
  float timeScale = 1.0f;
  // The fire meter the human's target area fills (the display has none of its own).
  engine::Ref<FireShotUI> fireMeter;

  // The controller the start sequence made; empty before it or when the set-up failed.
  engine::Ref<MatchController> match;
  // Set when the start sequence stopped at a configuration error (logged).
  std::string setupError;

  // The start sequence; runs once when the component starts.
  void Start() override;

  engine::Ref<engine::GameObject> CreateRoom(int roomLook);
  // rooms[min(roomLook, count - 1)]; null for an empty list or a negative look.
  const RoomLookDescriptor* GetRoomLookDescriptor(int roomLook) const;
  engine::Ref<HumanPlayer> CreateHumanPlayer();
  engine::Ref<AiPlayer> CreateAiPlayer();
  engine::Ref<RemotePlayer> CreateRemotePlayer();
  engine::Ref<Ball> CreateBall();
  template <class T>
  engine::Ref<T> CreateSceneObject(const std::string& name) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name, transform()->parent());
    return object->AddComponent<T>();
  }

 private:
  template <class T>
  engine::Ref<T> FromTemplate(const std::string& name);
  bool started_ = false;
};

}  // namespace firstgen
