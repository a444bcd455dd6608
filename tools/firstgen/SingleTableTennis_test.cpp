/*
 * Exercises the referee and scorekeeper with real balls and players but a controller that mostly
 * records. The fixture's helpers feed in strokes and contacts or award points directly, and the
 * tests then compare the scores, the servers and the awards the controller received. Cases cover
 * contact verdicts, deuce and game ends, running totals, serve order, time-outs and the online
 * score record.
 */
#include "tools/firstgen/SingleTableTennis.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "tools/firstgen/Ball.h"
#include "tools/firstgen/MatchController.h"
#include "tools/firstgen/PlayerBase.h"

namespace firstgen {
namespace {

using engine::Vector3;

// A controller that records what the rules tell it and ends nothing.
class RecordingController : public MatchController {
 public:
  // One entry per award in order, including those without a winner, so tests can check both the
  // verdict and that it came once.
  std::vector<AwardPointParams> points;
  std::vector<int> servers;
  int gamesWon = 0;
  bool humanWon = false;
  // Replaces the real serve: it notes the server's tag, or -1 for none, and takes the ball out of
  // play without any player acting.
  void StartServe(engine::Ref<PlayerBase> server) override {
    servers.push_back(server ? server->teamTag : -1);
    if (ball) ball->isBallInGame = false;
  }
  void AwardPoint(const AwardPointParams& point) override {
    points.push_back(point);
    // The award still goes to the base class, since the rules only continue after a point when the
    // controller calls them back. Without it neither the next serve nor the end of the match would
    // follow.
    MatchController::AwardPoint(point);
  }
  // The base class is not called, so a won match is only counted here and the test can go on using
  // the scene.
  void OnGameWon(bool isPlayerWinner) override {
    gameDone = true;
    ++gamesWon;
    humanWon = isPlayerWinner;
  }
};

class FirstGenerationRulesTest : public engine::testing::EngineTest {
 protected:
  // Builds a fresh controller, ball, pair of players and rules. One test calls it again for each
  // case to start from a clean score.
  void SetUp() override {
    EngineTest::SetUp();
    controller_ = engine::GameObject::Create("Match")->AddComponent<RecordingController>();
    engine::Ref<engine::GameObject> ballObject = engine::GameObject::Create("Ball");
    ballObject->AddComponent<engine::Rigidbody>();
    ballObject->AddComponent<engine::SphereCollider>();
    controller_->ball = ballObject->AddComponent<Ball>();
    for (int side : {-1, 1}) {
      engine::Ref<PlayerBase> player = engine::GameObject::Create("Player")->AddComponent<PlayerBase>();
      // The tag is the list size before the player is added, so side -1 becomes team 0 and side 1
      // becomes team 1, matching the index used by the helpers.
      player->Init(static_cast<int>(controller_->players.size()), side, controller_);
      controller_->players.push_back(player);
    }
    rules_ = engine::GameObject::Create("Rules")->AddComponent<SingleTableTennis>();
    // There is no display, and a match is one game of 11 points unless a test changes it.
    rules_->Init(controller_, {}, 11, 1);
    controller_->gameType = rules_;
  }
  // A stroke by team `hitter` (a serve or a rally shot), then the contacts in order.
  void Shot(int hitter, bool serve, const std::vector<HitObjectTag>& contacts) {
    Ball& ball = *controller_->ball;
    // Reset comes first, because the serve flag and the hitter set below would otherwise be lost
    // with the old plan.
    ball.flightPlan.Reset();
    ball.flightPlan.isServeBall = serve;
    if (!serve) ball.isBallInGame = true;  // a rally shot answers a ball in play
    ball.flightPlan.playerThatHitBall = controller_->players[static_cast<size_t>(hitter)];
    // Registering the stroke clears the touch count and, for a serve, puts the ball in play; the
    // contacts that follow depend on both.
    rules_->OnPlayerHitBall(*controller_->players[static_cast<size_t>(hitter)]);
    for (HitObjectTag tag : contacts) rules_->OnBallHitObject(Vector3::zero(), tag);
  }
  // Gives team `team` one point straight away.
  void Point(int team) { rules_->AwardPointTo(controller_->players[static_cast<size_t>(team)], false); }
  // Returns -2 when nothing was awarded and -1 for an award without a winner, so the two cases
  // stay apart.
  int LastWinner() const {
    if (controller_->points.empty()) return -2;
    const auto& w = controller_->points.back().playerThatWonPoint;
    return w ? w->teamTag : -1;
  }
  engine::Ref<RecordingController> controller_;
  engine::Ref<SingleTableTennis> rules_;
};

// Team 0 strikes in each case. For the serve that touches once, one touch is below the two
// required when the floor comes, so the point goes to team 1.
TEST_F(FirstGenerationRulesTest, TheRefereeGivesEachContactSequenceItsPoint) {
  using T = HitObjectTag;
  struct Case {
    const char* name;
    bool serve;
    std::vector<HitObjectTag> contacts;
    int winner;  // 0 the hitter, 1 the receiver, -2 no point yet
  };
  // Scores build up over the cases, five points for team 0 and four for team 1, so no game ends
  // partway through the table.
  const std::vector<Case> cases = {
      {"serve on both halves, then the floor", true, {T::Table, T::Table, T::Floor}, 0},
      {"serve bouncing a third time", true, {T::Table, T::Table, T::Table}, 0},
      {"serve touching once, then the floor", true, {T::Table, T::Floor}, 1},
      {"serve straight to the floor", true, {T::Floor}, 1},
      {"serve through the net onto both halves", true, {T::Table, T::Net, T::Table}, -2},
      {"rally shot to the floor", false, {T::Floor}, 1},
      {"rally shot on the table, missed", false, {T::Table, T::Floor}, 0},
      {"rally shot bouncing twice", false, {T::Table, T::Table}, 0},
      {"rally shot into the net, then the floor", false, {T::Net, T::Floor}, 1},
      {"rally shot: a net contact changes nothing", false, {T::Net, T::Table}, -2},
      {"rally shot: after a bounce too many, any contact", false, {T::Table, T::Table, T::Net}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The closing award of the previous case is recorded too, so the list has to be emptied before
    // the next one.
    controller_->points.clear();
    Shot(0, c.serve, c.contacts);
    EXPECT_EQ(LastWinner(), c.winner);
    EXPECT_LE(controller_->points.size(), 1u);  // later contacts of a decided point are ignored
    rules_->AwardPointTo({}, false);            // back out of play for the next case
  }
}

// Follows the in-play flag through a refused rally stroke, an accepted serve, an answer to it and
// a finished point.
TEST_F(FirstGenerationRulesTest, StrokesCountOnlyForServesOrABallInPlay) {
  Ball& ball = *controller_->ball;
  ball.isBallInGame = false;
  ball.flightPlan.isServeBall = false;
  EXPECT_FALSE(rules_->OnPlayerHitBall(*controller_->players[0]));
  EXPECT_EQ(rules_->numShotsInPoint, 0);
  ball.flightPlan.isServeBall = true;
  EXPECT_TRUE(rules_->OnPlayerHitBall(*controller_->players[0]));
  EXPECT_TRUE(ball.isBallInGame);
  EXPECT_TRUE(rules_->currentShot.isServeShot);
  // No longer a serve, but the ball is now in play, so the answer counts as the second stroke.
  ball.flightPlan.isServeBall = false;
  EXPECT_TRUE(rules_->OnPlayerHitBall(*controller_->players[1]));
  EXPECT_EQ(rules_->numShotsInPoint, 2);
  // Out of play, contacts are ignored.
  rules_->AwardPointTo(controller_->players[1], false);
  // Taken after the award, so any growth could come only from the floor contact below.
  const size_t awarded = controller_->points.size();
  rules_->OnBallHitObject(Vector3::zero(), HitObjectTag::Floor);
  EXPECT_EQ(controller_->points.size(), awarded);
}

// Plays out scores around 10-10 to check that a game needs both 11 points and a lead of two.
TEST_F(FirstGenerationRulesTest, ScoreDeuceGameAndMatchEnd) {
  struct Case {
    const char* name;
    std::vector<int> points;  // winners in order
    int p0, p1;               // game points after
    int games0, games1;
    bool gameWon;
  };
  // Points alternate, so neither team leads by more than one on the way to 10-10 and no game ends
  // early.
  std::vector<int> tenAll;
  for (int i = 0; i < 10; ++i) {
    tenAll.push_back(0);
    tenAll.push_back(1);
  }
  std::vector<int> elevenTen = tenAll;
  elevenTen.push_back(0);
  std::vector<int> twelveTen = elevenTen;
  twelveTen.push_back(0);
  // Dropping the last pair leaves 9-9; two points for team 0 then make 11-9.
  std::vector<int> elevenNine(tenAll.begin(), tenAll.end() - 2);
  elevenNine.push_back(0);
  elevenNine.push_back(0);
  const std::vector<Case> cases = {
      {"10-10 goes on", tenAll, 10, 10, 0, 0, false},
      {"11-10 goes on", elevenTen, 11, 10, 0, 0, false},
      {"12-10 wins the game", twelveTen, 0, 0, 1, 0, true},
      {"11-9 wins the game", elevenNine, 0, 0, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    for (int w : c.points) Point(w);
    // A won game shows 0-0 here, because the points are reset within the same award that ends it.
    EXPECT_EQ(rules_->score[0].points, c.p0);
    EXPECT_EQ(rules_->score[1].points, c.p1);
    EXPECT_EQ(rules_->score[0].games, c.games0);
    EXPECT_EQ(rules_->score[1].games, c.games1);
    EXPECT_EQ(controller_->points.back().isSetWon, c.gameWon);
    EXPECT_EQ(rules_->isGameWon(), c.gameWon);  // one game to win by default
    // The controller is told of the win through the continuation after the award, so this also
    // checks that path.
    EXPECT_EQ(controller_->gamesWon, c.gameWon ? 1 : 0);
  }
  // Totals outlive the game (the last case, 11-9).
  EXPECT_EQ(rules_->score[0].totalPoints, 11);
  EXPECT_EQ(rules_->score[1].totalPoints, 9);
  EXPECT_EQ(rules_->GetTotalPointsDifference(), 2);
  EXPECT_EQ(rules_->playerThatWon(), controller_->players[0]);
}

// Two games are needed here, so one won game must leave the match open while the totals run on.
TEST_F(FirstGenerationRulesTest, TotalsSurviveTheGameAndTheWinnerHasMoreGames) {
  rules_->gamesToWin = 2;
  // Eleven straight points end the first game and five more go to team 1 in the second: the totals
  // are 11 and 5, a difference of 6.
  for (int i = 0; i < 11; ++i) Point(0);
  for (int i = 0; i < 5; ++i) Point(1);
  EXPECT_EQ(rules_->score[0].games, 1);
  EXPECT_EQ(rules_->GetTotalPointsDifference(), 6);
  // Seen from team 1, the current game stands at 5-0; the eleven points of the finished game no
  // longer count.
  EXPECT_EQ(rules_->GetScoreDifference(1), 5);
  EXPECT_FALSE(rules_->isGameWon());
  EXPECT_FALSE(rules_->playerThatWon());
  // Six more points complete 11-0 for team 1 and level the games at 1-1, which is still short of
  // two.
  for (int i = 0; i < 6; ++i) Point(1);
  EXPECT_EQ(rules_->score[1].games, 1);
  EXPECT_FALSE(rules_->isGameWon());
  // A third game of eleven points brings team 1 to two games and 22 points in total.
  for (int i = 0; i < 11; ++i) Point(1);
  EXPECT_EQ(rules_->score[1].games, 2);
  EXPECT_TRUE(rules_->isGameWon());
  EXPECT_EQ(rules_->playerThatWon(), controller_->players[1]);
  EXPECT_EQ(rules_->score[1].totalPoints, 22);
  EXPECT_EQ(rules_->GetTotalPointsDifference(), 11 - 22);
}

TEST_F(FirstGenerationRulesTest, TheServeChangesEveryTwoPointsAndAfterEachFromTenAll) {
  rules_->StartMatch(0);
  std::vector<int> servers;
  for (int i = 0; i < 22; ++i) {
    // The server is noted before the point is played, since awarding it may already pass the serve
    // on.
    servers.push_back(rules_->servingPlayer->teamTag);
    Point(i % 2);  // 1-0, 1-1, 2-1, ... 11-11
  }
  // The twentieth point makes 10-10 and passes the serve to team 0. At 11-10 it passes again
  // although the sum is odd, because both teams have at least 10.
  const std::vector<int> expected = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1,
                                     // from 10-10 on, every point
                                     0, 1};
  EXPECT_EQ(servers, expected);
  EXPECT_EQ(rules_->servingPlayer->teamTag, 0);
  EXPECT_EQ(controller_->servers.front(), 0);
}

// Team 1 serves and lets the time run out, so team 0 scores. With the score at 1-0 the serve stays
// with team 1.
TEST_F(FirstGenerationRulesTest, ATimeOutGivesTheReceiverThePointAndTheNextServeComesAfterASecond) {
  rules_->StartMatch(1);
  rules_->OnTimeOut();
  ASSERT_EQ(controller_->points.size(), 1u);
  EXPECT_EQ(LastWinner(), 0);
  EXPECT_TRUE(controller_->points[0].isTimeOut);
  // Only the opening serve has been asked for so far; the next is still waiting for its delay.
  EXPECT_EQ(controller_->servers.size(), 1u);
  // Running for 1.2 seconds leaves a margin over the one-second wait.
  engine::Runtime::RunFor(1.2f);
  EXPECT_EQ(controller_->servers.size(), 2u);
}

// Checks packing and applying separately: the outgoing record keeps the local team order, and the
// incoming one is swapped.
TEST_F(FirstGenerationRulesTest, TheScoreRecordGoesOutAndComesBackReversed) {
  Point(0);
  Point(0);
  Point(1);
  MGameScoreSync sync = rules_->ToGameScoreSync({});
  EXPECT_EQ(sync.playerTagThatWonPoint, -1);
  EXPECT_EQ(sync.p1Points, 2);
  EXPECT_EQ(sync.p2Points, 1);
  // Team 0 has two points in total by now, yet the record carries zero.
  EXPECT_EQ(sync.p1TotalPoints, 0);
  // The winner and both flags come from the parameters passed in, not from the score, which is
  // still 2-1 in an open game.
  sync = rules_->ToGameScoreSync({controller_->players[1], true, true});
  EXPECT_EQ(sync.playerTagThatWonPoint, 1);
  EXPECT_TRUE(sync.isSetWon);
  EXPECT_TRUE(sync.isTimeOut);
  MGameScoreSync peer;
  peer.p1Points = 7;
  peer.p2Points = 4;
  peer.p1Games = 1;
  // The serving tag is not swapped like the scores: it is used as a local tag, so 0 selects local
  // team 0.
  peer.servingPlayerTag = 0;
  rules_->SyncGameScore(peer);
  EXPECT_EQ(rules_->score[0].points, 4);
  EXPECT_EQ(rules_->score[1].points, 7);
  EXPECT_EQ(rules_->score[1].games, 1);
  EXPECT_EQ(rules_->servingPlayer, controller_->players[0]);
}

}  // namespace
}  // namespace firstgen
