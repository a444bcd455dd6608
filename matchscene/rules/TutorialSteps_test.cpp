// The tutorial's steps on the scripted match (stand-in players and ball) and, for the swipe
// prompt, in the game's own match scene.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "match/input/GestureTracker.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/DefenseAndAttackShotsAimTutorial.h"
#include "matchscene/rules/DefenseShotReturnTutorial.h"
#include "matchscene/rules/ReturnBallTutorial.h"
#include "matchscene/rules/ShowServeTutorial.h"
#include "matchscene/rules/ShowTimingTutorial.h"
#include "matchscene/rules/SummaryTutorial.h"
#include "matchscene/rules/TutorialGameType.h"
#include "matchscene/testing/MatchTestKit.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/TabletopHighlight.h"
#include "presentation/tutorial/MessageBubble.h"
#include "presentation/tutorial/UIHand.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using namespace match_testing;
using T = HitObjectTag;

// Runs one lesson at a time as the whole chain, so the end of the lesson is also the end of the
// tutorial and shows as delegate->completes. Strokes and contacts are scripted, while the coach's
// texts and waits run on engine time, which the tests step past with RunFor.
class TutorialStepsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(endLog);
    MatchParameters::MatchParams& params = FreshMatchParams();
    params.matchType = MatchType::Tutorial;
    params.eventsDelegate = delegate;
    scene = BuildMatchScene(true);
    tutorial = AddGameType<TutorialGameType>(scene, MatchType::Tutorial);
  }
  void TearDown() override {
    // Takes the recorder out of the static seam, so that it doesn't reach the next test.
    Seam<MatchEndServices>::Emplace();
    EngineTest::TearDown();
  }

  // The only step of the chain, started after the greeting.
  template <class S>
  engine::Ref<S> Run() {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("Step", tutorial->transform());
    // Inactive until the game type starts the step, as in the real chain.
    go->SetActive(false);
    engine::Ref<S> step = go->AddComponent<S>();
    tutorial->tutorials.push_back(step);
    scene.starter->StartMatch(MatchType::Tutorial, tutorial);
    // The greeting's two texts take 4.4 s, so the step has been running for about 0.2 s when Run
    // returns. The waits in the tests count from there.
    engine::Runtime::RunFor(4.6f);
    return step;
  }
  std::string coachSays() const { return scene.ui->msgBubble->label2->text(); }
  bool coachSpeaks() const { return scene.ui->msgBubble->gameObject()->activeSelf(); }
  // A serve by tag that bounces correctly, then strokes alternating until the last striker's ball
  // goes into the floor after a bounce on the other half (its point) or before one (lost).
  void Point(int server, int strokes, bool lastStrokeLands) {
    // Point(1, 2, false) plays as follows: 1 serves onto its own half and then the other, 0
    // strikes, the ball meets no table and falls to the floor. That is a point for 1 on the second
    // hit.
    for (int i = 0; i < strokes; ++i) {
      const int tag = (server + i) % 2;
      scene.Stroke(tag, i == 0);
      // The serve alone has to bounce on the striker's own half first.
      if (i == 0) scene.ball().Report(T::Table, HalfOf(tag));
      // Strokes before the last must land, or the point would end early and the remaining strokes
      // would not count.
      if (i + 1 < strokes || lastStrokeLands) scene.ball().Report(T::Table, HalfOf(1 - tag));
    }
    // The floor settles the point: for the striker after a correct bounce, against the striker
    // before one.
    scene.ball().Report(T::Floor, 2.0f);
  }
  void Let(int server) {
    scene.Stroke(server, true);
    // A let needs the net between two correct bounces: own half, net, other half.
    scene.ball().Report(T::Table, HalfOf(server));
    scene.ball().Report(T::Net, 0.0f);
    scene.ball().Report(T::Table, HalfOf(1 - server));
  }

  std::shared_ptr<RecordingEndServices::Log> endLog = std::make_shared<RecordingEndServices::Log>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  MatchScene scene;
  engine::Ref<TutorialGameType> tutorial;
};

TEST_F(TutorialStepsTest, TheReturnStepRetriesAFailedReturnAndPassesOnceTheCoachHadToReturnIt) {
  auto step = Run<ReturnBallTutorial>();
  using S = ReturnBallTutorial::TutorialStep;
  EXPECT_EQ(step->step, S::ReturnShotStep);
  EXPECT_EQ(scene.player(1).serves, 1) << "the coach serves at once";
  // The serve is the first hit and the missed return the second, so a point ending at two hits
  // means that the player's ball didn't land.
  Point(1, 2, false);  // the player's return fails: the coach's point on the second hit
  EXPECT_EQ(step->step, S::StepFailed);
  engine::Runtime::Step();
  EXPECT_EQ(coachSays(), "Try it again! Aim for the center of the court!");
  // One frame is enough for the text but not for the serve, which comes after the text has had its
  // time.
  EXPECT_EQ(scene.player(1).serves, 1) << "the serve waits for the text";
  engine::Runtime::RunFor(1.3f);
  EXPECT_EQ(scene.player(1).serves, 2);
  Let(1);
  engine::Runtime::RunFor(1.3f);
  EXPECT_EQ(scene.player(1).serves, 3) << "a let is a failure too";
  // The strokes fall to 1, 0 and 1. The third hit shows that the player's return landed and had to
  // be played, which is what passes the step.
  Point(1, 3, false);  // the coach wins on the third hit: the return was good
  EXPECT_EQ(step->step, S::StepSuccess);
  engine::Runtime::Step();
  EXPECT_EQ(coachSays(), "Excellent!");
  EXPECT_EQ(delegate->completes, 0);
  // The praise has its time on screen before the step hands over, hence no completion just before
  // this wait.
  engine::Runtime::RunFor(2.4f);
  EXPECT_EQ(delegate->completes, 1) << "the step ended the chain";
}

TEST_F(TutorialStepsTest, TheBackspinStepNeedsABackwardSwipeAndExplainsAForwardOne) {
  auto step = Run<DefenseShotReturnTutorial>();
  using S = DefenseShotReturnTutorial::TutorialStep;
  EXPECT_EQ(coachSays(), "Next, I'll show you how you can put backspin on the ball");
  // A little longer than one text, so that each such wait moves the coach on by one line.
  engine::Runtime::RunFor(2.3f);
  EXPECT_EQ(coachSays(), "Backspin shots are great for defense");
  engine::Runtime::RunFor(2.3f);
  EXPECT_EQ(step->step, S::ReturnDefensiveShotStep);
  EXPECT_EQ(scene.player(1).serves, 1);
  // The player's ball lands and then reaches the floor, so the point is won. The step still fails,
  // because no backspin swipe was recorded.
  Point(1, 2, true);  // the player wins the point, but with topspin
  EXPECT_EQ(step->step, S::StepFailed);
  engine::Runtime::Step();
  EXPECT_EQ(coachSays(), "That was a topspin shot :)");
  engine::Runtime::RunFor(1.8f);
  EXPECT_EQ(coachSays(), "Swipe down for a backspin shot");
  engine::Runtime::RunFor(2.3f);
  EXPECT_EQ(coachSays(), "Let's try again");
  engine::Runtime::RunFor(1.3f);
  EXPECT_EQ(scene.player(1).serves, 2);
  // Scripted strokes carry no swipe, so the mark that a real one would leave is set by hand.
  step->hitDefensiveShot = true;
  // The mark alone doesn't pass the step: with two hits the return missed the table.
  Point(1, 2, false);  // lost on the second hit: still a failure
  EXPECT_EQ(step->step, S::StepFailed);
  engine::Runtime::RunFor(5.5f);
  EXPECT_EQ(scene.player(1).serves, 3);
  // The mark is not set again here, so the one from the failed try must still hold. Together with
  // a third hit it passes the step.
  Point(1, 3, false);  // more than 2 hits with a backspin swipe made
  EXPECT_EQ(step->step, S::StepSuccess);
}

TEST_F(TutorialStepsTest, TheServeStepCountsALetAsAFailureAndAReturnedServeAsASuccess) {
  auto step = Run<ShowServeTutorial>();
  using S = ShowServeTutorial::TutorialStep;
  EXPECT_EQ(coachSays(), "Next, let's try the serve!");
  engine::Runtime::RunFor(2.3f);
  EXPECT_EQ(step->step, S::ServeStep);
  EXPECT_EQ(scene.player(0).serves, 1) << "the player serves";
  // A let goes from the server's half over the net to the coach's half. The step counts it as a
  // failed try but stays in ServeStep, unlike the return step, which waits in StepFailed.
  Let(0);
  engine::Runtime::Step();
  EXPECT_EQ(step->step, S::ServeStep);
  EXPECT_EQ(coachSays(), "Try to hit my side of the court!");
  EXPECT_EQ(scene.player(0).serves, 2) << "the next serve starts at once";
  // The ball bounces on the server's half and then drops to the floor without reaching the
  // coach's.
  Point(0, 1, false);  // into the floor: a failed serve
  engine::Runtime::Step();
  EXPECT_EQ(scene.player(0).serves, 3);
  // The serve lands on the coach's half and the coach strikes it. That second hit makes the serve
  // a success, whatever becomes of the coach's ball.
  Point(0, 2, false);  // the coach returned the serve and won the point
  EXPECT_EQ(step->step, S::StepSuccess);
  // Hits are still counted after the success: two from the point and these seven make nine.
  for (int i = 0; i < 7; ++i) step->OnPlayerHitBall(scene.player(i % 2));
  EXPECT_EQ(step->hitsInPoint, 9);
}

TEST_F(TutorialStepsTest, TheTimingStepRatesEachShotAndEndsOnlyAfterThePointOnceThePassMarkIsMet) {
  auto step = Run<ShowTimingTutorial>();
  using S = ShowTimingTutorial::TutorialStep;
  // The thresholds of the shot database's bands: Green 2.4, Yellow 1.4.
  EXPECT_FLOAT_EQ(step->minForGreat, 2.4f);
  // Both thresholds are read from the step, so a change of the bands in the shot database shows up
  // here before the ratings below fail.
  EXPECT_FLOAT_EQ(step->minForGood, 1.4f);
  struct Case {
    float quality;
    const char* message;
    const char* text;
    int points;
  };
  // The thresholds are exclusive: 2.5 earns 2 points, but exactly 2.4 earns 1, and exactly 1.4
  // earns none. The message matters only below the bands, where "Too Soon" reads as early and the
  // others, the empty one included, as late. That is why 2.5 with "Too Soon" is still great.
  for (const Case& c : {Case{2.5f, "Too Soon", "Great Timing", 2}, Case{2.4f, "Perfect!", "Good Timing", 1},
                        Case{1.5f, "Good", "Good Timing", 1}, Case{1.4f, "Too Soon", "Early, Swipe Later", 0},
                        Case{0.3f, "Too late", "Late, Swipe Earlier", 0}, Case{0.0f, "", "Late, Swipe Earlier", 0}}) {
    const ShowTimingTutorial::Rating rating = step->Rate(c.quality, c.message);
    EXPECT_EQ(std::string(rating.text), c.text) << c.quality;
    EXPECT_EQ(rating.points, c.points) << c.quality;
  }

  EXPECT_EQ(coachSays(), "Next, let's learn timing!");
  engine::Runtime::RunFor(4.5f);
  EXPECT_EQ(coachSays(), "Try to return a couple of well timed shots!");
  engine::Runtime::RunFor(2.3f);
  EXPECT_EQ(scene.player(1).serves, 1);
  // The serve bounces on both halves and falls to the floor without a stroke by the player, so
  // there is nothing to rate.
  Point(1, 1, true);  // an ace: no shot of the player rated
  engine::Runtime::Step();
  EXPECT_EQ(coachSays(), "Swipe to Shoot the Ball!");
  engine::Runtime::RunFor(1.3f);
  EXPECT_EQ(scene.player(1).serves, 2);
  EXPECT_EQ(step->step, S::TimingLearnStep);
  // The counters are written by hand, since the scripted strokes bring no timing. Six points from
  // three shots is the best possible result for three, yet still short of the pass mark.
  step->allShots = 3;
  step->goodShots = 6;
  Point(1, 2, false);
  engine::Runtime::Step();
  EXPECT_EQ(coachSays(), "Doing good, return some more good shots!");
  engine::Runtime::RunFor(1.3f);
  // Four great shots at 2 points each make 8, which meets the pass mark.
  step->goodShots = 8;  // four great shots
  // The total is looked at when a point ends, so time passing in the middle of a rally must not
  // finish the step.
  engine::Runtime::RunFor(3.0f);
  EXPECT_EQ(delegate->completes, 0) << "the point in play ends first";
  Point(1, 4, false);
  engine::Runtime::Step();
  EXPECT_EQ(coachSays(), "Doing Great!");
  engine::Runtime::RunFor(2.4f);
  EXPECT_EQ(delegate->completes, 1);
  // The third serve began the point that passed; no further one may follow it.
  EXPECT_EQ(scene.player(1).serves, 3);
}

TEST_F(TutorialStepsTest, TwentyRatedShotsOfAnyQualityPassTheTimingStep) {
  auto step = Run<ShowTimingTutorial>();
  // The same texts as in the test above, 4.5 s and 2.3 s, bring the step to its first serve.
  engine::Runtime::RunFor(6.8f);
  // The good shots stay at zero, so the number of shots is the sole reason to pass. The check
  // still waits for the point to end.
  step->allShots = 20;
  Point(1, 2, false);
  engine::Runtime::RunFor(2.5f);
  EXPECT_EQ(delegate->completes, 1);
}

TEST_F(TutorialStepsTest, TheSummaryShowsItsRemindersAndConfirmingItEndsTheLesson) {
  // Created before Run, because the dialog is already open when Run returns.
  engine::GameObject::Create("Navigation")->AddComponent<NavigationManager>();
  Run<SummaryTutorial>();
  const engine::Ref<UIDialog> dialog = UIDialog::instance();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->dialogSceneObject->activeSelf());
  EXPECT_EQ(dialog->headerLabel->text(), "Remember:");
  EXPECT_EQ(dialog->textLabel->text(),
            "- Player moves automatically.\n- Swipe up for topspin, down for backspin\n- Timing is important, not "
            "speed of swipe");
  EXPECT_EQ(dialog->okLabel->text(), "Ok");
  // The dialog has a single button, so the yes button of the two-button form must be hidden.
  EXPECT_FALSE(dialog->yesObject->activeSelf());
  engine::Runtime::RunFor(5.0f);
  EXPECT_EQ(delegate->completes, 0) << "without the autopilot the dialog waits for the player";
  dialog->OnOk();
  // No frame runs in between: confirming closes the dialog and ends the chain within the call.
  EXPECT_EQ(delegate->completes, 1);
  EXPECT_FALSE(dialog->dialogSceneObject->activeSelf());
  EXPECT_FALSE(tutorial->activeTutorial);
}

TEST_F(TutorialStepsTest, TheAimingStepMovesOnAtEachAreaHitAndKnowsWhenTheBackspinLessonIsDue) {
  // Put together by hand instead of with Run, because the areas must be set before the match
  // starts the step.
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("Step", tutorial->transform());
  go->SetActive(false);
  engine::Ref<DefenseAndAttackShotsAimTutorial> step = go->AddComponent<DefenseAndAttackShotsAimTutorial>();
  TabletopHighlight::HighlightDefinition deep;  // metres: x -0.5..0.5, z 0.2..1.2
  deep.positionOnTable = {0.0f, 0.7f};
  deep.width = 1.0f;
  deep.height = 1.0f;
  // The copy keeps x and the width. In depth it spans 0.4 - 0.25 = 0.15 to 0.4 + 0.25 = 0.65.
  TabletopHighlight::HighlightDefinition shortArea = deep;  // far edge 0.4 + 0.25 < 0.8
  shortArea.positionOnTable = {0.0f, 0.4f};
  shortArea.height = 0.5f;
  step->markerSetups = {deep, shortArea};
  tutorial->tutorials.push_back(step);
  scene.starter->StartMatch(MatchType::Tutorial, tutorial);
  engine::Runtime::RunFor(4.6f);
  EXPECT_EQ(coachSays(), "Next, Try to hit the yellow markers!");
  engine::Runtime::RunFor(2.3f);
  using S = DefenseAndAttackShotsAimTutorial::TutorialStep;
  EXPECT_EQ(step->step, S::AccuracyLearnStep);
  EXPECT_EQ(scene.player(1).serves, 1);
  EXPECT_TRUE(scene.ui->tabletopHighlight->highlight->gameObject()->activeSelf());

  // The coach's serve, then the player's return bouncing inside the deep area.
  scene.Stroke(1, true);
  scene.ball().Report(T::Table, kHalf1);
  scene.ball().Report(T::Table, kHalf0);
  scene.Stroke(0, false);
  // 0.6 lies within the deep area's 0.2 to 1.2, so the step moves on to the second area.
  scene.ball().Report(T::Table, 0.6f);
  EXPECT_EQ(step->markerSetupIndex, 1);
  EXPECT_EQ(step->missedTargets, 0);
  // The coach's serve and the player's return both count.
  EXPECT_EQ(step->numShotsReturned, 2);
  // Two misses of the short area: the lesson is due, and a point then fails the step.
  EXPECT_FALSE(step->ShouldShowBackSpinTutorial());
  // Set directly instead of playing two misses. The lesson is due when the misses come together
  // with a short area as the current target.
  step->missedTargets = 2;
  EXPECT_TRUE(step->ShouldShowBackSpinTutorial());
  step->markerSetupIndex = 0;
  EXPECT_FALSE(step->ShouldShowBackSpinTutorial()) << "a deep area never starts the lesson";
  step->markerSetupIndex = 1;
  // Clears the misses again, or the lesson would be due during the strokes that follow.
  step->missedTargets = 0;
  // The coach returns; the player's next return lands short, on its second contact inside.
  scene.Stroke(1, false);
  scene.ball().Report(T::Table, kHalf0);
  scene.Stroke(0, false);
  // 0.9 is past the short area's far edge at 0.65, so the index stays where it is.
  scene.ball().Report(T::Table, 0.9f);  // outside the short area
  EXPECT_EQ(step->markerSetupIndex, 1);
  // 0.3 lies within 0.15 to 0.65. The step hears of the contact before the referee ends the point
  // for the double bounce, so the area still counts.
  scene.ball().Report(T::Table, 0.3f);  // the second bounce counts too (and ends the point)
  // One past the last of the two areas: no target is left.
  EXPECT_EQ(step->markerSetupIndex, 2);
  EXPECT_EQ(step->step, S::StepFailed) << "the point that ended";
}

// The swipe prompt in the game's own match scene: time stops at the player's ideal moment, the
// swipe is taken after half a second of real time, and time runs again after the swipe.
class TutorialPromptTest : public engine::testing::EngineTest {
 protected:
  // The test puts the recorder into the seam itself, but it is removed here so that this also
  // happens when an assertion ends the test early.
  void TearDown() override {
    Seam<MatchEndServices>::Emplace();
    EngineTest::TearDown();
  }
};

TEST_F(TutorialPromptTest, TheReturnPromptStopsTimeAndTakesTheSwipeAfterHalfASecondOfRealTime) {
  // A fixed seed makes the rally up to the prompt the same in each run.
  engine::Random::InitState(5);
  // Clears the option, so that the swipe further down is the test's own.
  engine::CommandLine::Set("autopilot", std::nullopt);
  Seam<MatchEndServices>::Emplace<RecordingEndServices>(std::make_shared<RecordingEndServices::Log>());
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.matchType = MatchType::Tutorial;
  MatchSceneContent content = MatchSceneContent::Build();
  // The match is looked up after one frame, once the built scene has had the chance to start it.
  engine::Runtime::Step();
  ASSERT_TRUE(content.match());
  const engine::Ref<TutorialGameType> tutorial = content.match()->gameType.As<TutorialGameType>();
  ASSERT_TRUE(tutorial);
  const engine::Ref<TableTennisHumanPlayer> human = content.match()->GetPlayer(0).As<TableTennisHumanPlayer>();
  ASSERT_TRUE(human);
  // The scale that must come back after the prompt, taken from the starter so that the test holds
  // for whatever scale the match uses.
  const float normal = 0.9f * content.starter->timeScale;
  // At most 1200 frames; the assertion after the loop tells a prompt from a loop that ran out.
  // Comparing with exactly zero works because a stopped clock is set to zero, not computed.
  for (int i = 0; i < 60 * 20 && engine::Time::timeScale() != 0.0f; ++i) engine::Runtime::Step();
  ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "the prompt stops time";
  EXPECT_TRUE(tutorial->activeTutorial.As<ReturnBallTutorial>());
  EXPECT_TRUE(content.ui->instructionsBubble->gameObject()->activeSelf());
  EXPECT_EQ(content.ui->instructionsBubble->titleLabel->text(), "Topspin Shot");
  EXPECT_TRUE(content.ui->swipePointer->gameObject()->activeSelf());
  // Time stops with hitting still locked, so a swipe already under way isn't taken as the answer
  // to the prompt.
  EXPECT_FALSE(human->canHitNow);
  // The time scale is zero, so this wait counts real time. 0.4 s and then 0.2 s more fall on
  // either side of the half second; a wait in scaled time would not end.
  engine::Runtime::RunFor(0.4f);
  EXPECT_FALSE(human->canHitNow) << "the swipe is not taken before half a second";
  EXPECT_FALSE(human->onSwipeToHit);
  engine::Runtime::RunFor(0.2f);
  EXPECT_TRUE(human->canHitNow);
  ASSERT_TRUE(human->onSwipeToHit);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  // An untouched tracker will do: the call itself releases the prompt, whatever the gesture holds.
  GestureTracker swipe;
  human->onSwipeToHit(swipe);
  engine::Runtime::Step();
  EXPECT_NEAR(engine::Time::timeScale(), normal, 1e-5f);
  EXPECT_FALSE(content.ui->swipePointer->gameObject()->activeSelf());
  EXPECT_FALSE(content.ui->instructionsBubble->gameObject()->activeSelf());
  // The prompt must take its handler off again, or a later swipe in normal play would run it once
  // more.
  EXPECT_FALSE(human->onSwipeToHit);
}

}  // namespace
