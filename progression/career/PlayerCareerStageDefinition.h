#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "match/rules/HitTargetsDefinition.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MatchSetupRecord.h"
#include "match/setup/MatchType.h"
#include "match/setup/PlayerType.h"

// A career stage: its match settings, stars and rewards.
class PlayerCareerStageDefinition {
 public:
  // A career or skill stage's match settings, star thresholds and rewards.
  class GameParameters : public MatchSetupRecord {
   public:
    // The stage a match's set-up carries, or null.
    static const GameParameters* Of(const MatchParameters::MatchParams& params) {
      return dynamic_cast<const GameParameters*>(params.gameParams.get());
    }

    std::shared_ptr<const HitTargetsDefinition> hitTargetsDefinition;
    int pointsToWinGame = 11;
    int ballsAvailable = 1;
    int gamesToWinMatch = 1;
    // Result measures (point difference, targets hit, balls returned) of one, two and three stars.
    int pointDifferenceOneStars = 0;
    int pointDifferenceTwoStars = 1;
    int pointDifferenceTreeStars = 2;
    int coins1Star = 10;
    int coins2Star = 15;
    int coins3Star = 20;
    int energyRequired = 10;
    int coinsRequired = 0;
    int timeoutMinutes = 0;
    int timeoutSeconds = 0;
    PlayerType p1Type = PlayerType::avatar;
    PlayerType p2Type = PlayerType::avatar;
    MatchType matchType = MatchType::SinglePlayer;

    // 1..3: a won match earns at least one star.
    int GetStarCount(int pointDifference) const;
    // 0..3.
    int GetStarCountWithZero(int pointDifference) const;
    // Whole stars plus the share of the way to the next threshold, at most 3.
    float GetStarCountProgress(int pointDifference) const;
    int GetCoinsForStars(int stars) const;
  };
};

void from_json(const nlohmann::json& j, PlayerCareerStageDefinition::GameParameters& p);
