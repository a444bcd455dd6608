#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "multiplayer/matchserver/GameMessageConverter.h"
#include "multiplayer/matchserver/MatchServer.h"
#include "multiplayer/matchserver/WebSocketConnection.h"
#include "multiplayer/matchserver/ZbServMessages.h"
#include "save/store/ProtoIO.h"

namespace matchserver {

// The room client of the match-server protocol: joins a room with MsgJoinRoom, keeps the room's
// state as the server reports it (joined, player count, key-value map, the game's decoded
// state), hands the room's client messages to subscribers and sends game messages, client data
// and map updates. One attempt per join; the owner rejoins. A join answer that carries an error
// is a failed attempt. Its waits count unscaled time.
class RoomServer : public engine::Component {
 public:
  static constexpr const char* kTypeName = "RoomServer";
  enum class ConnectionState { Disconnected = 0, Connecting = 1, JoinedRoom = 2 };

  struct State {
    RoomMapDictionary roomMap;
    int32_t connectedPlayersCount = 0;
    std::string PlayerId;
    ConnectionState connection = ConnectionState::Disconnected;
    std::any matchState;
  };
  struct RoomConnectArguments {
    std::string address;
    std::string roomName;
    bool createIfNotExists = false;
    std::string playerId;
    std::string authToken;
  };

  static constexpr float kConnectWaitSeconds = 7.0f;
  static constexpr float kJoinWaitSeconds = 6.0f;

  static engine::Ref<RoomServer> Create();

  void ConnectToRoom(const RoomConnectArguments& arguments);
  void Reconnect();
  void StopConnection();
  template <SavedRecord T>
  void SendAndStopConnection(const T& message) {
    isStoppingConnection_ = true;
    if (connectionState() != ConnectionState::JoinedRoom) {
      StopConnection();
      return;
    }
    state_->connection = ConnectionState::Disconnected;
    SendGameMessage(message);
    SetAction(WaitAndStop(1.0f));
    SetReadPump(engine::Routine());
  }
  template <SavedRecord T>
  void SendProto(const T& proto, int32_t priority) {
    if (!connection_) {
      engine::Log::Error("CANT SEND MESSAGE NO CONNECTED");
      return;
    }
    SendBytes(ProtoIO::SerializeToByteArray(proto), priority);
  }
  template <SavedRecord T>
  void SendGameMessage(const T& proto) {
    ZbServ::MsgMatchMessage message;
    message.MsgType = static_cast<int32_t>(ZbServ::MessageType::MtMsgMatchMessage);
    message.Data = ProtoIO::SerializeToByteArray(proto);
    if (!message.Data) return;  // the game's model does not serialize: nothing is sent
    SendProto(message, 0);
  }
  void SendData(const std::vector<uint8_t>& bytes);
  template <SavedRecord T>
  void SendProtoMsgToClient(const T& proto) {
    if (!connection_) return;
    if (auto bytes = ProtoIO::SerializeToByteArray(proto)) SendData(*bytes);
  }
  void SendMap(const RoomMapDictionary& dictionary);
  void SetGameMessageConverter(std::shared_ptr<GameMessageConverter> converter) {
    gameMessageConverter_ = std::move(converter);
  }

  // The game's state when it is a T; none otherwise.
  template <typename T>
  const T* MatchState() const {
    if (!state_) return nullptr;
    return std::any_cast<T>(&state_->matchState);
  }
  ConnectionState connectionState() const { return state_ ? state_->connection : ConnectionState::Disconnected; }
  int32_t connectedPlayers() const {
    return connectionState() == ConnectionState::JoinedRoom ? state_->connectedPlayersCount : 0;
  }
  const RoomMapDictionary* roomMap() const { return state_ ? &state_->roomMap : nullptr; }
  const std::string& playerId() const;
  bool isStoppingConnection() const { return isStoppingConnection_; }
  const RoomConnectArguments& connectArguments() const { return connectArguments_; }
  engine::Sink<const ZbServ::MsgClientMessage&> onClientMessage() { return onClientMessage_.sink(); }
  engine::Ref<WebSocketConnection> connection() const { return connection_; }

  void Update() override;

  static const char* ToString(ConnectionState state);

 private:
  void SendBytes(std::optional<std::vector<uint8_t>> bytes, int32_t priority);
  engine::Routine DoConnectToRoom(RoomConnectArguments arguments, std::shared_ptr<State> state);
  engine::Routine WaitAndStop(float duration);
  engine::Routine ReadPump(std::shared_ptr<State> state);
  void CheckConnectionForMessages(State& state);
  void UpdateMatchState(State& state, const std::optional<std::vector<uint8_t>>& bytes);
  void DropConnection();
  // The routines are replaced through these, so that a routine may stop or replace itself.
  void SetAction(engine::Routine routine);
  void SetReadPump(engine::Routine routine);

  bool isStoppingConnection_ = false;
  engine::Signal<const ZbServ::MsgClientMessage&> onClientMessage_;
  std::shared_ptr<GameMessageConverter> gameMessageConverter_;
  engine::Ref<WebSocketConnection> connection_;
  engine::Routine action_;
  engine::Routine readPump_;
  int actionGeneration_ = 0;
  int readPumpGeneration_ = 0;
  std::shared_ptr<State> state_ = std::make_shared<State>();
  RoomConnectArguments connectArguments_;
  std::vector<WebSocketRecMessage> messages_;
};

}  // namespace matchserver
