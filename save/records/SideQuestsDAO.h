#pragma once

// Side quests with their stages, held in the career score record's sideQuestsDAO. Nothing fills
// them; a stored file's side quests are carried through a load and a save unchanged.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/CareerScoreDAO.h"
#include "save/records/ProtoRecord.h"

struct SideQuestsDAO {
  // One stage of a side quest (not CareerScoreDAO::StageData). Tags 2, 7 to 9 and 11 are unused.
  struct StageData {
    std::optional<std::string> stageId;
    int32_t stars = 0;
    int64_t firstPlayedTimestamp = 0;
    int32_t points = 0;
    float secondsPlayed = 0;
    Nested<CareerScoreDAO::StageStats> stats;
    int64_t lastPlayedTimestamp = 0;
    bool isBoxOpened = false;
    std::vector<CareerScoreDAO::StageChallenge> challenges;

    bool operator==(const StageData&) const = default;
    static const RecordDescriptor<StageData>& Descriptor();
  };

  struct SideQuestData {
    std::optional<std::string> sideQuestId;
    std::vector<StageData> stages;

    bool operator==(const SideQuestData&) const = default;
    static const RecordDescriptor<SideQuestData>& Descriptor();
  };

  std::vector<SideQuestData> sideQuests;

  bool operator==(const SideQuestsDAO&) const = default;
  static const RecordDescriptor<SideQuestsDAO>& Descriptor();
};
