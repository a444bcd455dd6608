/*
 * Plays one side of a match with two coroutines that Update steps once a frame. Connect creates
 * the room and starts Play, which joins it, watches for states with a higher Index and puts a
 * delayed answer into writeAction_. SendTurnComplete and SendSymComplete wait in frame time, then
 * send through the shared room_. Play returns only when the match is complete or cancelled; a lost
 * connection or an unusable state leads back to joining.
 */
#include "tools/matchserver/BGameClient.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "multiplayer/matchserver/MatchServer.h"
#include "tools/matchserver/BocceGameMessageConverter.h"

namespace {

const char* ReasonName(bocce::TurnStartReason reason) {
  switch (reason) {
    case bocce::TurnStartReason::StartGame: return "StartGame";
    case bocce::TurnStartReason::Timeout: return "Timeout";
    case bocce::TurnStartReason::ThrownBall: return "ThrownBall";
  }
  return "StartGame";
}

// Advances a routine by one step and tells whether it is still running. A finished routine is
// swapped for an empty one, so later frames skip it.
bool Step(engine::Routine& slot) {
  if (!slot) return false;
  if (slot.MoveNext()) return true;
  slot = engine::Routine();
  return false;
}

}  // namespace

engine::Ref<BGameClient> BGameClient::Create() {
  const engine::Ref<engine::GameObject> object = engine::GameObject::Create("BGameClient");
  engine::Object::DontDestroyOnLoad(object);
  return object->AddComponent<BGameClient>();
}

void BGameClient::Connect(const ZbServ::MsgRequestMatchComplete& match, const std::string& playerId) {
  Connect(ConnectArguments{match.ServerName, match.RoomName, match.RoomAuthToken, playerId});
}

void BGameClient::Connect(const ConnectArguments& arguments) {
  room_ = matchserver::RoomServer::Create();
  // The converter is in place before Play starts, because Play reads the room's state as the
  // BocceState this converter produces.
  room_->SetGameMessageConverter(std::make_shared<BocceGameMessageConverter>());
  action_ = Play(arguments);
}

bool BGameClient::IsPlayerStarted(const bocce::BocceState& state, const std::string& playerId) {
  return std::any_of(state.StartedPlayers.begin(), state.StartedPlayers.end(),
                     [&](const bocce::PlayerState& p) { return p.PlayerId == playerId; });
}

bocce::Vector3 BGameClient::NewVector3(float x, float y, float z) {
  bocce::Vector3 v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}

// Checks sizes before Play copies the state or searches its lists. A value exactly at its limit
// passes, so 64 balls are accepted and 65 are not; an absent world, turn or simulation counts as
// in range.
bool BGameClient::StateInRange(const bocce::BocceState& state) {
  if (state.Index < 0 || state.StartedPlayers.size() > kMaxPlayers) return false;
  if (state.World && state.World->Balls.size() > kMaxBalls) return false;
  if (state.Turn && (state.Turn->TurnId.size() > kMaxIdLength || state.Turn->Player.size() > kMaxIdLength))
    return false;
  if (state.Symulation &&
      (state.Symulation->SymId.size() > kMaxIdLength || state.Symulation->RespondedPlayers.size() > kMaxPlayers)) {
    return false;
  }
  return true;
}

void BGameClient::Update() {
  // The order matters: an answer that Play starts in this frame gets its first step in the same
  // frame.
  Step(action_);
  Step(writeAction_);
}

void BGameClient::OnDestroy() {
  // The room was created apart from the bot's own object, so it has to be destroyed explicitly.
  if (room_) engine::Object::Destroy(room_->gameObject());
}

engine::Routine BGameClient::Play(ConnectArguments arguments) {
  const std::string myId = arguments.playerId;
  using State = matchserver::RoomServer::ConnectionState;
  for (;;) {
    room_->ConnectToRoom({matchserver::MatchServer::ServerUrl(arguments.serverAddress), arguments.roomName, true,
                          arguments.playerId, arguments.authToken});
    while (room_->connectionState() == State::Connecting) co_await engine::NextFrame{};
    engine::Log::Info(std::string("Connection State ") + matchserver::RoomServer::ToString(room_->connectionState()));
    if (room_->connectionState() != State::JoinedRoom) {
      // Gives up the frame before trying again; otherwise an attempt that fails at once would loop
      // inside a single Update.
      co_await engine::NextFrame{};
      continue;
    }
    // Lies below any index StateInRange accepts, so the first state after a join is handled even
    // if the bot saw the same index before rejoining.
    int lastIndex = -1;
    // One answer per simulation: a state that only adds the other's answer keeps the pending one,
    // which was made from the world the simulation started with.
    std::string answeringSym;
    for (;;) {
      // Fetched anew on every pass rather than kept across a co_await, as the room may have
      // replaced its state by then.
      const bocce::BocceState* state = room_->MatchState<bocce::BocceState>();
      if (room_->connectionState() != State::JoinedRoom || state == nullptr || !StateInRange(*state)) break;
      if (state->Index <= lastIndex) {
        co_await engine::NextFrame{};
        continue;
      }
      lastIndex = state->Index;
      engine::Log::Info("Changed state " + std::to_string(lastIndex));
      switch (state->State) {
        case bocce::CommandState::WaitingToStart:
          // After a rejoin the player may already be listed and then stays quiet. If another
          // player's start is published first, this sends a second start, which BocceTestGame
          // ignores.
          if (!IsPlayerStarted(*state, myId)) {
            engine::Log::Info("SEND START " + myId);
            bocce::PlayerStarted started;
            started.MessageType = bocce::MsgType::MtPlayerStarted;
            room_->SendGameMessage(started);
          }
          break;
        case bocce::CommandState::PlayerTurn:
          // Assigning writeAction_ drops an answer that is still waiting, so a newer state for the
          // same turn would restart the delay. BocceTestGame publishes a single PlayerTurn state
          // per turn.
          if (state->Turn && state->Turn->Player == myId) writeAction_ = SendTurnComplete(*state, myId);
          break;
        case bocce::CommandState::SymulationStart: {
          const bool answered = state->Symulation && std::find(state->Symulation->RespondedPlayers.begin(),
                                                               state->Symulation->RespondedPlayers.end(),
                                                               myId) != state->Symulation->RespondedPlayers.end();
          const std::string symId = state->Symulation ? state->Symulation->SymId : std::string();
          // In a two-player match sym-1 first arrives with Index 4. The other player's answer
          // brings Index 5 with the same SymId, and the pending answer goes on waiting.
          if (!answered && symId != answeringSym) {
            answeringSym = symId;
            writeAction_ = SendSymComplete(*state, myId);
          }
          break;
        }
        // A cancelled match also sets matchComplete_, so code waiting on it does not hang.
        case bocce::CommandState::CancelMatchError:
        case bocce::CommandState::MatchComplete:
          engine::Log::Report("Match complete");
          matchComplete_ = true;
          co_return;
      }
      co_await engine::NextFrame{};
    }
  }
}

// Takes the state by value: the copy lives in the coroutine and stays valid through the wait,
// whatever the room does with its own.
engine::Routine BGameClient::SendTurnComplete(bocce::BocceState state, std::string myPlayerId) {
  float waited = 0.0f;
  // Sums frame times until 7 seconds have passed, about 420 frames at 60 a second.
  while (waited < kTurnAnswerSeconds) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
  const bocce::TurnStartReason reason = state.Turn ? state.Turn->StartReason : bocce::TurnStartReason::StartGame;
  engine::Log::Info("MY TURN " + myPlayerId + " Start reason " + ReasonName(reason));
  bocce::PlayerTurnResponse turn;
  turn.MessageType = bocce::MsgType::MtPlayerTurnResponse;
  turn.BallAndLevel.emplace().BallType = "test";
  turn.BallPosition = NewVector3(0, 0, 0);
  turn.Velocity = NewVector3(0, 0, 0);
  turn.Torque = NewVector3(0, 0, 0);
  // The id comes from the state that started the wait, so an answer that comes too late names an
  // old turn and is refused.
  turn.TurnId = state.Turn ? state.Turn->TurnId : std::string();
  if (room_) room_->SendGameMessage(turn);
  ++answersSent_;
}

engine::Routine BGameClient::SendSymComplete(bocce::BocceState state, std::string myPlayerId) {
  (void)myPlayerId;
  float waited = 0.0f;
  while (waited < kSymulationAnswerSeconds) {
    co_await engine::NextFrame{};
    waited += engine::Time::deltaTime();
  }
  bocce::SymulationResponse response;
  response.MessageType = bocce::MsgType::MtSymulationResponse;
  response.SymId = state.Symulation ? state.Symulation->SymId : std::string();
  bocce::WorldState& world = response.World.emplace();
  // Starts from the balls of the state the simulation began with, so both players' answers hold
  // the same number of balls and it does not matter which one the server keeps.
  if (state.World) world.Balls = state.World->Balls;
  bocce::Ball& added = world.Balls.emplace_back();
  added.BallAndLevel.emplace().BallType = "test";
  // The new ball is already in the list, hence minus one: with one ball before it, the size is 2
  // and the index 1.
  added.Index = static_cast<int32_t>(world.Balls.size() - 1);
  // The ball belongs to the player who threw it, not to the bot that answers.
  added.Player = state.Turn ? state.Turn->Player : std::string();
  added.Position = NewVector3(0, 0, 0);
  if (room_) room_->SendGameMessage(response);
  ++answersSent_;
}
