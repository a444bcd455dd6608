#include "tools/matchserver/RoomConnectionTest.h"

#include <memory>

#include "core/Zb.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tools/matchserver/BocceGameMessageConverter.h"

void RoomConnectionTest::Init() {
  if (roomServer_) roomServer_->StopConnection();
  if (!roomServer_) roomServer_ = matchserver::RoomServer::Create();
  roomServer_->SetGameMessageConverter(std::make_shared<BocceGameMessageConverter>());
  subscription_ =
      roomServer_->onClientMessage().Connect([this](const ZbServ::MsgClientMessage& m) { OnClientMessage(m); });
  action_ = Run();
}

void RoomConnectionTest::OnDisable() {
  if (roomServer_) roomServer_->StopConnection();
}

void RoomConnectionTest::Update() { Zb::UpdateEnumerator(action_); }

void RoomConnectionTest::OnClientMessage(const ZbServ::MsgClientMessage& message) {
  ++messagesHeard_;
  const size_t size = message.Data ? message.Data->size() : 0;
  engine::Log::Info(gameObject()->name() + " from player " + message.PlayerId + ", size " + std::to_string(size));
}

void RoomConnectionTest::PrintDict(const matchserver::RoomMapDictionary* map) {
  engine::Log::Info("DICT " + gameObject()->name());
  if (map == nullptr) return;
  for (const auto& [key, value] : *map) {
    engine::Log::Info("['" + key + "']=" + matchserver::MatchServer::ValueText(value));
  }
}

engine::Routine RoomConnectionTest::Run() {
  using State = matchserver::RoomServer::ConnectionState;
  bool first = true;
  for (;;) {
    if (first) {
      roomServer_->ConnectToRoom({roomServerAddress, "Room0", true, "", ""});
      first = false;
    } else {
      roomServer_->Reconnect();
    }
    while (roomServer_->connectionState() == State::Connecting) co_await engine::NextFrame{};
    if (roomServer_->connectionState() != State::JoinedRoom) {
      co_await engine::NextFrame{};
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      roomServer_->SendData(std::vector<uint8_t>(kDataBytes, 0));
      co_await Zb::Wait(1.0f);
      engine::Log::Info(gameObject()->name() + " players" + std::to_string(roomServer_->connectedPlayers()) + " ");
      PrintDict(roomServer_->roomMap());
    }
    ++rounds_;
  }
}
