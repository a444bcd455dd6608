#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/bocce/BocceModels.h"
#include "multiplayer/match-server/MatchTestServer.h"

// The scripted bocce match of the test match server: waits for its players to start, then gives
// each a turn in order; after a throw every player answers the simulation, and after `turns`
// throws the match is complete. Messages that do not fit the state are ignored.
class BocceTestGame : public MatchTestRoomGame {
 public:
  explicit BocceTestGame(int players = 2, int turns = 2);

  std::optional<std::vector<uint8_t>> State() const override;
  std::optional<std::vector<uint8_t>> OnMatchMessage(const std::string& playerId,
                                                     const std::vector<uint8_t>& data) override;

  const bocce::BocceState& state() const { return state_; }

 private:
  std::optional<std::vector<uint8_t>> Published();
  void StartTurn(bocce::TurnStartReason reason);

  bocce::BocceState state_;
  int players_;
  int turns_;
};
