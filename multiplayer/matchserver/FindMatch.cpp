/*
 * Runs the room search as a coroutine that Update moves on by one step per call. Find starts it,
 * StopFind ends it early, and both drop the current connection first. Each attempt opens a new
 * connection, waits for it, sends the request and then polls the received messages for an answer.
 * The outcome is left in the flags and in roomCreated_, which callers poll.
 */
#include "multiplayer/matchserver/FindMatch.h"

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "multiplayer/matchserver/MatchServer.h"

namespace matchserver {

engine::Ref<FindMatch> FindMatch::Create() {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Create("FindMatch");
  engine::Object::DontDestroyOnLoad(object);
  return object->AddComponent<FindMatch>();
}

// Starting again replaces a running search. roomCreated_ is not cleared here, so read it only once
// isRoomFound() is true.
void FindMatch::Find(const ZbServ::MsgRequestMatch& requestMatch, const std::string& address) {
  DropConnection();
  isComplete_ = false;
  isRoomFound_ = false;
  isRunning_ = true;
  action_ = ConnectAndSend(requestMatch, address);
}

void FindMatch::StopFind() {
  DropConnection();
  isRunning_ = false;
  isComplete_ = true;
  action_ = engine::Routine();
}

void FindMatch::Update() {
  // A finished routine is replaced by an empty one, so it is not resumed past its end.
  if (action_ && !action_.MoveNext()) action_ = engine::Routine();
}

void FindMatch::DropConnection() {
  if (connection_) connection_->DestroyConnection();
  connection_ = {};
}

// The parameters are taken by value because the coroutine outlives the call to Find and the
// arguments that came with it.
engine::Routine FindMatch::ConnectAndSend(ZbServ::MsgRequestMatch requestMatch, std::string address) {
  tries_ = 0;
  std::vector<WebSocketRecMessage> records;
  for (;;) {
    // Tested before the increment, so attempts 1 to 4 run and the fifth pass gives up.
    if (tries_ > kMaxTries) {
      DropConnection();
      isComplete_ = true;
      isRoomFound_ = false;
      co_return;
    }
    ++tries_;
    DropConnection();
    connection_ = WebSocketConnection::Create();
    connection_->Connect(address);
    // The connect wait counts unscaled time, so a slowed game does not stretch it.
    float waited = 0.0f;
    while (connection_ && connection_->state() == WebSocketConnection::State::Connecting &&
           waited <= kConnectWaitSeconds) {
      waited += engine::Time::unscaledDeltaTime();
      co_await engine::NextFrame{};
    }
    // A failed or overdue connect goes to the next attempt, which drops this connection at its
    // start.
    if (!connection_ || connection_->state() != WebSocketConnection::State::Connected) continue;

    struct Sent {
      bool complete = false;
      bool success = false;
    };
    // Shared with the callback, so the flags stay valid if the routine is destroyed while the send
    // is pending.
    const auto sent = std::make_shared<Sent>();
    WebSocketSendMessage message;
    message.SetBytesFromProto(requestMatch);
    message.onSent = [sent](bool ok) {
      sent->success = ok;
      sent->complete = true;
    };
    connection_->SendWrite(std::move(message));
    while (!sent->complete) co_await engine::NextFrame{};
    if (!sent->success) {
      isComplete_ = true;
      isRoomFound_ = false;
      co_return;
    }

    bool answered = false;
    bool refused = false;
    while (!answered && connection_ && connection_->state() == WebSocketConnection::State::Connected &&
           !connection_->isInTimeout()) {
      connection_->FillAndClearMessages(records);
      // The whole batch is read even after an answer; with two answers in it, the later one
      // decides.
      for (const WebSocketRecMessage& record : records) {
        ZbServ::MessageType type;
        if (!MatchServer::MessageType(record, type) || type != ZbServ::MessageType::MtMsgRequestMatchComplete) continue;
        auto answer = record.ProtoMessage<ZbServ::MsgRequestMatchComplete>();
        if (!answer) continue;
        answered = true;
        if (!answer->Error.empty() || answer->ErrorType != 0) {
          engine::Log::Warning("The match server found no room: " + answer->Error + " (error type " +
                               std::to_string(answer->ErrorType) + ")");
          refused = true;
        } else if (!MatchServer::ValidServerName(answer->ServerName)) {
          engine::Log::Warning("The match server named a room server that is not host[:port]");
          refused = true;
        } else {
          refused = false;
          roomCreated_ = std::move(*answer);
        }
      }
      co_await engine::NextFrame{};
    }
    DropConnection();
    if (answered && !refused) {
      isComplete_ = true;
      isRoomFound_ = true;
      co_return;
    }
  }
}

}  // namespace matchserver
