#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "multiplayer/matchserver/WebSocketConnection.h"
#include "multiplayer/matchserver/ZbServMessages.h"

namespace matchserver {

// Asks a match server for a room: connects, sends one MsgRequestMatch and waits for the
// MsgRequestMatchComplete that names the room, on a fresh connection again when one fails, falls
// silent or gives an answer that is no room (an error, or a room server name that is not
// host[:port]); after four attempts the search ends with no room. Its waits count unscaled time.
class FindMatch : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FindMatch";
  static constexpr int kMaxTries = 3;
  static constexpr float kConnectWaitSeconds = 7.0f;

  static engine::Ref<FindMatch> Create();

  void Find(const ZbServ::MsgRequestMatch& requestMatch, const std::string& address);
  void StopFind();

  bool isComplete() const { return isComplete_; }
  bool isRoomFound() const { return isRoomFound_; }
  bool isRunning() const { return isRunning_; }
  const std::optional<ZbServ::MsgRequestMatchComplete>& roomCreated() const { return roomCreated_; }
  // Connections made by the running or last search (tests).
  int attempts() const { return tries_; }

  void Update() override;

 private:
  engine::Routine ConnectAndSend(ZbServ::MsgRequestMatch requestMatch, std::string address);
  void DropConnection();

  engine::Routine action_;
  engine::Ref<WebSocketConnection> connection_;
  std::optional<ZbServ::MsgRequestMatchComplete> roomCreated_;
  bool isComplete_ = false;
  bool isRoomFound_ = false;
  bool isRunning_ = false;
  int tries_ = 0;
};

}  // namespace matchserver
