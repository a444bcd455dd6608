/*
 * Finds a match in a coroutine that OnEnable starts, Update steps and OnDisable drops after
 * stopping the search. Run waits for the search to complete, then either creates a bot for the
 * room and ends, or waits and sends the same request again.
 */
#include "tools/matchserver/ConnectionTest.h"

#include "core/Zb.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "save/store/ZbUID.h"

void ConnectionTest::OnEnable() { action_ = Run(); }

void ConnectionTest::OnDisable() {
  if (findMatch_) findMatch_->StopFind();
  action_ = engine::Routine();
}

void ConnectionTest::Update() { Zb::UpdateEnumerator(action_); }

engine::Routine ConnectionTest::Run() {
  ZbServ::MsgRequestMatch request;
  request.MsgType = static_cast<int32_t>(ZbServ::MessageType::MtMsgRequestMatch);
  request.Guid = ZbUID::NewGuid();
  request.RoomName = "Room 0";
  request.Players = 2;
  request.Rank = 0;
  request.RatingChangeName = "default";
  request.GameType = "bocce";
  request.PlayerId = ZbUID::NewGuid();
  // Created once and kept, so enabling the component again reuses the same FindMatch.
  if (!findMatch_) findMatch_ = matchserver::FindMatch::Create();
  findMatch_->Find(request, matchServerAddress);
  for (;;) {
    while (!findMatch_->isComplete()) co_await engine::NextFrame{};
    findMatch_->StopFind();
    const std::string name = gameObject()->name();
    if (findMatch_->isRoomFound()) {
      const ZbServ::MsgRequestMatchComplete& room = *findMatch_->roomCreated();
      engine::Log::Info(name + " " + room.RoomName + " " + room.ServerName + " " + std::to_string(room.PlayerIndex));
      bot_ = BGameClient::Create();
      // The bot joins under the PlayerId sent in the request, the one the match was made for.
      bot_->Connect(room, request.PlayerId);
      co_return;
    }
    engine::Log::Info(name + " NO ROOM FOUND");
    co_await Zb::Wait(5.0f);
    findMatch_->Find(request, matchServerAddress);
  }
}
