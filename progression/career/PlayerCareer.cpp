/*
 * Holds the score and progress records in memory, loads them from two files and writes both back
 * on Save. Lookups by stage name return the existing entry or append a new one, so reading can
 * also grow a list. A StageProgress carries only the name and goes through the singleton on each
 * use.
 */
#include "progression/career/PlayerCareer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"

namespace {

// A failed load and a load that yields no value both end in a default record.
template <typename T>
T LoadOrNew(const char* name) {
  std::optional<T> loaded;
  if (ProtoIO::LoadFromFile(name, ZbFileIO::instance(), loaded) && loaded) return std::move(*loaded);
  return T{};
}

}  // namespace

void PlayerCareer::ReloadModels() {
  scoreDAO = LoadOrNew<CareerScoreDAO>(scoreFilename);
  progressDAO = LoadOrNew<CareerProgressDAO>(progressFilename);
}

void PlayerCareer::Save() {
  ProtoIO::SaveToFileCloudSync(scoreFilename, scoreDAO);
  ProtoIO::SaveToFileCloudSync(progressFilename, progressDAO);
}

CareerScoreDAO::StageScore& PlayerCareer::GetStageScore(const std::string& name) {
  auto& scores = scoreDAO.stageScores;
  auto it = std::find_if(scores.begin(), scores.end(), [&](const auto& s) { return s.name == name; });
  if (it != scores.end()) return *it;
  CareerScoreDAO::StageScore& added = scores.emplace_back();
  added.name = name;
  return added;
}

CareerProgressDAO::Stage& PlayerCareer::FindOrAddStage(const std::string& name) {
  auto& stages = progressDAO.stageProgress;
  auto it = std::find_if(stages.begin(), stages.end(), [&](const auto& s) { return s.name == name; });
  if (it != stages.end()) return *it;
  CareerProgressDAO::Stage& added = stages.emplace_back();
  added.name = name;
  return added;
}

PlayerCareer::StageProgress PlayerCareer::GetStageProgress(const std::string& name) {
  // Adds the record now, so it exists even if the caller never touches the returned run.
  FindOrAddStage(name);
  return StageProgress(name);
}

int PlayerCareer::TotalNumberOfStars() const {
  // Summed in 64 bits: two damaged scores of 2,000,000,000 would overflow an int, but here give
  // 4,000,000,000 and are cut to INT_MAX.
  int64_t total = 0;
  for (const CareerScoreDAO::StageScore& score : scoreDAO.stageScores) total += score.stars;
  // A damaged file cannot overflow the total.
  if (total > INT_MAX) return INT_MAX;
  if (total < INT_MIN) return INT_MIN;
  return static_cast<int>(total);
}

CareerProgressDAO::Stage& PlayerCareer::StageProgress::stage() const {
  return PlayerCareer::instance().FindOrAddStage(name_);
}

bool PlayerCareer::StageProgress::isLost() const {
  const auto& s = stage();
  // Two games played and one won is a lost run; equal counters are not.
  return s.wonGames < s.playedGames;
}

void PlayerCareer::StageProgress::Reset() {
  auto& s = stage();
  s.playedGames = 0;
  s.wonGames = 0;
  // The sub-stage entries are kept, only their score is cleared.
  for (auto& subStage : s.subStages) subStage.playerScore = 0;
  PlayerCareer::instance().Save();
}

void PlayerCareer::StageProgress::MakeSane(std::optional<int> subStageCount) {
  // The lost run goes first, so from here on playedGames is not above wonGames and the next step
  // makes them equal.
  if (isLost()) Reset();
  auto& s = stage();
  if (s.playedGames < s.wonGames) s.playedGames = s.wonGames;
  if (subStageCount && *subStageCount > 0) {
    // With three sub-stages both counters stop at 2, the last index, so a finished run with 3 won
    // points at the last sub-stage again. The same cap on both keeps them equal.
    s.playedGames = std::min(s.playedGames, *subStageCount - 1);
    s.wonGames = std::min(s.wonGames, *subStageCount - 1);
  }
  PlayerCareer::instance().Save();
}

CareerProgressDAO::SubStage& PlayerCareer::StageProgress::GetSubStageProgress(int index) {
  auto& subStages = stage().subStages;
  // A negative index is taken as 0. Index 2 wants three entries, so a list of one grows by two
  // before the last is returned.
  const size_t wanted = static_cast<size_t>(std::max(index, 0)) + 1;
  if (subStages.size() < wanted) subStages.resize(wanted);
  return subStages[wanted - 1];
}
