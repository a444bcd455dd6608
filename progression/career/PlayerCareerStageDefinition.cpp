#include "progression/career/PlayerCareerStageDefinition.h"

#include <algorithm>

#include "engine/Json.h"

using GameParameters = PlayerCareerStageDefinition::GameParameters;

int GameParameters::GetStarCount(int d) const {
  if (d >= pointDifferenceTreeStars) return 3;
  return d < pointDifferenceTwoStars ? 1 : 2;
}

int GameParameters::GetStarCountWithZero(int d) const {
  if (d >= pointDifferenceTreeStars) return 3;
  if (d >= pointDifferenceTwoStars) return 2;
  if (d >= pointDifferenceOneStars) return 1;
  return 0;
}

float GameParameters::GetStarCountProgress(int d) const {
  if (d >= pointDifferenceTreeStars) return 3.0f;
  int base = 0;
  int lower = 0;
  int upper = pointDifferenceOneStars;
  if (d >= pointDifferenceTwoStars) {
    base = 2;
    lower = pointDifferenceTwoStars;
    upper = pointDifferenceTreeStars;
  } else if (d >= pointDifferenceOneStars) {
    base = 1;
    lower = pointDifferenceOneStars;
    upper = pointDifferenceTwoStars;
  }
  if (lower == upper) return static_cast<float>(base);
  const float share = static_cast<float>(d - lower) / static_cast<float>(upper - lower);
  return static_cast<float>(base) + std::clamp(share, 0.0f, 1.0f);
}

int GameParameters::GetCoinsForStars(int stars) const {
  if (stars >= 3) return coins3Star;
  if (stars == 2) return coins2Star;
  if (stars == 1) return coins1Star;
  return 0;
}

void from_json(const nlohmann::json& j, GameParameters& p) {
  static const engine::json::Fields<GameParameters> fields =
      engine::json::Fields<GameParameters>()
          .Add("pointsToWinGame", &GameParameters::pointsToWinGame)
          .Add("ballsAvailable", &GameParameters::ballsAvailable)
          .Add("gamesToWinMatch", &GameParameters::gamesToWinMatch)
          .Add("pointDifferenceOneStars", &GameParameters::pointDifferenceOneStars)
          .Add("pointDifferenceTwoStars", &GameParameters::pointDifferenceTwoStars)
          .Add("pointDifferenceTreeStars", &GameParameters::pointDifferenceTreeStars)
          .Add("coins1Star", &GameParameters::coins1Star)
          .Add("coins2Star", &GameParameters::coins2Star)
          .Add("coins3Star", &GameParameters::coins3Star)
          .Add("energyRequired", &GameParameters::energyRequired)
          .Add("coinsRequired", &GameParameters::coinsRequired)
          .Add("timeoutMinutes", &GameParameters::timeoutMinutes)
          .Add("timeoutSeconds", &GameParameters::timeoutSeconds)
          .Add("p1Type", &GameParameters::p1Type)
          .Add("p2Type", &GameParameters::p2Type)
          .Add("matchType", &GameParameters::matchType);
  fields.Read(j, p);
}
