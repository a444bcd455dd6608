/*
 * Plays the hit-targets drill in a built match scene and reads the drill's counters, the display
 * and the recording delegate. Start must come first, since the fixture's accessors reach through
 * scene and drill. UntilFired then steps the engine up to a given shot of the ball machine, and
 * ReturnTo plays the local player's stroke and its contact; one test leaves the strokes to a
 * player on autopilot instead. Many expectations are times, counted from a two-second intro and
 * the definition's delay.
 */
#include "matchscene/rules/TableTennisHitTargets.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/BallTemplate.h"
#include "match/ball/PhysicsBall.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "match/setup/MatchEventsDelegate.h"
#include "match/table/Table.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/testing/MatchTestKit.h"
#include "presentation/hud/BallMarker.h"
#include "presentation/hud/HitsDisplay.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/TabletopHighlight.h"
#include "progression/challenges/HitTargetsDrills.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using namespace match_testing;
using engine::Vector3;
using Target = HitTargetsDefinition::TargetDefinition;

// A target of fixed size and place: half the half width wide, a third of the half length deep,
// centred at (0, 0.6 half lengths) on the far half.
Target FixedTarget(int hitsBeforeContinue = 20) {
  Target t;
  t.width = {0.5f, 0.5f};
  t.height = {0.33f, 0.33f};
  t.x = {0.0f, 0.0f};
  t.y = {0.6f, 0.6f};
  t.hitsBeforeContinue = hitsBeforeContinue;
  return t;
}

// Both ends of every range are equal, so a draw can give one value only and a test knows where the
// ball and the rectangle go. Tests change the returned definition before they pass it to Start. A
// negative ball count serves for drills that must not run out during the test.
HitTargetsDefinition Drill(int balls, float delay = 1.0f) {
  HitTargetsDefinition d;
  d.xRange = {0.0f, 0.0f};
  d.zRange = {0.6f, 0.6f};
  d.heightAboveNet = 0.3f;
  d.strength = 0.5f;
  d.delay = delay;
  d.ballsAvailable = balls;
  d.isAttackPointsRelative = false;
  d.targets = {FixedTarget()};
  return d;
}

class HitTargetsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Random::InitState(1414);
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(std::make_shared<RecordingEndServices::Log>());
  }
  void TearDown() override {
    Seam<MatchEndServices>::Emplace();
    EngineTest::TearDown();
  }

  // Starts a drill with real match balls, a ball machine and a display with the trainings' parts.
  void Start(const HitTargetsDefinition& definition,
             std::shared_ptr<PlayerCareerStageDefinition::GameParameters> stage = nullptr,
             engine::Ref<engine::GameObject> humanPlayer = {}) {
    MatchParameters::MatchParams& params = FreshMatchParams();
    params.matchType = MatchType::HitTargets;
    params.hitTargetsDefinition = std::make_shared<HitTargetsDefinition>(definition);
    params.gameParams = std::move(stage);
    params.eventsDelegate = delegate;
    scene = BuildMatchScene(true);
    engine::Templates::Register("HitTargetsBall",
                                [](engine::Ref<engine::GameObject> root) { BuildBallTemplate(root); });
    engine::Ref<engine::GameObject> ballTemplate = engine::Templates::Instantiate("HitTargetsBall");
    ballTemplate->SetActive(false);
    scene.starter->ballTemplate = ballTemplate;
    scene.starter->ballMachine = MakeMachine();
    scene.starter->dontInstantiatePlayerTemplates = false;
    if (humanPlayer) {
      // The player object itself stands in for its template.
      scene.starter->humanPlayerTemplate = humanPlayer;
      scene.starter->dontInstantiatePlayerTemplates = true;
    }
    scene.starter->StartMatch(MatchParameters::InitParameters());
    ASSERT_TRUE(scene.match());
    drill = scene.match()->gameType.As<TableTennisHitTargets>();
    ASSERT_TRUE(drill);
  }

  // The machine at its firing point, its head, look-at point and mount below it.
  static engine::Ref<engine::GameObject> MakeMachine() {
    engine::Templates::Register("BallMachine", [](engine::Ref<engine::GameObject> go) {
      go->transform()->SetPosition(TableTennisHitTargets::ballPosition());
      engine::Ref<BallMachineController> machine = go->AddComponent<BallMachineController>();
      machine->shooterHead = engine::GameObject::Create("Head", go->transform())->transform();
      machine->shooterHead->SetPosition(TableTennisHitTargets::ballPosition());
      machine->lookAtTransform = engine::GameObject::Create("LookAt", go->transform())->transform();
      machine->ballMount = engine::GameObject::Create("Mount", machine->shooterHead)->transform();
      machine->ballMount->SetPosition(TableTennisHitTargets::ballPosition());
    });
    engine::Ref<engine::GameObject> go = engine::Templates::Instantiate("BallMachine");
    go->SetActive(false);
    return go;
  }

  // The local full-body player on autopilot, behind the near half.
  static engine::Ref<engine::GameObject> AutopilotHuman() {
    engine::Screen::SetResolution(1280, 720);
    engine::Ref<engine::GameObject> cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0.0f, 2.4f, -3.8f});
    cameraObject->transform()->SetRotation(engine::Quaternion::AngleAxis(28.0f, Vector3::right()));
    cameraObject->AddComponent<engine::Camera>();
    body_testing::Body body = body_testing::MakeBody(-1, {0.0f, 0.0f, -2.0f});
    engine::Ref<TableTennisHumanPlayer> human = body.player->AddComponent<TableTennisHumanPlayer>();
    human->animController = body.controller;
    human->serveHand = body.hand;
    human->serveTossAnimSpeed = 1.0f;
    human->autoPilot = true;
    body.player->SetActive(false);
    return body.player;
  }

  // Usable only when Start got no player of its own: the autopilot test plays with a
  // TableTennisHumanPlayer, which is not a StandInPlayer. ReturnTo goes through this accessor too.
  StandInPlayer& human() const { return *drill->humanPlayer.As<StandInPlayer>(); }
  PhysicsBall& ball() const { return *scene.match()->ball.As<PhysicsBall>(); }
  TabletopHighlight& highlight() const { return *scene.ui->tabletopHighlight; }
  // The colour of the last mark and of the rectangle, alpha left out.
  engine::Color MarkColour() const {
    const engine::Color c = scene.ui->ballMarker->sprite->color();
    return {c.r, c.g, c.b, 1};
  }
  engine::Color TargetColour() const {
    const engine::Color c = highlight().highlight->color();
    return {c.r, c.g, c.b, 1};
  }
  bool MarkShown() const { return scene.ui->ballMarker->gameObject()->activeSelf(); }
  Vector3 TargetCentre() const {
    // highlightPosition is a point on the table plane: its x is the world x and its y the world z,
    // so a target with y = 0.3 gives z = 0.3 half lengths.
    const engine::Vector2 c = highlight().highlightPosition;
    return {c.x, Table::tabletopy, c.y};
  }

  // The local player strikes the ball in play and it touches the far half at `where`.
  void ReturnTo(Vector3 where, float quality = 0.8f, HitObjectTag tag = HitObjectTag::Table) {
    // The striker and the quality are set before the stroke is announced, and the stroke before
    // the contact, because a contact before the return counts for nothing. The contact is
    // delivered within the call, so the mark's colour can be read without a step.
    PhysicsBall& b = ball();
    b.SetPlayerThatHitBall(drill->humanPlayer);
    b.hitParams.quality = quality;
    scene.match()->OnPlayerHitBall(human(), HitBallParamsPhysicsFlight{});
    b.ReportCollision(where, Vector3::zero(), tag);
    b.DeliverContacts();
  }

  // Steps until the machine has fired n balls in all (false when it never does).
  bool UntilFired(int n, float limit = 10.0f) {
    // The default limit comes to about 600 steps of a sixtieth of a second. The count is tested
    // before each step, so a shot already fired costs no time, and once more after the last step.
    for (float t = 0; t < limit; t += 1.0f / 60.0f) {
      if (drill->scoreState.ballsFired >= n) return true;
      engine::Runtime::Step();
    }
    return drill->scoreState.ballsFired >= n;
  }

  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  MatchScene scene;
  engine::Ref<TableTennisHitTargets> drill;
};

TEST_F(HitTargetsTest, InitMakesTheHumanFourBallsAndTheDisplayAndTellsTheDelegate) {
  Start(Drill(5));
  EXPECT_EQ(scene.match()->players.size(), 1u);
  EXPECT_EQ(drill->balls.size(), 4u);
  EXPECT_TRUE(drill->isMatchReady);
  EXPECT_EQ(delegate->starts, 1);
  EXPECT_TRUE(scene.ui->hitsDisplay->gameObject()->activeSelf());
  EXPECT_EQ(scene.ui->hitsDisplay->ballsLabel->text(), "5/5");
  EXPECT_TRUE(drill->ballMachine());
}

// Star thresholds of 1, 2 and 3 against three balls make the nth hit fill star n - 1 of the list,
// so the loop can check one star for each ball.
TEST_F(HitTargetsTest, ADrillRunsFromItsFirstBallToItsStars) {
  auto stage = std::make_shared<PlayerCareerStageDefinition::GameParameters>();
  stage->pointDifferenceOneStars = 1;
  stage->pointDifferenceTwoStars = 2;
  stage->pointDifferenceTreeStars = 3;
  Start(Drill(3, 1.0f), stage);
  HitsDisplay& hits = *scene.ui->hitsDisplay;
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(UntilFired(n)) << "ball " << n;
    // The machine's ball flies to the local player's half.
    ASSERT_TRUE(human().calls.back() == "ReceiveBall");
    const FlightSequence::FlightPlanStage* first = ball().flightSequence.GetFirstStage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->hitObjectTag, HitObjectTag::Table);
    const Vector3 bounce = ball().flightSequence.PositionAt(first->duration);
    EXPECT_LT(bounce.z, 0.0f) << "lands on the near half";
    EXPECT_TRUE(Table::IsPosOnTable(bounce));
    ReturnTo(TargetCentre());
    EXPECT_FALSE(ball().isBallInGame());
    EXPECT_EQ(MarkColour(), engine::Color(0, 1, 0, 1));
    engine::Runtime::RunFor(0.1f);
    EXPECT_EQ(drill->targetsHit(), n);
    EXPECT_EQ(hits.scoreLabel->text(), std::to_string(n));
    EXPECT_FLOAT_EQ(hits.stars[static_cast<size_t>(n - 1)]->fillAmount(), 1.0f) << "each hit reaches the next star";
  }
  EXPECT_EQ(hits.ballsLabel->text(), "0/3");
  EXPECT_FLOAT_EQ(hits.stars.back()->fillAmount(), 1.0f);
  EXPECT_EQ(delegate->completes, 0);
  // With the tenth of a second at the end of the loop this is 2.2 s after the last return, past
  // the two-second wait. The 3 s that follow show that neither another shot nor a second
  // completion comes.
  engine::Runtime::RunFor(2.1f);
  EXPECT_EQ(delegate->completes, 1) << "2 s after the last ball";
  engine::Runtime::RunFor(3.0f);
  EXPECT_EQ(drill->scoreState.ballsFired, 3);
  EXPECT_EQ(delegate->completes, 1);
}

TEST_F(HitTargetsTest, BallsAreMountedAndFiredHalfADelayApart) {
  // A delay of 1.5 s splits into 0.75 s up to the mount and 0.75 s up to the shot. Counted from
  // Start, with the 2 s intro, the first mount falls at 2.75 s, the shot at 3.5 s and the next
  // mount at 4.25 s. The readings at 2.7, 2.8, 3.4, 3.55, 4.15 and 4.3 s stand on either side of
  // each. currentBallIndex goes up at a mount, ballsFired at a shot.
  Start(Drill(2, 1.5f));
  engine::Runtime::RunFor(2.0f + 0.7f);
  EXPECT_EQ(drill->currentBallIndex, 0);
  engine::Runtime::RunFor(0.1f);
  EXPECT_EQ(drill->currentBallIndex, 1) << "mounted 0.75 s after the intro";
  EXPECT_EQ(drill->scoreState.ballsFired, 0);
  engine::Runtime::RunFor(0.6f);
  EXPECT_EQ(drill->scoreState.ballsFired, 0);
  engine::Runtime::RunFor(0.15f);
  EXPECT_EQ(drill->scoreState.ballsFired, 1) << "fired 0.75 s after the mount";
  engine::Runtime::RunFor(0.6f);
  EXPECT_EQ(drill->currentBallIndex, 1);
  engine::Runtime::RunFor(0.15f);
  EXPECT_EQ(drill->currentBallIndex, 2) << "the next mount 0.75 s later";
}

TEST_F(HitTargetsTest, AListOfSidesIsFiredInTurnAndWrapsAround) {
  HitTargetsDefinition d = Drill(3, 1.0f);
  // Drill leaves xRange at 0 to 0, so aims away from the middle can only come from the list. With
  // two entries, the third ball takes the first entry again.
  d.chooseXFromList = true;
  d.xList = {-0.5f, 0.5f};
  Start(d);
  std::vector<float> aims;
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(UntilFired(n));
    aims.push_back(drill->ballMachine()->lookAtTransform->position().x / Table::halfwidth);
  }
  ASSERT_EQ(aims.size(), 3u);
  EXPECT_NEAR(aims[0], -0.5f, 1e-4f);
  EXPECT_NEAR(aims[1], 0.5f, 1e-4f);
  EXPECT_NEAR(aims[2], -0.5f, 1e-4f);
}

// The first target stands after hits 1 and 2; the third uses up its hits, and index 1 follows. The
// second target asks for one hit, but with no target after it, it stays for hits 4 to 6.
TEST_F(HitTargetsTest, ATargetGivesWayAfterItsHitsAndTheLastOneStays) {
  HitTargetsDefinition d = Drill(-1, 1.0f);
  d.targets = {FixedTarget(3), FixedTarget(1)};
  d.targets[1].y = {0.3f, 0.3f};
  Start(d);
  std::vector<int> indices;
  for (int n = 1; n <= 6; ++n) {
    ASSERT_TRUE(UntilFired(n));
    ReturnTo(TargetCentre());
    engine::Runtime::RunFor(0.6f);
    indices.push_back(drill->currentTargetState.targetIndex);
  }
  EXPECT_EQ(indices, (std::vector<int>{0, 0, 1, 1, 1, 1}));
  EXPECT_NEAR(highlight().highlightPosition.y, 0.3f * Table::halfLength, 1e-4f);
}

TEST_F(HitTargetsTest, AStrokeBelowTheLeastQualityCountsOnlyWithoutTheRule) {
  struct Case {
    bool useMinQuality;
    float quality;
    int counted;
  };
  // The limit is 0.5: with the rule on, 0.3 falls below it and 0.6 passes, and with the rule off
  // 0.3 counts as well.
  for (const Case c : {Case{true, 0.3f, 0}, Case{true, 0.6f, 1}, Case{false, 0.3f, 1}}) {
    // SetUp runs once for the whole test, so each case has to clear the engine state of the one
    // before and install fresh end services itself.
    engine::Runtime::Reset();
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(std::make_shared<RecordingEndServices::Log>());
    HitTargetsDefinition d = Drill(1, 1.0f);
    d.useMinQuality = c.useMinQuality;
    d.minQuality = 0.5f;
    Start(d);
    ASSERT_TRUE(UntilFired(1));
    ReturnTo(TargetCentre(), c.quality);
    engine::Runtime::RunFor(0.1f);
    EXPECT_EQ(drill->targetsHit(), c.counted) << c.useMinQuality << " " << c.quality;
    EXPECT_EQ(TargetColour(), c.counted ? engine::Color(0, 1, 0, 1) : engine::Color(1, 0, 0, 1))
        << "a hit turns green, too low a quality flashes red";
  }
}

TEST_F(HitTargetsTest, OnlyTheFirstBounceInsideTheRectangleCountsAndTheNetShowsNoMarker) {
  Start(Drill(-1, 1.0f));
  ASSERT_TRUE(UntilFired(1));
  ReturnTo(TargetCentre());
  // A second ball inside before the next rectangle is placed.
  ball().SetBallInGame(true);
  // The first hit has used up this rectangle, so the same spot now gives a red mark and leaves the
  // count at 1.
  ReturnTo(TargetCentre());
  EXPECT_EQ(MarkColour(), engine::Color(1, 0, 0, 1));
  // The mark is looked at 0.35 s and 0.55 s after the contact, on either side of the 0.5 s that a
  // red one lasts.
  engine::Runtime::RunFor(0.1f);
  EXPECT_EQ(drill->targetsHit(), 1);
  engine::Runtime::RunFor(0.25f);
  EXPECT_TRUE(MarkShown()) << "a red mark of 0.5 s, not 0.25 s";
  engine::Runtime::RunFor(0.2f);
  EXPECT_FALSE(MarkShown());

  // Outside the rectangle: a red mark, nothing counted.
  ASSERT_TRUE(UntilFired(2));
  engine::Runtime::RunFor(0.5f);
  ReturnTo(TargetCentre() + Vector3{0.0f, 0.0f, 0.5f});
  EXPECT_EQ(MarkColour(), engine::Color(1, 0, 0, 1));

  ASSERT_TRUE(UntilFired(3));
  ASSERT_FALSE(MarkShown()) << "the last mark has faded";
  ReturnTo({0.0f, Table::tabletopy, 0.0f}, 0.8f, HitObjectTag::Net);
  EXPECT_FALSE(ball().isBallInGame());
  EXPECT_FALSE(MarkShown());
  engine::Runtime::RunFor(0.6f);
  EXPECT_EQ(drill->targetsHit(), 1);
}

// The contact is at the centre of the rectangle, so the only thing missing is the local player's
// stroke. The ball has to stay in play, since the player has yet to return it.
TEST_F(HitTargetsTest, ContactsOfTheMachinesBallBeforeTheReturnChangeNothing) {
  Start(Drill(-1, 1.0f));
  ASSERT_TRUE(UntilFired(1));
  ball().ReportCollision(TargetCentre(), Vector3::zero(), HitObjectTag::Table);
  ball().DeliverContacts();
  EXPECT_TRUE(ball().isBallInGame());
  engine::Runtime::RunFor(0.1f);
  EXPECT_EQ(drill->targetsHit(), 0);
}

TEST_F(HitTargetsTest, ADrillOfNoBallsEndsAtOnceWithoutFiring) {
  Start(Drill(0, 1.0f));
  engine::Runtime::RunFor(2.05f);
  EXPECT_EQ(delegate->completes, 1);
  engine::Runtime::RunFor(3.0f);
  EXPECT_EQ(drill->scoreState.ballsFired, 0);
  EXPECT_EQ(drill->currentBallIndex, 0);
  EXPECT_EQ(delegate->completes, 1);
}

TEST_F(HitTargetsTest, MoreBallsResumeTheDrillAndKeepTheCounts) {
  Start(Drill(1, 1.0f));
  ASSERT_TRUE(UntilFired(1));
  ReturnTo(TargetCentre());
  engine::Runtime::RunFor(3.0f);
  ASSERT_EQ(delegate->completes, 1);
  // One ball was available and one fired, so two more set the fired count to 1 - 2 = -1, and the
  // label, available minus fired over available, reads 2 over 1. The fired count is back at 1
  // after two shots, while currentBallIndex keeps rising: one ball before and two after make 3.
  drill->ResumeGameWithBalls(2);
  EXPECT_EQ(scene.ui->hitsDisplay->ballsLabel->text(), "2/1");
  EXPECT_EQ(drill->scoreState.ballsFired, -1);
  ASSERT_TRUE(UntilFired(1));  // two more balls
  EXPECT_EQ(drill->currentBallIndex, 3);
  EXPECT_EQ(drill->targetsHit(), 1);
}

TEST_F(HitTargetsTest, TheLocalPlayerOnAutopilotReturnsTheMachinesBallsOntoTheFarHalf) {
  HitTargetsDefinition d = Drill(6, 2.5f);
  d.targets[0].width = {2.0f, 2.0f};  // the whole far half counts
  d.targets[0].height = {1.0f, 1.0f};
  d.targets[0].y = {0.5f, 0.5f};
  Start(d, nullptr, AutopilotHuman());
  ASSERT_TRUE(drill->humanPlayer.As<TableTennisHumanPlayer>());
  int returns = 0;
  int lastShots = 0;
  // The intro, six balls at 2.5 s each and the closing wait take about 2 + 15 + 2 = 19 s, so 25 s
  // of frames leave room and the loop normally ends with the completion.
  for (int frame = 0; frame < 60 * 25 && delegate->completes == 0; ++frame) {
    engine::Runtime::Step();
    // A rise in the stroke count between two frames is taken as one return. lastShots also follows
    // the count down, so the next ball's return shows as a rise again.
    if (drill->numShotsInPoint > lastShots) ++returns;
    lastShots = drill->numShotsInPoint;
  }
  EXPECT_EQ(delegate->completes, 1);
  EXPECT_EQ(drill->scoreState.ballsFired, 6);
  EXPECT_GE(returns, 3) << "most of the machine's balls are returned";
  EXPECT_GE(drill->targetsHit(), 1);
}

TEST(HitTargetsDefinitionTest, CloneKeepsEveryFieldWithItsOwnLists) {
  HitTargetsDefinition d = Drill(7);
  d.useMinQuality = true;
  d.minQuality = 0.4f;
  d.xList = {0.1f};
  d.targets[0].xList = {0.2f};
  HitTargetsDefinition copy = d.Clone();
  EXPECT_TRUE(copy.useMinQuality);
  EXPECT_FLOAT_EQ(copy.minQuality, 0.4f);
  EXPECT_EQ(copy.ballsAvailable, 7);
  // The original's lists grow after the copy is made, both the definition's own and the one inside
  // a target; copies still at size 1 show that neither level is shared.
  d.xList.push_back(0.3f);
  d.targets[0].xList.push_back(0.4f);
  EXPECT_EQ(copy.xList.size(), 1u);
  EXPECT_EQ(copy.targets[0].xList.size(), 1u);
}

TEST_F(HitTargetsTest, TheShippedDrillsLoadAndEachHasTargetsAndBalls) {
  auto drills = engine::Resources::Load<HitTargetsDrills>("HitTargetsDrills");
  ASSERT_TRUE(drills);
  ASSERT_FALSE(drills->drills.empty());
  for (const HitTargetsDrills::Drill& d : drills->drills) {
    EXPECT_FALSE(d.definition->targets.empty()) << d.name;
    EXPECT_GT(d.definition->ballsAvailable, 0) << d.name;
    EXPECT_EQ(d.gameParams->matchType, MatchType::HitTargets) << d.name;
    // Comparing addresses also catches two drills with one name, because Find can give back only
    // one of them.
    EXPECT_EQ(drills->Find(d.name), &d);
  }
  EXPECT_EQ(drills->Find("none"), nullptr);
}

}  // namespace
