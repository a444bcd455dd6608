/*
 * Moves one BocceState from WaitingToStart through PlayerTurn and SymulationStart, then back to
 * PlayerTurn or on to MatchComplete. OnMatchMessage first reads a message as MessageBase to learn
 * its kind. An accepted message changes the state and leaves through Published, while a refused
 * one returns nullopt before anything is changed. TurnNumber counts finished throws and decides
 * whose turn comes next, the ids and the end of the match.
 */
#include "tools/match-server/BocceTestGame.h"

#include <algorithm>

#include "save/records/ProtoSerializer.h"

BocceTestGame::BocceTestGame(int players, int turns) : players_(players), turns_(turns) {
  state_.State = bocce::CommandState::WaitingToStart;
  state_.Index = 1;
  state_.World.emplace();
  state_.MaxTurns = turns;
}

std::optional<std::vector<uint8_t>> BocceTestGame::State() const { return ProtoSerializer::Encode(state_); }

std::optional<std::vector<uint8_t>> BocceTestGame::Published() {
  // The index must rise before encoding, because BGameClient skips a state whose Index is not
  // above the last one it handled. The first accepted message therefore publishes index 2.
  ++state_.Index;
  return State();
}

void BocceTestGame::StartTurn(bocce::TurnStartReason reason) {
  // Copied out before emplace below destroys the old turn; empty on the first turn.
  const std::string previous = state_.Turn ? state_.Turn->Player : std::string();
  // Turns follow the order in which the players started: with two players, TurnNumber 0, 1, 2
  // picks entries 0, 1, 0. At least one player must have started, or the remainder would divide by
  // zero.
  const size_t next = static_cast<size_t>(state_.TurnNumber) % state_.StartedPlayers.size();
  bocce::TurnParams& turn = state_.Turn.emplace();
  turn.Player = state_.StartedPlayers[next].PlayerId;
  turn.TurnId = "turn-" + std::to_string(state_.TurnNumber + 1);
  turn.StartReason = reason;
  turn.PreviousPlayer = previous;
  state_.State = bocce::CommandState::PlayerTurn;
}

std::optional<std::vector<uint8_t>> BocceTestGame::OnMatchMessage(const std::string& playerId,
                                                                  const std::vector<uint8_t>& data) {
  const auto base = ProtoSerializer::Decode<bocce::MessageBase>(data);
  if (!base) return std::nullopt;
  switch (state_.State) {
    case bocce::CommandState::WaitingToStart: {
      if (base->MessageType != bocce::MsgType::MtPlayerStarted) return std::nullopt;
      const bool known = std::any_of(state_.StartedPlayers.begin(), state_.StartedPlayers.end(),
                                     [&](const bocce::PlayerState& p) { return p.PlayerId == playerId; });
      if (known) return std::nullopt;
      bocce::PlayerState& player = state_.StartedPlayers.emplace_back();
      player.PlayerId = playerId;
      player.IsStarted = true;
      // The last start and the first turn go out as one published state.
      if (static_cast<int>(state_.StartedPlayers.size()) >= players_) StartTurn(bocce::TurnStartReason::StartGame);
      return Published();
    }
    case bocce::CommandState::PlayerTurn: {
      const auto turn = ProtoSerializer::Decode<bocce::PlayerTurnResponse>(data);
      // Turn is set here because StartTurn is the only way into PlayerTurn. The TurnId check
      // refuses a late answer to an earlier turn.
      if (base->MessageType != bocce::MsgType::MtPlayerTurnResponse || !turn || playerId != state_.Turn->Player ||
          turn->TurnId != state_.Turn->TurnId) {
        return std::nullopt;
      }
      // A new simulation replaces the old one, so RespondedPlayers starts empty. TurnNumber has
      // not moved yet, so turn-1 leads to sym-1.
      bocce::SymulationState& symulation = state_.Symulation.emplace();
      symulation.SymId = "sym-" + std::to_string(state_.TurnNumber + 1);
      symulation.turnResponse = *turn;
      state_.State = bocce::CommandState::SymulationStart;
      return Published();
    }
    case bocce::CommandState::SymulationStart: {
      const auto response = ProtoSerializer::Decode<bocce::SymulationResponse>(data);
      if (base->MessageType != bocce::MsgType::MtSymulationResponse || !response ||
          response->SymId != state_.Symulation->SymId) {
        return std::nullopt;
      }
      std::vector<std::string>& responded = state_.Symulation->RespondedPlayers;
      if (std::find(responded.begin(), responded.end(), playerId) != responded.end()) return std::nullopt;
      responded.push_back(playerId);
      // The world is replaced, not merged: the last answer that carries one wins.
      if (response->World) state_.World = response->World;
      if (static_cast<int>(responded.size()) >= players_) {
        // With turns_ at 2, the first full set of answers makes this 1 and starts turn-2; the
        // second makes it 2 and ends the match.
        ++state_.TurnNumber;
        if (state_.TurnNumber >= turns_) {
          state_.State = bocce::CommandState::MatchComplete;
          state_.WinnerId = state_.StartedPlayers.front().PlayerId;
          state_.WinReason = bocce::WinReasonEnum::PlayerWonByPoints;
        } else {
          StartTurn(bocce::TurnStartReason::ThrownBall);
        }
      }
      return Published();
    }
    case bocce::CommandState::CancelMatchError:
    case bocce::CommandState::MatchComplete: return std::nullopt;
  }
  return std::nullopt;
}
