/*
 * Plays the computer racket in a small test match and checks its choices and its strokes. The
 * fixture makes a match, a racket on the positive z side and a ball, and puts a definition whose
 * draws are certain into the engine's services, so that expected values can be worked out by hand.
 * Some tests ask the racket directly for a speed or a shot. The others feed it a ball or a serve,
 * step the runtime frame by frame and read the strokes the match recorded. A test with its own
 * definition has to put it in place before it asks for a choice.
 */
#include "match/player/TableTennisAiPlayerRacket.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/ZbGameTime.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Services.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "match/player/RacketSettings.h"
#include "match/player/testing/RacketPlayerKit.h"
#include "match/table/Table.h"

namespace {

using engine::Vector3;
using racket_testing::RacketMatch;

// Only the median is set. The tests count on the remaining defaults adding no spread, so that a
// draw gives back exactly this value.
GaussParamsExtended Certain(float value) {
  GaussParamsExtended g;
  g.median = value;
  return g;
}

// A definition whose draws are all certain.
AiPlayerDefinition CertainDefinition() {
  AiPlayerDefinition d;
  d.moveSpeed = Certain(3.0f);
  // Tiredness sets in from 4 shots and is complete at 8, where the speed is halved: 3 m/s falls to
  // 1.5 m/s.
  d.tiredNumShotsRange = {4.0f, 8.0f};
  d.tiredSpeedMult = 0.5f;
  d.returnPosition = Certain(0.5f);
  d.shotSpeed = Certain(0.5f);
  d.aim = Certain(0.5f);
  d.aimRange = GaussParams(0.5f, 0.0f);
  d.spinx = Certain(1.0f);
  return d;
}

class AiRacketTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // At 60 frames a second the step limits below become times: 120 steps are 2 seconds.
    engine::Runtime::SetFrameRate(60);
    // The fixed seed makes the random signs and draws repeat from run to run.
    engine::Random::InitState(163);
    match = engine::GameObject::Create("Match")->AddComponent<RacketMatch>();
    ai = engine::GameObject::Create("RacketComputer")->AddComponent<TableTennisAiPlayerRacket>();
    ai->SetMatchInterface(engine::Ref<engine::Component>(match.get()));
    ai->Init(1, 1, {}, true);
    // The racket's transform may be made by Init, so it can be placed only after that call.
    ai->racket->SetPosition({0.0f, Table::tabletopy + 0.2f, 1.25f * Table::halfLength});
    // The path position is held apart from the transform, so both are given the same starting
    // point.
    ai->racketPosition = ai->racket->position();
    ball = racket_testing::MakeRacketBall();
    Use({CertainDefinition()});
  }
  static void Use(std::vector<AiPlayerDefinition> players) {
    auto defs = std::make_shared<AiPlayerDefinitions>();
    defs->players = std::move(players);
    engine::Services::Put<AiPlayerDefinitions>(defs);
  }
  // A range-settings racket of one band, put in place of the shipped ones.
  static RacketSettings::RacketRangeSettings& UseRangeRacket() {
    auto settings = std::make_shared<RacketSettings>();
    RacketSettings::Racket r;
    r.type = RacketSettings::SettingsType::RangeSettings;
    r.ranges.resize(1);
    r.ranges[0].spin = 4.0f;
    // The racket is copied into the list here, so the reference returned below has to come from
    // the list and not from the local one. It is good only as long as these settings live.
    settings->rackets = {r};
    engine::Services::Put<RacketSettings>(settings);
    return settings->rackets[0].ranges[0];
  }

  engine::Ref<RacketMatch> match;
  engine::Ref<TableTennisAiPlayerRacket> ai;
  engine::Ref<PhysicsBall> ball;
};

TEST_F(AiRacketTest, ADefinitionIndexIsClampedAndEveryEntryKnowsItsPosition) {
  std::vector<AiPlayerDefinition> three(3);
  three[0].name = "a";
  three[2].name = "c";
  Use(three);
  auto defs = AiPlayerDefinitions::instance();
  // With three entries, -4 is brought up to index 0 and 99 down to index 2.
  EXPECT_EQ(defs->GetDefinition(-4)->name, "a");
  EXPECT_EQ(defs->GetDefinition(99)->name, "c");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(defs->players[static_cast<size_t>(i)].index(), i);
  match->definitionIndex = 2;
  EXPECT_EQ(ai->ai().name, "c") << "the display's button picks the definition";
}

TEST_F(AiRacketTest, ALongRallyMakesTheRacketTired) {
  EXPECT_FLOAT_EQ(ai->GetNewMoveSpeed(), 3.0f);
  ai->ball = ball;
  ball->SetBallInGame(true);
  match->shots = 6;
  // Six shots are halfway from 4 to 8, so the multiplier is halfway from 1 to 0.5, which makes
  // 2.25 m/s.
  EXPECT_FLOAT_EQ(ai->GetNewMoveSpeed(), 3.0f * 0.75f);
  // 8 is the end of the range and 20 lies well past it; the equal speeds show that tiredness stops
  // growing there.
  for (int shots : {8, 20}) {
    match->shots = shots;
    EXPECT_FLOAT_EQ(ai->GetNewMoveSpeed(), 1.5f) << shots;
  }
}

TEST_F(AiRacketTest, TheAimDrawSendsTheBallDownTheLineOrCrossCourt) {
  const float hw = Table::halfwidth;
  struct Case {
    float aim;
    float ballX;
    float expected;  // landing x in half widths
  };
  // The aim range is 0.5, so aim 0 lands half a half width out on the ball's side, 1 the same
  // distance out on the other side and 0.5 in the middle. Draws of 2.5 and -1 have to act like 1
  // and 0.
  const Case cases[] = {{0.0f, 0.3f, 0.5f},  {0.0f, -0.3f, -0.5f}, {1.0f, 0.3f, -0.5f},
                        {2.5f, 0.3f, -0.5f}, {-1.0f, 0.3f, 0.5f},  {0.5f, 0.3f, 0.0f}};
  for (const Case& c : cases) {
    AiPlayerDefinition d = CertainDefinition();
    d.aim = Certain(c.aim);
    Use({d});
    const auto p = ai->GetHitBallParams({c.ballX, Table::tabletopy + 0.2f, 1.0f});
    EXPECT_NEAR(p.hitBallParams.landingPosition.x / hw, c.expected, 1e-4f) << c.aim << " " << c.ballX;
    EXPECT_LT(p.hitBallParams.landingPosition.z, 0.0f) << "to the near half";
  }
}

TEST_F(AiRacketTest, AWideSideDrawIsKeptOnTheTable) {
  for (float wide : {3.0f, -7.0f, 40.0f}) {
    AiPlayerDefinition d = CertainDefinition();
    d.aim = Certain(0.0f);
    d.aimRange = GaussParams(wide, 0.0f);
    Use({d});
    const auto p = ai->GetHitBallParams({0.3f, Table::tabletopy + 0.2f, 1.0f});
    EXPECT_TRUE(Table::IsPosOnTable(p.hitBallParams.landingPosition)) << wide;
    // The strict comparison also rules out a landing exactly on the side line.
    EXPECT_LT(std::fabs(p.hitBallParams.landingPosition.x), Table::halfwidth) << wide;
  }
}

TEST_F(AiRacketTest, SideSpinHasARandomSignAndAtMostTheBandsSpin) {
  const RacketSettings::RacketRangeSettings& band = UseRangeRacket();
  int positive = 0;
  int negative = 0;
  for (int i = 0; i < 200; ++i) {
    const float spin = ai->GetHitBallParams({0.0f, Table::tabletopy + 0.2f, 1.0f}).hitBallParams.spinx;
    EXPECT_LE(std::fabs(spin), band.spin + 1e-5f);
    (spin > 0.0f ? positive : negative) += 1;
  }
  // A fair sign gives about 100 of each in 200 draws with a standard deviation near 7, so 70
  // leaves a margin of about four deviations.
  EXPECT_GT(positive, 70);
  EXPECT_GT(negative, 70);
}

TEST_F(AiRacketTest, ATrailingComputerSwingsFasterThanALeadingOne) {
  AiPlayerDefinition d = CertainDefinition();
  d.shotSpeed.useScoreAdjustForBest = true;
  d.shotSpeed.bestMedian = 0.9f;
  d.shotSpeed.scoreDiffForBest = 4;
  d.shotSpeed.useScoreAdjustForWorst = true;
  d.shotSpeed.worstMedian = 0.1f;
  d.shotSpeed.scoreDiffForWorst = 4;
  Use({d});
  // A negative difference means that the computer is behind. Only the order of the two speeds is
  // checked, not their sizes.
  match->scoreDifference = -4.0f;
  const float trailing = ai->GetHitBallParams({0.0f, Table::tabletopy + 0.2f, 1.0f}).usedSpeed;
  match->scoreDifference = 4.0f;
  const float leading = ai->GetHitBallParams({0.0f, Table::tabletopy + 0.2f, 1.0f}).usedSpeed;
  EXPECT_GT(trailing, leading);
}

TEST_F(AiRacketTest, TheComputerGlidesToABallItCanReachAndStrikesItAtTheTop) {
  racket_testing::Feed(*ball, {0.0f, Table::tabletopy + 0.3f, -1.2f}, {0.3f, Table::tabletopy, 0.9f});
  ai->ReceiveBall(*ball);
  engine::Runtime::Step();
  engine::Runtime::Step();
  ASSERT_TRUE(ai->moving) << "3 m/s reaches the ball";
  // The last stage is the flight after the bounce on the computer's side, and its apex is where
  // the racket should meet the ball.
  const FlightSequence::FlightPlanStage* last = ball->flightSequence.LastStage();
  const Vector3 apex = last->flight->PositionAt(last->flight->apexTime());
  EXPECT_NEAR(ai->endMovePos.x, apex.x, 1e-4f);
  EXPECT_NEAR(ai->endMovePos.z, apex.z, 1e-4f);
  // The target's height is the racket's own and not the apex's; only x and z follow the ball.
  EXPECT_FLOAT_EQ(ai->endMovePos.y, ai->racketY);
  for (int i = 0; i < 120 && match->racketStrokes.empty(); ++i) engine::Runtime::Step();
  ASSERT_EQ(match->racketStrokes.size(), 1u);
  EXPECT_LT(ball->flightSequence.landingPos.z, 0.0f) << "back to the near half";
  EXPECT_TRUE(Table::IsPosOnTable(ball->flightSequence.landingPos));
  EXPECT_GT(ZbGameTime::gameTimescale(), 1.0f) << "the simulated ping speeds the flight up";
  // An infinite scale would pass the comparison above, so finiteness is checked on its own.
  EXPECT_TRUE(std::isfinite(ZbGameTime::gameTimescale()));
}

TEST_F(AiRacketTest, ABallTooFarForTheTimeLeftIsLeftToPass) {
  AiPlayerDefinition slow = CertainDefinition();
  // At 0.2 m/s the racket covers at most 0.4 m in the 2 seconds run below, while the ball lands
  // 0.6 m to the side of it.
  slow.moveSpeed = Certain(0.2f);
  Use({slow});
  racket_testing::Feed(*ball, {0.0f, Table::tabletopy + 0.3f, -1.2f}, {-0.6f, Table::tabletopy, 0.9f});
  ai->ReceiveBall(*ball);
  engine::Runtime::RunFor(2.0f);
  EXPECT_FALSE(ai->moving);
  EXPECT_TRUE(match->racketStrokes.empty());
}

TEST_F(AiRacketTest, ABallLandingOffTheTableIsNotChased) {
  racket_testing::Feed(*ball, {0.0f, Table::tabletopy + 0.3f, -1.2f}, {0.0f, Table::tabletopy, 2.4f});
  ai->ReceiveBall(*ball);
  // The racket has its normal 3 m/s here, so it is the landing point and not a lack of speed that
  // keeps it still.
  engine::Runtime::RunFor(1.0f);
  EXPECT_FALSE(ai->moving);
  EXPECT_TRUE(match->racketStrokes.empty());
}

TEST_F(AiRacketTest, TheServeGoesFromBehindItsEndLineToTheNearHalf) {
  ai->StartServe(*ball);
  EXPECT_TRUE(ai->IsInServe());
  for (int i = 0; i < 240 && match->racketStrokes.empty(); ++i) engine::Runtime::Step();
  ASSERT_EQ(match->racketStrokes.size(), 1u);
  EXPECT_TRUE(match->racketStrokes[0].isServe);
  EXPECT_FALSE(ai->IsInServe());
  const FlightSequence& seq = ball->flightSequence;
  // A serve has one bounce more than a return: stage 0 ends on the server's half, the next one
  // across the net.
  ASSERT_EQ(seq.stageCount(), 3);
  EXPECT_GT(seq.stage(0).flight->PositionAt(seq.stage(0).duration).z, 0.0f) << "first bounce on its own half";
  EXPECT_LT(seq.landingPos.z, 0.0f);
}

TEST_F(AiRacketTest, StrikingWithoutABallDoesNothing) {
  // The fixture's ball was never handed to the racket by a serve or a return, so its own ball is
  // still null.
  ai->HitBall(HitBallParams{});
  EXPECT_TRUE(match->racketStrokes.empty());
}

}  // namespace
