#include "match/player/BallStrike.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/AnalyticFlightTrajectory.h"
#include "match/ball/RallyContext.h"
#include "match/flight/GravityBallFlight.h"
#include "match/flight/HitBallParams.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/player/testing/RacketPlayerKit.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using racket_testing::RacketMatch;
using Lead = BallStrike::Lead;

// A hitter bound to a recording match, the player that struck the ball before it, and a ball.
class BallStrikeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    match = engine::GameObject::Create("Match")->AddComponent<RacketMatch>();
    hitter = engine::GameObject::Create("Hitter")->AddComponent<TableTennisPlayerBase>();
    hitter->SetMatchInterface(engine::Ref<engine::Component>(match.get()));
    before = engine::GameObject::Create("Before")->AddComponent<TableTennisPlayerBase>();
    ball = racket_testing::MakeRacketBall();
    ball->SetPlayerThatHitBall(before);
    ball->onContactsQueued = [this](MatchBall& b) {
      for (size_t i = 0; i < b.contacts().size(); ++i) contactHitters.push_back(b.playerThatHitBall());
    };
  }

  bool StampedBy(const engine::Ref<TableTennisPlayerBase>& player) const { return ball->playerThatHitBall() == player; }

  engine::Ref<RacketMatch> match;
  engine::Ref<TableTennisPlayerBase> hitter;
  engine::Ref<TableTennisPlayerBase> before;
  engine::Ref<PhysicsBall> ball;
  std::vector<engine::Ref<TableTennisPlayerBase>> contactHitters;
};

// A full-body stroke's launch: the recorded flight from its start, the ball kinematic and stamped;
// a lead plays the flight on, and a contact inside it reaches the match with the hitter the ball
// has at that moment.
TEST_F(BallStrikeTest, ALaunchFliesTheNewFlightFromItsStartAndStampsTheBall) {
  struct Case {
    const char* what;
    float lead;
    Lead order;
    bool serve;
    bool contactByHitter;  // with a lead: the contact inside it counts for the hitter
  };
  const Case cases[] = {
      {"no lead", 0.0f, Lead::AfterStamp, false, false},
      {"no lead, a serve", 0.0f, Lead::BeforeStamp, true, false},
      {"a lead after the stamp", 0.05f, Lead::AfterStamp, false, true},
      {"a lead before the stamp", 0.05f, Lead::BeforeStamp, false, false},
  };
  MagnusForceAndAirResistanceSquaredBallFlight model;
  // Down onto the table a hand's width below: the first hop ends well inside the lead.
  FlightParams launch;
  launch.position = {0.0f, Table::tabletopy + 0.07f, -0.5f};
  launch.velocity = {0.0f, -3.0f, 3.0f};
  auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &model);
  sim.deltaTime = 0.01f;
  HitParameters record;
  record.attackPoints = 2.5f;
  record.reductionFactor = 0.4f;
  record.opponentDefensePoints = 1.0f;
  record.quality = 1.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ball->SetPlayerThatHitBall(before);
    ball->SetKinematic(false);
    ball->hitParams = {};
    contactHitters.clear();
    const BallStrike strike(*hitter, *ball, c.serve);
    strike.Launch(hitter->rally().simulator, sim, record, c.lead, c.order);
    const FlightSequence& seq = ball->flightSequence;
    ASSERT_GT(seq.stageCount(), 1);
    EXPECT_EQ(seq.PositionAt(0.0f), launch.position);
    EXPECT_FLOAT_EQ(seq.flightTime, c.lead);
    EXPECT_TRUE(ball->cachedRigidbody()->isKinematic);
    EXPECT_TRUE(StampedBy(hitter));
    EXPECT_EQ(ball->isServeBall(), c.serve);
    EXPECT_EQ(ball->hitParams.attackPoints, record.attackPoints);
    EXPECT_EQ(ball->hitParams.reductionFactor, record.reductionFactor);
    EXPECT_EQ(ball->hitParams.opponentDefensePoints, record.opponentDefensePoints);
    EXPECT_EQ(ball->hitQuality(), record.quality);
    if (c.lead > 0.0f) {
      ASSERT_EQ(contactHitters.size(), 1u);
      EXPECT_EQ(contactHitters[0] == hitter, c.contactByHitter);
      EXPECT_EQ(contactHitters[0] == before, !c.contactByHitter);
    } else {
      EXPECT_TRUE(contactHitters.empty());
    }
  }
  EXPECT_TRUE(match->strokes.empty()) << "the launch alone tells the match nothing";
}

// A racket shot flies only a serve or a ball still in flight or in play; it is then stamped with
// an empty record and the shot's racket time scale, at the normal game time scale.
TEST_F(BallStrikeTest, ARacketShotFliesOnlyABallItMayStrike) {
  struct Case {
    const char* what;
    bool serve;
    bool inPlay;
    bool flies;
  };
  const Case cases[] = {
      {"a serve", true, false, true},
      {"a return of a ball in play", false, true, true},
      {"a return of a dead ball", false, false, false},
  };
  GravityBallFlight model;
  HitBallParams shot;
  shot.landingPosition = {0.1f, Table::tabletopy, 0.8f};
  shot.heightAboveNet = 0.3f;
  shot.timeToLand = 0.6f;
  shot.racketTimeScale = 0.7f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ball->flightSequence.ClearStages();
    ball->SetBallInGame(false);
    ball->SetPlayerThatHitBall(before);
    ball->hitParams.attackPoints = 3.0f;
    ball->racketTimeScale = 1.0f;
    if (c.inPlay) racket_testing::Feed(*ball, {0.0f, Table::tabletopy + 0.3f, 1.2f}, {0.0f, Table::tabletopy, -0.8f});
    if (c.serve) ball->SetPosition({0.0f, Table::tabletopy + 0.3f, -1.5f});
    if (!c.inPlay) ball->SetBallInGame(false);
    shot.isServe = c.serve;
    const BallStrike strike(*hitter, *ball, c.serve);
    EXPECT_EQ(strike.LaunchRacketShot(hitter->rally().analytic, model, shot), c.flies);
    if (!c.flies) {
      EXPECT_TRUE(StampedBy(before));
      EXPECT_EQ(ball->hitParams.attackPoints, 3.0f);
      EXPECT_EQ(ball->racketTimeScale, 1.0f);
      continue;
    }
    EXPECT_GT(ball->flightSequence.stageCount(), 0);
    EXPECT_EQ(ball->flightSequence.flightTime, 0.0f);
    EXPECT_TRUE(StampedBy(hitter));
    EXPECT_EQ(ball->isServeBall(), c.serve);
    EXPECT_EQ(ball->hitParams.attackPoints, 0.0f);
    EXPECT_EQ(ball->racketTimeScale, shot.racketTimeScale);
    EXPECT_EQ(ball->baseTimeScale, 1.0f);
  }
}

// The report reaches the match the hitter is bound to, with the hitter; a hitter without a match
// reports to no one.
TEST_F(BallStrikeTest, TheReportReachesTheHittersMatch) {
  const BallStrike strike(*hitter, *ball, false);
  HitBallParamsPhysicsFlight stroke;
  stroke.hitType = 4;
  strike.Report(stroke);
  HitBallParams shot;
  shot.spinx = 2.0f;
  strike.Report(shot);
  ASSERT_EQ(match->strokes.size(), 1u);
  EXPECT_TRUE(match->strokes[0].player == hitter);
  EXPECT_EQ(match->strokes[0].params.hitType, 4);
  ASSERT_EQ(match->racketStrokes.size(), 1u);
  EXPECT_EQ(match->racketStrokes[0].spinx, 2.0f);

  const BallStrike unbound(*before, *ball, false);
  unbound.Report(stroke);
  unbound.Report(shot);
  EXPECT_EQ(match->strokes.size(), 1u);
  EXPECT_EQ(match->racketStrokes.size(), 1u);
}

}  // namespace
