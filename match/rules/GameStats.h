#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/rules/ShotQualityBounds.h"
#include "match/rules/TableTennisScore.h"
#include "match/table/HitObjectTag.h"

// The statistics of one match: a list of small counters that each hear the same five events
// and can describe themselves as one row of the match summary.
class GameStats {
 public:
  // Timestamps are local wall-clock ticks (engine::WallClock::LocalNowTicks).
  struct OnBallHitParams {
    int hittingPlayerTag = 0;
    float quality = 0;
    bool missWide = false;
    int hitType = 0;  // a HitParamsDB::HitType value
  };
  struct OnGameStartParams {
    int64_t startTimestamp = 0;
  };
  struct OnGameEndParams {
    int player1Points = 0;
    int player1TotalPoints = 0;
    int player1Games = 0;
    int player2Points = 0;
    int player2TotalPoints = 0;
    int player2Games = 0;
    bool isHumanWinner = false;
    int64_t endTimestamp = 0;
  };
  struct OnAwardPointParams {
    int player1Points = 0;
    int player1TotalPoints = 0;
    int player1Games = 0;
    int player2Points = 0;
    int player2TotalPoints = 0;
    int player2Games = 0;
    int playerThatWonPointIndex = 0;
  };
  struct OnBallHitObjectParams {
    HitObjectTag hitObjectTag = HitObjectTag::None;
    int playerThatHitBall = 0;
    bool missedWide = false;
  };

  class GameStatBase {
   public:
    virtual ~GameStatBase() = default;
    bool shouldDisplay = true;

    virtual void OnBallHitObject(OnBallHitObjectParams) {}
    virtual void OnBallHit(OnBallHitParams) {}
    virtual void OnAwardPoint(OnAwardPointParams) {}
    virtual void OnGameStart(OnGameStartParams) {}
    virtual void OnGameEnd(OnGameEndParams) {}
    virtual std::string GetDescription() const { return ""; }
    virtual std::string ValuePlayer1() const { return ""; }
    virtual std::string ValuePlayer2() const { return ""; }
    virtual bool IsSingleValueResult() const { return false; }
  };

  class ScoreCounterGameStat : public GameStatBase {
   public:
    TableTennisScore player1Score;
    TableTennisScore player2Score;

    void OnAwardPoint(OnAwardPointParams p) override;
    std::string GetDescription() const override { return "Score"; }
    std::string ValuePlayer1() const override { return std::to_string(player1Score.totalPoints); }
    std::string ValuePlayer2() const override { return std::to_string(player2Score.totalPoints); }
  };

  class ShotTypeCounterGameStat : public GameStatBase {
   public:
    enum class ShotType : int { Smash = 0, SmashReturn = 1 };

    explicit ShotTypeCounterGameStat(ShotType type) : myType(type) {}

    ShotType myType;
    bool isPreviousHitSmash = false;
    int previousPlayerHittingBallTag = -1;
    int shotCounter[2] = {0, 0};

    void OnBallHit(OnBallHitParams p) override;
    void OnAwardPoint(OnAwardPointParams) override { FlushSmashCounters(); }
    void FlushSmashCounters();
    std::string GetDescription() const override;
    std::string ValuePlayer1() const override { return std::to_string(shotCounter[0]); }
    std::string ValuePlayer2() const override { return std::to_string(shotCounter[1]); }
  };

  class ShotQualityCounterGameStat : public GameStatBase {
   public:
    enum class QualityType : int { Poor = 0, Great = 1 };

    ShotQualityCounterGameStat(QualityType type, ShotQualityBounds bounds)
        : myType(type), minForGreat(bounds.minForGreat), minForGood(bounds.minForGood) {}

    bool shouldCountWideShotsAsPoor = true;
    QualityType myType;
    float minForGreat = 0;
    float minForGood = 0;
    int shotCounter[2] = {0, 0};

    void OnBallHit(OnBallHitParams p) override;
    std::string GetDescription() const override;
    std::string ValuePlayer1() const override { return std::to_string(shotCounter[0]); }
    std::string ValuePlayer2() const override { return std::to_string(shotCounter[1]); }
  };

  class ShotWideCounter : public GameStatBase {
   public:
    int shotCounter[2] = {0, 0};

    void OnBallHit(OnBallHitParams p) override;
    std::string GetDescription() const override { return "Total misses"; }
    std::string ValuePlayer1() const override { return std::to_string(shotCounter[0]); }
    std::string ValuePlayer2() const override { return std::to_string(shotCounter[1]); }
  };

  class TimePlayedGameStat : public GameStatBase {
   public:
    TimePlayedGameStat();

    int64_t startTime;
    int64_t endTime;

    void OnGameStart(OnGameStartParams p) override { startTime = p.startTimestamp; }
    void OnGameEnd(OnGameEndParams p) override { endTime = p.endTimestamp; }
    std::string GetDescription() const override { return "Game duration"; }
    std::string ValuePlayer1() const override { return Duration(); }
    std::string ValuePlayer2() const override { return Duration(); }
    bool IsSingleValueResult() const override { return true; }

   private:
    std::string Duration() const;
  };

  class PointsScoredInARowCounter : public GameStatBase {
   public:
    int maxPointsInARowPlayer1 = 0;
    int currentPointsInARowPlayer1 = 0;
    int maxPointsInARowPlayer2 = 0;
    int currentPointsInARowPlayer2 = 0;

    void OnAwardPoint(OnAwardPointParams p) override;
    std::string GetDescription() const override { return "Max points in a row"; }
    std::string ValuePlayer1() const override { return std::to_string(maxPointsInARowPlayer1); }
    std::string ValuePlayer2() const override { return std::to_string(maxPointsInARowPlayer2); }
  };

  // The standard list: score (hidden), smashes, smash returns, poor and great shots, misses,
  // duration (hidden) and runs of points.
  explicit GameStats(ShotQualityBounds qualityBounds);

  std::vector<std::unique_ptr<GameStatBase>> gameStats;

  // Sets the statistic's display flag and appends it; returns the appended statistic.
  GameStatBase& Add(std::unique_ptr<GameStatBase> stat, bool shouldDisplay);
  template <typename T>
  T& Add(std::unique_ptr<T> stat, bool shouldDisplay) {
    T& added = *stat;
    Add(std::unique_ptr<GameStatBase>(std::move(stat)), shouldDisplay);
    return added;
  }

  void OnBallHit(OnBallHitParams p);
  void OnBallHitObject(OnBallHitObjectParams p);
  void OnAwardPoint(OnAwardPointParams p);
  void OnGameStart(OnGameStartParams p);
  void OnGameEnd(OnGameEndParams p);
};
