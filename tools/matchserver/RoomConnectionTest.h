#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "multiplayer/matchserver/RoomServer.h"

// Joins a room on a room server over and over, sending a large block of client data and
// logging the room's player count and key-value map.
class RoomConnectionTest : public engine::Component {
 public:
  static constexpr const char* kTypeName = "RoomConnectionTest";
  static constexpr size_t kDataBytes = 30720;
  // The room server's WebSocket address, a setting of the test.
  std::string roomServerAddress = "ws://127.0.0.1:8080/";

  void Init();
  void OnClientMessage(const ZbServ::MsgClientMessage& message);
  void PrintDict(const matchserver::RoomMapDictionary* map);

  engine::Ref<matchserver::RoomServer> roomServer() const { return roomServer_; }
  // Rounds of two sends finished (tests and the developer command).
  int rounds() const { return rounds_; }
  int messagesHeard() const { return messagesHeard_; }

  void OnEnable() override { Init(); }
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine Run();

  engine::Ref<matchserver::RoomServer> roomServer_;
  engine::Routine action_;
  engine::ScopedConnection subscription_;
  int rounds_ = 0;
  int messagesHeard_ = 0;
};
