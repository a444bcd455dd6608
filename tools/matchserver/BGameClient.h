#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "models/bocce/BocceModels.h"
#include "multiplayer/matchserver/RoomServer.h"
#include "multiplayer/matchserver/ZbServMessages.h"

// A scripted bocce player: joins the room the match server named, announces itself, and answers
// its turns and the room's simulations with fixed, delayed messages until the match ends. A room
// state whose numbers are out of range counts as no state: the bot joins again.
class BGameClient : public engine::Component {
 public:
  static constexpr const char* kTypeName = "BGameClient";
  struct ConnectArguments {
    std::string serverAddress;  // host[:port], no scheme or path
    std::string roomName;
    std::string authToken;
    std::string playerId;
  };
  static constexpr float kTurnAnswerSeconds = 7.0f;
  static constexpr float kSymulationAnswerSeconds = 4.0f;
  // The most a state may hold that the bot copies or walks.
  static constexpr size_t kMaxBalls = 64;
  static constexpr size_t kMaxPlayers = 16;
  static constexpr size_t kMaxIdLength = 128;

  static engine::Ref<BGameClient> Create();
  void Connect(const ZbServ::MsgRequestMatchComplete& match, const std::string& playerId);
  void Connect(const ConnectArguments& arguments);

  static bool IsPlayerStarted(const bocce::BocceState& state, const std::string& playerId);
  static bocce::Vector3 NewVector3(float x, float y, float z);
  static bool StateInRange(const bocce::BocceState& state);

  engine::Ref<matchserver::RoomServer> room() const { return room_; }
  // Whether the play routine saw the match end (tests and the developer command).
  bool matchComplete() const { return matchComplete_; }
  int answersSent() const { return answersSent_; }

  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Play(ConnectArguments arguments);
  engine::Routine SendTurnComplete(bocce::BocceState state, std::string myPlayerId);
  engine::Routine SendSymComplete(bocce::BocceState state, std::string myPlayerId);

  engine::Ref<matchserver::RoomServer> room_;
  engine::Routine action_;
  engine::Routine writeAction_;
  bool matchComplete_ = false;
  int answersSent_ = 0;
};
