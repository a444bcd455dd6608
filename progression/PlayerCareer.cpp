#include "progression/PlayerCareer.h"

#include <climits>
#include <cstdint>
#include <optional>

#include "save/ZbFileIO.h"
#include "save/store/ProtoIO.h"

void PlayerCareer::ReloadModels() {
  std::optional<CareerScoreDAO> loaded;
  if (ProtoIO::LoadFromFile(scoreFilename, ZbFileIO::instance(), loaded) && loaded) {
    scoreDAO = std::move(*loaded);
  } else {
    scoreDAO = CareerScoreDAO{};
  }
}

int PlayerCareer::TotalNumberOfStars() const {
  int64_t total = 0;
  for (const CareerScoreDAO::StageScore& score : scoreDAO.stageScores) total += score.stars;
  // A damaged file cannot overflow the total.
  if (total > INT_MAX) return INT_MAX;
  if (total < INT_MIN) return INT_MIN;
  return static_cast<int>(total);
}
