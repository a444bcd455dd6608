#include "match/rules/GameStats.h"

#include <algorithm>

#include "core/ZbFormat.h"
#include "engine/WallClock.h"

namespace {
// HitParamsDB::HitType::Smash.
constexpr int kSmashHitType = 5;

int Side(int tag) { return tag == 0 ? 0 : 1; }
}  // namespace

void GameStats::ScoreCounterGameStat::OnAwardPoint(OnAwardPointParams p) {
  player1Score = {p.player1Points, p.player1TotalPoints, p.player1Games};
  player2Score = {p.player2Points, p.player2TotalPoints, p.player2Games};
}

void GameStats::ShotTypeCounterGameStat::OnBallHit(OnBallHitParams p) {
  if (p.missWide) {
    FlushSmashCounters();
    return;
  }
  const bool smash = p.hitType == kSmashHitType;
  if (myType == ShotType::Smash) {
    if (smash) ++shotCounter[Side(p.hittingPlayerTag)];
  } else if (myType == ShotType::SmashReturn) {
    if (isPreviousHitSmash && p.hittingPlayerTag != previousPlayerHittingBallTag) {
      ++shotCounter[Side(p.hittingPlayerTag)];
    }
  }
  isPreviousHitSmash = smash;
  previousPlayerHittingBallTag = p.hittingPlayerTag;
}

void GameStats::ShotTypeCounterGameStat::FlushSmashCounters() {
  isPreviousHitSmash = false;
  previousPlayerHittingBallTag = -1;
}

std::string GameStats::ShotTypeCounterGameStat::GetDescription() const {
  switch (myType) {
    case ShotType::Smash: return "Smash shots";
    case ShotType::SmashReturn: return "Smash returns";
  }
  return "Shot Returns";
}

void GameStats::ShotQualityCounterGameStat::OnBallHit(OnBallHitParams p) {
  const bool wideIsPoor = p.missWide && shouldCountWideShotsAsPoor;
  if (myType == QualityType::Poor) {
    if (wideIsPoor || p.quality <= minForGood) ++shotCounter[Side(p.hittingPlayerTag)];
  } else if (myType == QualityType::Great) {
    if (!wideIsPoor && p.quality > minForGreat) ++shotCounter[Side(p.hittingPlayerTag)];
  }
}

std::string GameStats::ShotQualityCounterGameStat::GetDescription() const {
  switch (myType) {
    case QualityType::Great: return "Great shots";
    case QualityType::Poor: return "Poor shots";
  }
  return "Quality shots";
}

void GameStats::ShotWideCounter::OnBallHit(OnBallHitParams p) {
  if (p.missWide) ++shotCounter[Side(p.hittingPlayerTag)];
}

GameStats::TimePlayedGameStat::TimePlayedGameStat()
    : startTime(engine::WallClock::LocalNowTicks()), endTime(startTime) {}

std::string GameStats::TimePlayedGameStat::Duration() const {
  return ZbFormat::FormatTimeSpanHuman(ZbFormat::TimeSpan(endTime - startTime), "h", "m", "s", false);
}

void GameStats::PointsScoredInARowCounter::OnAwardPoint(OnAwardPointParams p) {
  currentPointsInARowPlayer1 = p.playerThatWonPointIndex == 0 ? currentPointsInARowPlayer1 + 1 : 0;
  currentPointsInARowPlayer2 = p.playerThatWonPointIndex == 1 ? currentPointsInARowPlayer2 + 1 : 0;
  maxPointsInARowPlayer1 = std::max(maxPointsInARowPlayer1, currentPointsInARowPlayer1);
  maxPointsInARowPlayer2 = std::max(maxPointsInARowPlayer2, currentPointsInARowPlayer2);
}

GameStats::GameStats(ShotQualityBounds qualityBounds) {
  using ShotType = ShotTypeCounterGameStat::ShotType;
  using QualityType = ShotQualityCounterGameStat::QualityType;
  Add(std::make_unique<ScoreCounterGameStat>(), false);
  Add(std::make_unique<ShotTypeCounterGameStat>(ShotType::Smash), true);
  Add(std::make_unique<ShotTypeCounterGameStat>(ShotType::SmashReturn), true);
  Add(std::make_unique<ShotQualityCounterGameStat>(QualityType::Poor, qualityBounds), true);
  Add(std::make_unique<ShotQualityCounterGameStat>(QualityType::Great, qualityBounds), true);
  Add(std::make_unique<ShotWideCounter>(), true);
  Add(std::make_unique<TimePlayedGameStat>(), false);
  Add(std::make_unique<PointsScoredInARowCounter>(), true);
}

GameStats::GameStatBase& GameStats::Add(std::unique_ptr<GameStatBase> stat, bool shouldDisplay) {
  stat->shouldDisplay = shouldDisplay;
  gameStats.push_back(std::move(stat));
  return *gameStats.back();
}

void GameStats::OnBallHit(OnBallHitParams p) {
  for (auto& stat : gameStats) stat->OnBallHit(p);
}
void GameStats::OnBallHitObject(OnBallHitObjectParams p) {
  for (auto& stat : gameStats) stat->OnBallHitObject(p);
}
void GameStats::OnAwardPoint(OnAwardPointParams p) {
  for (auto& stat : gameStats) stat->OnAwardPoint(p);
}
void GameStats::OnGameStart(OnGameStartParams p) {
  for (auto& stat : gameStats) stat->OnGameStart(p);
}
void GameStats::OnGameEnd(OnGameEndParams p) {
  for (auto& stat : gameStats) stat->OnGameEnd(p);
}
