#pragma once

// The career's stage results ("cs.bytes"), and the nested types that other records share.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

// Only the stage results and the furthest stage are declared yet; the record's other members
// (sections, named score lists, variant stages, side quests) are dropped when it is read, so the
// record must not be written back over a file until they are declared.
struct CareerScoreDAO {
  // One challenge of a stage, and the progress towards it.
  struct StageChallenge {
    std::optional<std::string> id;
    bool isCompleted = false;
    int32_t progressInt = 0;

    bool operator==(const StageChallenge&) const = default;
    static const RecordDescriptor<StageChallenge>& Descriptor();
  };

  // Play statistics of a stage.
  struct StageStats {
    int32_t timesPlayed = 0;
    int32_t timesPlayedSinceScoreIncrease = 0;
    int32_t totalCashSpent = 0;

    bool operator==(const StageStats&) const = default;
    static const RecordDescriptor<StageStats>& Descriptor();
  };

  // The result of one stage, named by the stage's id (skill items as "SI-" + their id).
  struct StageScore {
    std::optional<std::string> name;
    float score = 0;
    // Best stars won, 0 while not passed.
    int32_t stars = 0;
    int64_t timestamp = 0;
    int32_t points = 0;
    float secondsPlayed = 0;
    int32_t bestPosition = 0;
    bool isBestPositionSet = false;
    std::vector<StageChallenge> challenges;
    Nested<StageStats> stats;
    int32_t stars2 = 0;
    int32_t boxesWon = 0;

    bool operator==(const StageScore&) const = default;
    static const RecordDescriptor<StageScore>& Descriptor();
  };

  std::vector<StageScore> stageScores;
  // Index of the furthest career stage open to the player.
  int32_t maxStageReached = 0;

  bool operator==(const CareerScoreDAO&) const = default;
  static const RecordDescriptor<CareerScoreDAO>& Descriptor();
};
