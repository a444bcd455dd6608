#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Services.h"
#include "progression/character/LevelSystem.h"
#include "save/records/CareerScoreDAO.h"

// Makes a small level curve the level asset for the rest of the engine run: "Rookie" (3 stars to
// the next level), "Pro" (4 stars), "Star" (the top), and an experience top of 100 at level 10.
inline std::shared_ptr<LevelSystem> UseTestLevelCurve() {
  auto levels = std::make_shared<LevelSystem>();
  const std::vector<std::pair<std::string, int>> steps = {{"Rookie", 3}, {"Pro", 4}, {"Star", 0}};
  for (const auto& [name, step] : steps) {
    LevelSystem::DefinedPoints& point = levels->points.emplace_back();
    point.level = static_cast<int>(levels->points.size());
    point.levelName = name;
    point.starsNeededToNextLevel = step;
  }
  levels->maxPlayerLevel = {100, 10};
  levels->Init();
  engine::Services::Put<LevelSystem>(levels);
  return levels;
}

// A career stage's saved score with its stars.
inline CareerScoreDAO::StageScore StageScoreWithStars(const char* name, int stars) {
  CareerScoreDAO::StageScore score;
  score.name = name;
  score.stars = stars;
  return score;
}
