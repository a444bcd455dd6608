#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/rules/MGameScoreSync.h"
#include "match/table/HitObjectTag.h"
#include "tools/firstgen/AwardPointParams.h"

class MatchUI;

namespace firstgen {

class Ball;
class MatchController;
class PlayerBase;

// Referee and scorekeeper of the first-generation match: counts a rally's strokes and the table
// touches of the shot in flight, judges each contact, keeps points, totals and games per team,
// passes the serve, ends games and the match, and packs or applies the online score record.
class SingleTableTennis : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SingleTableTennis";
  struct TableTennisScore {
    int points = 0;
    int totalPoints = 0;
    int games = 0;
  };
  struct ShotParams {
    int touchesInTable = 0;
    bool isServeShot = false;
  };

  int pointsToWin = 11;
  int gamesToWin = 1;
  std::array<TableTennisScore, 2> score{};
  engine::Ref<MatchController> match;
  ShotParams currentShot;
  engine::Ref<PlayerBase> servingPlayer;
  engine::Ref<MatchUI> ui;
  int numShotsInPoint = 0;

  void Init(engine::Ref<MatchController> controller, engine::Ref<MatchUI> matchUi, int points, int games);
  void StartMatch(int firstServerTag);
  void SetServingPlayer(engine::Ref<PlayerBase> player) { servingPlayer = player; }
  void StartServe();
  bool OnPlayerHitBall(PlayerBase& hitter);
  void OnBallHitObject(engine::Vector3 position, HitObjectTag tag);
  void AwardPointTo(engine::Ref<PlayerBase> winner, bool isTimeOut);
  void ContinueFromLastPoint(const AwardPointParams& lastPoint);
  void OnTimeOut();
  bool isGameWon() const;
  engine::Ref<PlayerBase> playerThatWon() const;
  int GetScoreDifference(int teamTag) const;
  int GetTotalPointsDifference() const;
  MGameScoreSync ToGameScoreSync(const AwardPointParams& lastPoint) const;
  // A peer's record (its teams reversed); servingPlayerTag already turned into a local tag.
  void SyncGameScore(const MGameScoreSync& record);

 private:
  Ball* ball() const;
};

}  // namespace firstgen
