/*
 * Joins a room over a WebSocket and turns the messages that arrive into the room's state, one step
 * per Update. ConnectToRoom clears the old connection and starts DoConnectToRoom as the action;
 * once the join is answered, that routine installs ReadPump, which reads the connection from then
 * on. The routines and the public calls share connection_, while each join gets a State of its
 * own, so a routine left from an earlier join cannot write into the new one. A routine may end up
 * replacing its own slot, which the generation counters account for.
 */
#include "multiplayer/matchserver/RoomServer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace matchserver {

namespace {

// playerId() returns a reference, so the case without a state needs a string that outlives the
// call.
const std::string kNoPlayer;

}  // namespace

engine::Ref<RoomServer> RoomServer::Create() {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Create("RoomServer");
  engine::Object::DontDestroyOnLoad(object);
  return object->AddComponent<RoomServer>();
}

const char* RoomServer::ToString(ConnectionState state) {
  switch (state) {
    case ConnectionState::Disconnected: return "Disconnected";
    case ConnectionState::Connecting: return "Connecting";
    case ConnectionState::JoinedRoom: return "JoinedRoom";
  }
  return "Disconnected";
}

const std::string& RoomServer::playerId() const { return state_ ? state_->PlayerId : kNoPlayer; }

void RoomServer::ConnectToRoom(const RoomConnectArguments& arguments) {
  isStoppingConnection_ = false;
  connectArguments_ = arguments;
  // Runs while state_ is still the old State, so whoever holds that one sees it become
  // Disconnected.
  StopConnection();
  state_ = std::make_shared<State>();
  state_->connection = ConnectionState::Connecting;
  SetReadPump(engine::Routine());
  // The routine takes its arguments by value: it outlives this call, and Reconnect passes
  // connectArguments_ itself, which a later join overwrites.
  SetAction(DoConnectToRoom(arguments, state_));
}

// The flag stays cleared in connectArguments_, so further reconnects do not create the room
// either.
void RoomServer::Reconnect() {
  connectArguments_.createIfNotExists = false;
  ConnectToRoom(connectArguments_);
}

void RoomServer::DropConnection() {
  if (connection_) connection_->DestroyConnection();
  connection_ = {};
}

void RoomServer::StopConnection() {
  DropConnection();
  if (state_) state_->connection = ConnectionState::Disconnected;
  SetAction(engine::Routine());
  SetReadPump(engine::Routine());
}

// Empty optional bytes mean that serializing failed, and nothing is sent. A message of exactly
// kMaxMessageBytes still goes. The callers have checked connection_, which is used here without a
// test.
void RoomServer::SendBytes(std::optional<std::vector<uint8_t>> bytes, int32_t priority) {
  if (!bytes) return;
  if (bytes->size() > kMaxMessageBytes) {
    engine::Log::Error("CANT SEND MESSAGE OF THIS SIZE");
    return;
  }
  WebSocketSendMessage message;
  message.priority = priority;
  message.byteData = std::move(bytes);
  connection_->SendWrite(std::move(message));
}

void RoomServer::SendData(const std::vector<uint8_t>& bytes) {
  if (!connection_) return;
  ZbServ::MsgClientMessage message;
  message.MsgType = static_cast<int32_t>(ZbServ::MessageType::MtMsgClientMessage);
  message.Data = bytes;
  SendProto(message, 0);
}

void RoomServer::SendMap(const RoomMapDictionary& dictionary) {
  if (!connection_) return;
  // Priority 1 puts a map update ahead of client data and game messages still waiting at 0.
  SendProto(MatchServer::RoomMap(dictionary), 1);
}

namespace {

// One step of the routine in a slot; a routine that replaced or stopped itself meanwhile is
// dropped once it has suspended.
void StepSlot(engine::Routine& slot, const int& generation) {
  if (!slot) return;
  // Moved out before it runs: if the step calls SetAction or SetReadPump, the assignment must not
  // destroy the coroutine that is executing.
  engine::Routine running = std::move(slot);
  const int before = generation;
  const bool more = running.MoveNext();
  // The counter is read again through the reference. If it was 4 and the step called
  // ConnectToRoom, which sets the action twice, it is now 6, and the new routine in the slot is
  // left alone.
  if (more && generation == before) slot = std::move(running);
}

}  // namespace

void RoomServer::SetAction(engine::Routine routine) {
  ++actionGeneration_;
  action_ = std::move(routine);
}

void RoomServer::SetReadPump(engine::Routine routine) {
  ++readPumpGeneration_;
  readPump_ = std::move(routine);
}

void RoomServer::Update() {
  // The action goes first, so a pump it installs is stepped in the same Update.
  StepSlot(action_, actionGeneration_);
  StepSlot(readPump_, readPumpGeneration_);
}

// The wait gives a last message time to leave the queue before the connection is destroyed.
engine::Routine RoomServer::WaitAndStop(float duration) {
  isStoppingConnection_ = true;
  float waited = 0.0f;
  while (waited < duration) {
    co_await engine::NextFrame{};
    waited += engine::Time::unscaledDeltaTime();
  }
  StopConnection();
}

engine::Routine RoomServer::DoConnectToRoom(RoomConnectArguments arguments, std::shared_ptr<State> state) {
  constexpr int kMaxTries = 1;
  int tries = 0;
  for (;;) {
    // Any failed phase below continues the loop and ends up here, so this is the one place that
    // cleans up after a failed join.
    if (tries >= kMaxTries) {
      SetReadPump(engine::Routine());
      state->connection = ConnectionState::Disconnected;
      DropConnection();
      co_return;
    }
    ++tries;
    state->connection = ConnectionState::Connecting;
    DropConnection();
    connection_ = WebSocketConnection::Create();
    connection_->Connect(arguments.address);
    float waited = 0.0f;
    while (connection_ && connection_->state() == WebSocketConnection::State::Connecting &&
           waited <= kConnectWaitSeconds) {
      waited += engine::Time::unscaledDeltaTime();
      co_await engine::NextFrame{};
    }
    if (!connection_ || connection_->state() != WebSocketConnection::State::Connected) continue;

    ZbServ::MsgJoinRoom join;
    join.MsgType = static_cast<int32_t>(ZbServ::MessageType::MtMsgJoinRoom);
    join.RoomName = arguments.roomName;
    join.PlayerId = arguments.playerId;
    join.RoomAuthToken = arguments.authToken;
    join.Create = arguments.createIfNotExists;
    struct Sent {
      bool complete = false;
      bool success = false;
    };
    // Shared with the callback, which may still fire after this routine has been dropped.
    const auto sent = std::make_shared<Sent>();
    WebSocketSendMessage message;
    message.SetBytesFromProto(join);
    message.onSent = [sent](bool ok) {
      sent->success = ok;
      sent->complete = true;
    };
    connection_->SendWrite(std::move(message));
    while (!sent->complete) {
      // Reads during the send as well, so an answer that is there before onSent has run is taken
      // into the state.
      CheckConnectionForMessages(*state);
      co_await engine::NextFrame{};
    }
    if (!sent->success) continue;

    float joinWait = 0.0f;
    for (;;) {
      joinWait += engine::Time::unscaledDeltaTime();
      CheckConnectionForMessages(*state);
      // Tested before the time limit, so an answer that arrives in the last frame still counts.
      if (state->connection == ConnectionState::JoinedRoom) {
        SetReadPump(ReadPump(state));
        co_return;
      }
      if (joinWait >= kJoinWaitSeconds || !connection_) break;
      co_await engine::NextFrame{};
    }
  }
}

engine::Routine RoomServer::ReadPump(std::shared_ptr<State> state) {
  co_await engine::NextFrame{};
  for (;;) {
    // A closed or silent connection ends a joined room through StopConnection, which also replaces
    // this pump, so the routine returns at once.
    if (connection_ && connection_->state() == WebSocketConnection::State::Connected && !connection_->isInTimeout()) {
      CheckConnectionForMessages(*state);
    } else if (state->connection == ConnectionState::JoinedRoom) {
      StopConnection();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void RoomServer::UpdateMatchState(State& state, const std::optional<std::vector<uint8_t>>& bytes) {
  // Without a converter the state is an empty any, and MatchState returns null for whatever type
  // is asked.
  state.matchState = gameMessageConverter_ ? gameMessageConverter_->ConvertFromData(bytes) : std::any();
}

void RoomServer::CheckConnectionForMessages(State& state) {
  if (!connection_) return;
  connection_->FillAndClearMessages(messages_);
  for (const WebSocketRecMessage& record : messages_) {
    ZbServ::MessageType type;
    if (!MatchServer::MessageType(record, type)) continue;
    if (type == ZbServ::MessageType::MtMsgJoinRoomResponse) {
      auto answer = record.ProtoMessage<ZbServ::MsgJoinRoomResponse>();
      if (!answer) continue;
      if (!answer->Error.empty()) {
        // A refused join is a failed attempt, not a joined room.
        engine::Log::Warning("The room server refused the join: " + answer->Error);
        continue;
      }
      state.connection = ConnectionState::JoinedRoom;
      state.PlayerId = answer->PlayerId;
      state.connectedPlayersCount = answer->PlayerCount;
      // A join answer replaces the map, while a later MtMsgRoomMapResponse is merged into it.
      state.roomMap.clear();
      UpdateMatchState(state, answer->GameState);
      MatchServer::FillDictionary(state.roomMap, answer->RoomMap.get());
    }
    // Room messages that come before the join answer are dropped, while those after it in the same
    // batch already count.
    if (state.connection != ConnectionState::JoinedRoom) continue;
    switch (type) {
      case ZbServ::MessageType::MtMsgPlayerCountChanged:
        if (auto changed = record.ProtoMessage<ZbServ::MsgPlayerCountChanged>()) {
          state.connectedPlayersCount = changed->PlayerCount;
        }
        break;
      case ZbServ::MessageType::MtMsgClientMessage:
        if (auto message = record.ProtoMessage<ZbServ::MsgClientMessage>()) onClientMessage_.Raise(*message);
        break;
      case ZbServ::MessageType::MtMsgRoomMapResponse:
        if (auto map = record.ProtoMessage<ZbServ::MsgRoomMapResponse>())
          MatchServer::FillDictionary(state.roomMap, &*map);
        break;
      case ZbServ::MessageType::MtMsgMatchStateChange:
        if (auto change = record.ProtoMessage<ZbServ::MsgMatchStateChange>()) UpdateMatchState(state, change->Data);
        break;
      default: break;
    }
  }
}

}  // namespace matchserver
