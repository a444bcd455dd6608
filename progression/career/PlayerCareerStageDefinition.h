#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Seam.h"
#include "core/config/GameConstants.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "match/rules/HitTargetsDefinition.h"
#include "match/setup/MatchEventsDelegate.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MatchSetupRecord.h"
#include "match/setup/MatchType.h"
#include "match/setup/PlayerType.h"
#include "progression/career/PlayerCareer.h"
#include "progression/seasons/PlayerId.h"

struct MatchOutcome;

// A career stage: its match settings, stars and rewards.
class PlayerCareerStageDefinition {
 public:
  // 100-nanosecond ticks, the unit of the career's time stamps.
  using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  using PlayerEquipmentOverride = MatchParameters::MatchParams::PlayerEquipmentOverride;

  enum class StageType { OpponentChallenge = 0, Tournament = 1, HitTargets = 2, ReturnBalls = 3, Tutorial = 4 };

  class StageDefinition;
  struct StageGroupDefinition;

  // A reference to a stage of the career asset's normal or optional list.
  struct PlayerCareerStageId {
    enum class ListType { NormalStages = 0, OptionalStages = 1 };
    ListType listType = ListType::NormalStages;
    int index = 0;

    // The stage of that list at the index clamped into it; null when the list is empty.
    std::shared_ptr<StageDefinition> stage() const;
    PlayerCareerStageId Clone() const { return *this; }
  };

  // A reference to a group marker; -1 means no group.
  struct StageGroupId {
    int index = -1;
    // Null for a negative index or no groups; else the group at the index clamped to the list.
    const StageGroupDefinition* group() const;
    StageGroupId Clone() const { return *this; }
  };

  // A titled group marker on the map.
  struct StageGroupDefinition {
    engine::Vector3 position;
    std::string name;
    int numberOfStarsToOpen = 0;  // no rule reads it
    engine::Color color{0, 0, 1, 1};
    StageGroupDefinition Clone() const { return *this; }
  };

  // A career or skill stage's match settings, star thresholds and rewards.
  class GameParameters : public MatchSetupRecord, public std::enable_shared_from_this<GameParameters> {
   public:
    // The stage a match's set-up carries, or null.
    static const GameParameters* Of(const MatchParameters::MatchParams& params) {
      return dynamic_cast<const GameParameters*>(params.gameParams.get());
    }

    std::shared_ptr<Events::PlayerId> opponent;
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
    PlayerEquipmentOverride shoeOverride;
    PlayerEquipmentOverride racketOverride;

    // 1..3: a won match earns at least one star.
    int GetStarCount(int pointDifference) const;
    // 0..3.
    int GetStarCountWithZero(int pointDifference) const;
    // Whole stars plus the share of the way to the next threshold, at most 3.
    float GetStarCountProgress(int pointDifference) const;
    int GetCoinsForStars(int stars) const;

    TimeSpan timeout() const;
    // -1 tick for a stage with a star (it never waits); else the timeout less the time since the
    // stage was last started or opened. Positive: the time until the match may start.
    TimeSpan GetTimeTillNextMatch(const StageDefinition& stage) const;

    // A single-player match on these settings against the opponent, carrying these parameters.
    std::shared_ptr<MatchParameters::MatchParams> GetMatchParameters() const;
    // As above, the training stage types setting their match type.
    std::shared_ptr<MatchParameters::MatchParams> GetMatchParameters(const StageDefinition& stage) const;

    // Copies the rules and rewards; balls, the coin price and the overrides take their defaults.
    std::shared_ptr<GameParameters> Clone() const;
  };

  // One stage of the career map, and the events delegate of the matches it starts.
  class StageDefinition : public MatchEventsDelegate, public std::enable_shared_from_this<StageDefinition> {
   public:
    struct SubStageDefinition {
      std::string name;
      std::shared_ptr<GameParameters> gameParams = std::make_shared<GameParameters>();
      SubStageDefinition Clone() const { return {name, gameParams->Clone()}; }
    };

    engine::Vector3 position;
    std::string stageId;
    std::string name;
    std::string arenaName;
    bool isOptional = false;
    bool requiresMyTeam = false;
    int minMyTeamMembers = 0;
    bool startsWithTimeout = false;
    StageGroupId prevGroup;
    StageGroupId nextGroup;
    std::string coachSays;
    PlayerCareerStageId prevStage;
    StageType type = StageType::OpponentChallenge;
    GameConstants::Flags flag = static_cast<GameConstants::Flags>(0);
    float minAvgDifference = 10;
    std::shared_ptr<GameParameters> gameParams = std::make_shared<GameParameters>();
    int index = 0;
    std::vector<SubStageDefinition> subStages;

    void Init(int stageIndex) { index = stageIndex; }

    // The store's records of this stage, fetched anew at every call (never kept across a reload).
    CareerScoreDAO::StageScore& stageScore() const;
    PlayerCareer::StageProgress stageProgress() const;
    TimeSpan timeSincePlayed() const;
    // Open on the map.
    bool isActive() const;
    bool isCurrent() const;
    // True without requiresMyTeam; else the player has logged into the social network and has
    // at least minMyTeamMembers friends in the team.
    bool hasEnoughTeamMembersToPlay() const;
    // The number of friends in the player's team: the seam TeamCountSource, which the shell fills
    // at start-up (the friends' profiles loaded), 0 without one.
    struct TeamCountSource : SeamCall<int()> {
      using SeamCall::SeamCall;
    };
    static int teamCount();

    // The parameters of the stage's next match, with the stage as its events delegate.
    std::shared_ptr<MatchParameters::MatchParams> GetMatchParameters();
    // Null without sub-stages; a lost or finished run is reset first (which saves).
    const SubStageDefinition* GetActiveSubstage();

    void StartMatch(MatchControllerInterface& match) override;
    // Takes the match's result: the stars, coins and progress saved, and the result the match
    // shows (or the trainer's message after a first loss).
    std::optional<MatchEndScreen> MatchComplete(MatchControllerInterface& match) override;

    // Copies every field but the index.
    std::shared_ptr<StageDefinition> Clone() const;

   private:
    MatchEndScreen LoseClassicScreen();
    MatchEndScreen LoseReturnBallsScreen(const MatchOutcome& outcome) const;
    MatchEndScreen LoseHitTargetsScreen(const MatchOutcome& outcome) const;
    MatchEndScreen WinScreen(const SubStageDefinition* subStage, const MatchOutcome& outcome, int stars, int coins,
                             int activeStars) const;
    static MatchEndScreen TutorialCompleteScreen();
  };
};

void from_json(const nlohmann::json& j, PlayerCareerStageDefinition::GameParameters& p);
void from_json(const nlohmann::json& j, PlayerCareerStageDefinition::StageGroupDefinition& g);
void from_json(const nlohmann::json& j, PlayerCareerStageDefinition::StageDefinition& s);
