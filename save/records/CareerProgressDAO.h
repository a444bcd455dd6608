#pragma once

// The player's runs through the sub-stages of the career stages ("pg.bytes"). Plain records:
// every member starts at 0, false or none, and unknown members are dropped.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

// Game statistics of a sub-stage.
struct PlayerProgressScoreDAO {
  int32_t playedGames = 0;
  int32_t wonGames = 0;
  int32_t maxBreak = 0;

  bool operator==(const PlayerProgressScoreDAO&) const = default;
  static const RecordDescriptor<PlayerProgressScoreDAO>& Descriptor();
};

struct CareerProgressDAO {
  struct SubStage {
    // A pair of scores; no record holds one.
    struct Score {
      int32_t score1 = 0;
      int32_t score2 = 0;

      bool operator==(const Score&) const = default;
      static const RecordDescriptor<Score>& Descriptor();
    };

    // Stars won in the sub-stage in the current run.
    int32_t playerScore = 0;
    // Best stars ever won in the sub-stage.
    int32_t opponentScore = 0;
    Nested<PlayerProgressScoreDAO> p1Score;

    bool operator==(const SubStage&) const = default;
    static const RecordDescriptor<SubStage>& Descriptor();
  };

  // The run through one stage's sub-stages, named by the stage's id.
  struct Stage {
    std::vector<SubStage> subStages;
    std::optional<std::string> name;
    // Sub-stage matches started in the current run.
    int32_t playedGames = 0;
    // Sub-stages won in the current run: the index of the one to play next.
    int32_t wonGames = 0;
    // UTC ticks of the last start (or of the stage opening); 0 when never set.
    int64_t lastPlayedTime = 0;
    // Most sub-stages won in any run.
    int32_t maxWonGames = 0;

    bool operator==(const Stage&) const = default;
    static const RecordDescriptor<Stage>& Descriptor();
  };

  std::vector<Stage> stageProgress;

  bool operator==(const CareerProgressDAO&) const = default;
  static const RecordDescriptor<CareerProgressDAO>& Descriptor();
};
