#pragma once

// The career's stage results ("cs.bytes"), and the nested types that other records share.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/ProtoRecord.h"

struct SideQuestsDAO;

// A plain record: every member starts at 0, false or none, and unknown members are dropped.
// Members the career does not use (sections, named score lists, variant stages, side quests) are
// carried through a load and a save unchanged.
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

  // One stage of a section room.
  struct StageData {
    std::optional<std::string> idString;
    int32_t idInt = 0;
    bool isPassed = false;

    bool operator==(const StageData&) const = default;
    static const RecordDescriptor<StageData>& Descriptor();
  };

  struct SectionRoomData {
    std::optional<std::string> idString;
    int32_t idInt = 0;
    std::vector<StageData> stageData;

    bool operator==(const SectionRoomData&) const = default;
    static const RecordDescriptor<SectionRoomData>& Descriptor();
  };

  // One section of a career map.
  struct SectionData {
    std::optional<std::string> idString;
    int32_t idInt = 0;
    std::vector<SectionRoomData> sectionRooms;

    bool operator==(const SectionData&) const = default;
    static const RecordDescriptor<SectionData>& Descriptor();
  };

  // Stage scores kept under a name.
  struct ProgressForName {
    std::optional<std::string> name;
    std::vector<StageScore> stageScores;

    bool operator==(const ProgressForName&) const = default;
    static const RecordDescriptor<ProgressForName>& Descriptor();
  };

  // Stages that offer a choice of variants.
  struct VariantStages {
    struct StageOption {
      int32_t chosenVariant = 0;
      int32_t index = 0;
      bool isVariantChosen = false;

      bool operator==(const StageOption&) const = default;
      static const RecordDescriptor<StageOption>& Descriptor();
    };

    struct Stage {
      int32_t chosenVariant = 0;
      int32_t index = 0;
      bool isVariantChosen = false;
      std::vector<StageOption> options;

      bool operator==(const Stage&) const = default;
      static const RecordDescriptor<Stage>& Descriptor();
    };

    int32_t maxStageReached = 0;
    std::vector<Stage> stages;

    bool operator==(const VariantStages&) const = default;
    static const RecordDescriptor<VariantStages>& Descriptor();
  };

  std::vector<StageScore> stageScores;
  // Index of the furthest career stage open to the player.
  int32_t maxStageReached = 0;
  std::vector<SectionData> sections;
  std::vector<ProgressForName> stageScoresForName;
  Nested<VariantStages> variantStages;
  Nested<SideQuestsDAO> sideQuestsDAO;

  bool operator==(const CareerScoreDAO&) const = default;
  static const RecordDescriptor<CareerScoreDAO>& Descriptor();
};
