#pragma once

// The earlier career of opponent groups ("careerDao.bytes"): one group record per group of the
// career asset, one stage record per opponent of a group. Plain records: every member starts at
// 0, false or none, and unknown members are dropped.

#include <cstdint>
#include <vector>

#include "save/records/ProtoRecord.h"

// The score of one game.
struct GameScoreDAO {
  int32_t player1Pts = 0;
  int32_t player1Games = 0;
  int32_t player2Pts = 0;
  int32_t player2Games = 0;

  bool operator==(const GameScoreDAO&) const = default;
  static const RecordDescriptor<GameScoreDAO>& Descriptor();
};

// One opponent of a group; stars are the best won against it, 0 to 3.
struct CareerGroupStageDAO {
  int32_t timesPlayed = 0;
  int32_t stars = 0;

  bool operator==(const CareerGroupStageDAO&) const = default;
  static const RecordDescriptor<CareerGroupStageDAO>& Descriptor();
};

struct CareerGroupDAO {
  int32_t playedGames = 0;
  int32_t wonGames = 0;
  int32_t bestWonGames = 0;
  int32_t timesWon = 0;
  int64_t startWaitTime = 0;
  int64_t waitDuration = 0;
  std::vector<GameScoreDAO> scores;
  std::vector<GameScoreDAO> bestScores;
  int32_t id = 0;
  // The group is open.
  bool isActive = false;
  std::vector<CareerGroupStageDAO> stages;

  bool operator==(const CareerGroupDAO&) const = default;
  static const RecordDescriptor<CareerGroupDAO>& Descriptor();
};

struct CareerDAO {
  std::vector<CareerGroupDAO> groups;

  bool operator==(const CareerDAO&) const = default;
  static const RecordDescriptor<CareerDAO>& Descriptor();
};
