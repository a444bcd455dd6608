/*
 * Judges each ball contact against the number of table touches the current shot needs, and turns
 * the verdict into points, games and the next server. Strokes reset the touch count, contacts
 * raise it, and a decided point takes the ball out of play before the controller hears of it.
 * ContinueFromLastPoint then refreshes the display and either reports the end of the match or
 * schedules the next serve. Both score record methods read or write the same score array.
 */
#include "tools/firstgen/SingleTableTennis.h"

#include <algorithm>
#include <string>

#include "core/ComponentExtensions.h"
#include "presentation/hud/MatchUI.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/HumanPlayer.h"
#include "tools/firstgen/MatchController.h"
#include "tools/firstgen/PlayerBase.h"

namespace firstgen {

Ball* SingleTableTennis::ball() const { return match ? match->ball.get() : nullptr; }

void SingleTableTennis::Init(engine::Ref<MatchController> controller, engine::Ref<MatchUI> matchUi, int points,
                             int games) {
  match = controller;
  ui = matchUi;
  pointsToWin = points;
  gamesToWin = games;
}

void SingleTableTennis::StartMatch(int firstServerTag) {
  if (!match) return;
  servingPlayer = match->GetPlayer(firstServerTag);
  StartServe();
}

void SingleTableTennis::StartServe() {
  numShotsInPoint = 0;
  if (match && servingPlayer) match->StartServe(servingPlayer);
}

bool SingleTableTennis::OnPlayerHitBall(PlayerBase& /*hitter*/) {
  Ball* b = ball();
  if (b == nullptr) return false;
  // With the ball out of play only a serve counts as a stroke; it is what puts the ball into play.
  if (!b->isBallInGame && !b->flightPlan.isServeBall) return false;
  ++numShotsInPoint;
  b->isBallInGame = true;
  currentShot.touchesInTable = 0;
  currentShot.isServeShot = b->flightPlan.isServeBall;
  return true;
}

void SingleTableTennis::OnBallHitObject(engine::Vector3 /*position*/, HitObjectTag tag) {
  Ball* b = ball();
  if (b == nullptr || !b->isBallInGame || !match) return;
  // A serve has to touch the table twice, a rally shot once. One touch more means the receiver
  // failed to return it.
  const int required = currentShot.isServeShot ? 2 : 1;
  const engine::Ref<PlayerBase> hitter = b->flightPlan.playerThatHitBall;
  int& touches = currentShot.touchesInTable;
  engine::Ref<PlayerBase> winner;
  bool award = false;
  if (tag == HitObjectTag::Table) {
    ++touches;
    if (touches > required) {
      winner = hitter;
      award = true;
    }
  } else if (touches > required) {
    winner = hitter;
    award = true;
  } else if (tag == HitObjectTag::Floor) {
    award = true;
    // On the floor, the exact number of touches means a good shot that was missed, so the hitter
    // wins. Fewer means the shot fell short of its touches: a serve with one touch gives the point
    // to the other player.
    if (touches == required) {
      winner = hitter;
    } else if (hitter) {
      winner = match->Other(*hitter);
    }
  }
  if (award) AwardPointTo(winner, false);
}

void SingleTableTennis::AwardPointTo(engine::Ref<PlayerBase> winner, bool isTimeOut) {
  // Cleared first, so that further contacts of the same ball cannot award a second point.
  if (Ball* b = ball()) b->isBallInGame = false;
  // An empty winner or a tag outside 0 and 1 scores nothing, yet the serve change and the report
  // below still run.
  if (winner && winner->teamTag >= 0 && winner->teamTag < 2) {
    TableTennisScore& s = score[static_cast<size_t>(winner->teamTag)];
    ++s.points;
    ++s.totalPoints;
  }
  const int hi = std::max(score[0].points, score[1].points);
  const int lo = std::min(score[0].points, score[1].points);
  // With pointsToWin 11, 11-10 goes on, while 11-9 and 12-10 end the game.
  const bool gameWon = hi - lo >= 2 && hi >= pointsToWin;
  // The serve passes when the sum is even, as at 1-1 or 2-0, and after every point once both sides
  // have 10 of 11. This must be worked out before a won game resets the points.
  if (match && servingPlayer && ((score[0].points + score[1].points) % 2 == 0 || lo >= pointsToWin - 1)) {
    servingPlayer = match->Other(*servingPlayer);
  }
  if (gameWon) {
    ++score[score[1].points >= score[0].points ? 1 : 0].games;
    score[0].points = 0;
    score[1].points = 0;
  }
  AwardPointParams point;
  point.playerThatWonPoint = winner;
  point.isSetWon = gameWon;
  point.isTimeOut = isTimeOut;
  if (match) match->AwardPoint(point);
}

void SingleTableTennis::ContinueFromLastPoint(const AwardPointParams& lastPoint) {
  // The points were already reset when a game was won, so the display shows the new game count
  // together with 0-0.
  if (ui && lastPoint.isSetWon) ui->UpdateSets(score[0].games, score[1].games);
  if (ui) {
    for (int team = 0; team < 2; ++team) ui->SetScores(team, std::to_string(score[static_cast<size_t>(team)].points));
  }
  if (isGameWon()) {
    const engine::Ref<PlayerBase> winner = playerThatWon();
    // The flag is true only when the winning player is a HumanPlayer.
    if (match) match->OnGameWon(winner && winner.As<HumanPlayer>());
    return;
  }
  // The next serve starts one second later, and this callback reads servingPlayer only then.
  ComponentExtensions::WaitAndExecute(*this, 1.0f, [this] { StartServe(); });
}

void SingleTableTennis::OnTimeOut() {
  // Running out of time costs the server the point; with no serving player nothing is awarded.
  if (match && servingPlayer) AwardPointTo(match->Other(*servingPlayer), true);
}

bool SingleTableTennis::isGameWon() const { return score[0].games >= gamesToWin || score[1].games >= gamesToWin; }

engine::Ref<PlayerBase> SingleTableTennis::playerThatWon() const {
  if (!isGameWon() || !match) return {};
  return match->GetPlayer(score[1].games >= score[0].games ? 1 : 0);
}

int SingleTableTennis::GetScoreDifference(int teamTag) const {
  const size_t own = teamTag == 1 ? 1 : 0;
  return score[own].points - score[1 - own].points;
}

int SingleTableTennis::GetTotalPointsDifference() const { return score[0].totalPoints - score[1].totalPoints; }

MGameScoreSync SingleTableTennis::ToGameScoreSync(const AwardPointParams& lastPoint) const {
  MGameScoreSync sync;
  sync.p1Points = score[0].points;
  sync.p2Points = score[1].points;
  // Totals go out as zero and SyncGameScore does not read them, so each side keeps its own count.
  sync.p1TotalPoints = 0;
  sync.p2TotalPoints = 0;
  sync.p1Games = score[0].games;
  sync.p2Games = score[1].games;
  sync.isSetWon = lastPoint.isSetWon;
  // -1 stands for a point without a winner, while a missing server is sent as tag 0.
  sync.playerTagThatWonPoint = lastPoint.playerThatWonPoint ? lastPoint.playerThatWonPoint->teamTag : -1;
  sync.servingPlayerTag = servingPlayer ? servingPlayer->teamTag : 0;
  sync.isTimeOut = lastPoint.isTimeOut;
  sync.isDisconnect = false;
  return sync;
}

void SingleTableTennis::SyncGameScore(const MGameScoreSync& record) {
  // The sender's first team is the second one here: a record of 7-4 is stored as 4 for team 0 and
  // 7 for team 1. The local totals stay untouched.
  score[0].points = record.p2Points;
  score[0].games = record.p2Games;
  score[1].points = record.p1Points;
  score[1].games = record.p1Games;
  if (match) servingPlayer = match->GetPlayer(record.servingPlayerTag);
}

}  // namespace firstgen
