/*
 * Drives the tutorial's game type on a scripted match, with recording steps in place of the real
 * lessons. The fixture builds the scene with recorders for the end services and the events
 * delegate. A test fills the chain, starts the match and lets the greeting pass before it touches
 * the running step. Strokes and ball contacts are then fed in by hand. They pass through the game
 * type's referee into the step's log, whose entries and order are what the tests compare.
 */
#include "matchscene/rules/TutorialGameType.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/rules/Tutorial.h"
#include "matchscene/testing/MatchTestKit.h"
#include "platform/Analytics.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/tutorial/MessageBubble.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/UIDialog.h"
#include "ui/Label.h"

namespace {

using namespace match_testing;

// A step that records what the game type tells it.
class RecordingStep : public Tutorial {
 public:
  // One entry per notification in order of arrival, ending in a team tag or a contact's number
  // where there is one, as in "Point 1". Tests compare the whole list, its size or its last entry.
  std::vector<std::string> calls;
  engine::Routine DoRunTutorial() override {
    // The routine ends at once and doesn't advance the chain, so the step stays the running one
    // until a test calls AdvanceTutorial.
    calls.push_back("Run");
    co_return;
  }
  void Init(engine::Ref<TutorialGameType> newGameType) override {
    Tutorial::Init(newGameType);
    calls.push_back("Init");
  }
  void OnPlayerHitBall(TableTennisPlayerBase& player) override { calls.push_back(Tagged("Hit", player)); }
  void AwardPointTo(TableTennisPlayerBase& player, bool /*isTimeOut*/) override {
    // The time-out flag is dropped, so a logged point doesn't tell whether a time-out or a contact
    // decided it.
    calls.push_back(Tagged("Point", player));
  }
  void ShouldRepeatServe(TableTennisPlayerBase& player) override { calls.push_back(Tagged("Let", player)); }
  void OnBallHitObject(const engine::Vector3& /*pos*/, const engine::Vector3& /*vel*/, HitObjectTag tag) override {
    // The tag is logged as its number: a table contact reads "Contact 0" and a net contact
    // "Contact 2".
    calls.push_back("Contact " + std::to_string(static_cast<int>(tag)));
  }
  // An empty log gives an empty string, because back() on an empty vector is undefined. A
  // comparison then fails with a readable message.
  std::string last() const { return calls.empty() ? std::string() : calls.back(); }

 private:
  static std::string Tagged(const char* what, const TableTennisPlayerBase& player) {
    return std::string(what) + " " + std::to_string(player.teamTag);
  }
};

class TutorialGameTypeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The recorder shares endLog with the fixture, so a return to the menu shows up as a count in
    // mainLoads.
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(endLog);
    // This must be a reference: the match type and the delegate have to land in the shared
    // parameters before the scene is built from them.
    MatchParameters::MatchParams& params = FreshMatchParams();
    params.matchType = MatchType::Tutorial;
    params.eventsDelegate = delegate;
    scene = BuildMatchScene(true);
    tutorial = AddGameType<TutorialGameType>(scene, MatchType::Tutorial);
  }
  void TearDown() override {
    // The seam is static and outlives the fixture, so the recorder is replaced here or the next
    // test would inherit it.
    Seam<MatchEndServices>::Emplace();
    EngineTest::TearDown();
  }

  engine::Ref<RecordingStep> AddStep(const char* name) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name, tutorial->transform());
    // The object is inactive before the component joins it, so the step stays dormant until the
    // game type activates it. The tests therefore read activeSelf as the sign of a running step.
    go->SetActive(false);
    engine::Ref<RecordingStep> step = go->AddComponent<RecordingStep>();
    // The order of the AddStep calls is the running order of the chain.
    tutorial->tutorials.push_back(step);
    return step;
  }
  // Steps have to be added before this call, since a match started with an empty chain ends at
  // once.
  void Start() { scene.starter->StartMatch(MatchType::Tutorial, tutorial); }
  // The greeting's two texts take 2.2 s of real time each.
  void PassGreeting() { engine::Runtime::RunFor(5.0f); }

  std::shared_ptr<RecordingEndServices::Log> endLog = std::make_shared<RecordingEndServices::Log>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  MatchScene scene;
  engine::Ref<TutorialGameType> tutorial;
};

TEST_F(TutorialGameTypeTest, TheCoachGreetsThePlayerThenTheFirstStepRunsAtNineTenthsOfTheMatchTime) {
  engine::Ref<RecordingStep> first = AddStep("First");
  engine::Ref<RecordingStep> second = AddStep("Second");
  scene.starter->timeScale = 0.8f;
  Start();
  EXPECT_EQ(delegate->starts, 1);
  EXPECT_TRUE(tutorial->canPause);
  EXPECT_TRUE(tutorial->isMatchReady);
  ASSERT_EQ(scene.match()->players.size(), 2u);
  EXPECT_EQ(scene.player(0).tableSide, -1);
  EXPECT_EQ(scene.player(1).tableSide, 1);
  EXPECT_FALSE(scene.player(0).canAlwaysHit);
  EXPECT_FALSE(scene.player(1).canAlwaysHit);
  // The greeting is a routine, so its bubble is checked after one frame has run.
  engine::Runtime::Step();
  ASSERT_TRUE(scene.ui->msgBubble->gameObject()->activeSelf());
  EXPECT_NE(scene.ui->msgBubble->label2->text().find("! Welcome to the Club!"), std::string::npos);
  EXPECT_FALSE(tutorial->activeTutorial) << "no step during the greeting";
  EXPECT_EQ(scene.player(0).serves + scene.player(1).serves, 0);
  // The match's own scale still holds during the greeting; the factor of 0.9 comes with the first
  // step.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.8f);

  // 2.5 s lies past the first text (2.2 s) but before the end of the second (4.4 s), so the second
  // is showing and no step has begun.
  engine::Runtime::RunFor(2.5f);
  EXPECT_EQ(scene.ui->msgBubble->label2->text(), "I'll show you how to play this game in a short tutorial");
  EXPECT_FALSE(first->gameObject()->activeSelf());
  PassGreeting();
  EXPECT_EQ(tutorial->activeTutorial, engine::Ref<Tutorial>(first));
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(first->calls, (std::vector<std::string>{"Init", "Run"}));
  EXPECT_FALSE(second->gameObject()->activeSelf());
  // 0.9 times the match's 0.8 gives 0.72.
  EXPECT_NEAR(engine::Time::timeScale(), 0.72f, 1e-5f);
}

TEST_F(TutorialGameTypeTest, TheGreetingShowsAMarkupNameAsTyped) {
  // The brackets form a colour tag in label markup. If the name went in unescaped, the tag would
  // vanish from the processed text and colour what follows.
  ZbPlayerSettings::instance().Model().name = "[FF0000]Mia";
  AddStep("First");
  Start();
  engine::Runtime::Step();
  ASSERT_TRUE(scene.ui->msgBubble->gameObject()->activeSelf());
  EXPECT_NE(scene.ui->msgBubble->label2->processedText().find("Hi [FF0000]Mia! Welcome"), std::string::npos)
      << scene.ui->msgBubble->label2->text();
  // A single run means that no part of the text changed its style.
  EXPECT_EQ(scene.ui->msgBubble->label2->runs().size(), 1u);
}

TEST_F(TutorialGameTypeTest, TheChainRunsInOrderAndItsEndIsReportedOnce) {
  engine::Ref<RecordingStep> first = AddStep("First");
  engine::Ref<RecordingStep> second = AddStep("Second");
  Start();
  PassGreeting();
  // An empty reference asks for the start of the chain.
  EXPECT_EQ(tutorial->GetNextTutorial({}), engine::Ref<Tutorial>(first));
  EXPECT_EQ(tutorial->GetNextTutorial(first), engine::Ref<Tutorial>(second));
  EXPECT_FALSE(tutorial->GetNextTutorial(second));
  // This step sits on the game type's own object and was not pushed into the chain, so the search
  // can't find it.
  EXPECT_FALSE(tutorial->GetNextTutorial(engine::Ref<Tutorial>(tutorial->gameObject()->AddComponent<RecordingStep>())))
      << "a step not in the chain has no next";

  tutorial->AdvanceTutorial();
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_TRUE(second->gameObject()->activeSelf());
  EXPECT_EQ(second->calls, (std::vector<std::string>{"Init", "Run"}));
  EXPECT_EQ(delegate->completes, 0);
  // Two serves in the second step and none in the first give the endings ":2" and ":0" in the
  // events below.
  tutorial->StartServe(scene.player(1));
  tutorial->StartServe(scene.player(1));
  tutorial->AdvanceTutorial();
  EXPECT_FALSE(tutorial->activeTutorial);
  EXPECT_EQ(delegate->completes, 1);
  // The analytics heard the start, each step with its serves and the end.
  EXPECT_EQ(Analytics::instance()->composedEvents(),
            (std::vector<std::string>{"Tutorial1:Start", "Tutorial1:StepFirst:0", "Tutorial1:StepSecond:2",
                                      "Tutorial1:Complete"}));

  // Done: nothing reaches a step any more, nobody serves, nothing leaves the scene.
  const size_t calls = second->calls.size();
  // With no running step, a serve, a stroke and a contact must all pass without effect. The log's
  // size was taken beforehand to prove it.
  tutorial->StartServe(scene.player(1));
  scene.Stroke(1, true);
  scene.ball().Report(HitObjectTag::Table, kHalf0);
  engine::Runtime::RunFor(3.0f);
  EXPECT_EQ(second->calls.size(), calls);
  EXPECT_EQ(endLog->mainLoads, 0);
  EXPECT_EQ(delegate->completes, 1);
}

// The mend: an empty chain ends the tutorial at once and goes back to the menu.
TEST_F(TutorialGameTypeTest, WithoutStepsTheTutorialEndsAtOnceWithAnErrorAndReturnsToTheMenu) {
  // The capture has to exist before Start, because the error is logged during that call.
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "The tutorial has no steps: back to the menu"));
  EXPECT_EQ(endLog->mainLoads, 1);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // Longer than both greeting texts together, so a greeting that started late would show too.
  engine::Runtime::RunFor(5.0f);
  EXPECT_FALSE(tutorial->activeTutorial);
  EXPECT_FALSE(scene.ui->msgBubble->gameObject()->activeSelf()) << "no greeting";
}

TEST_F(TutorialGameTypeTest, SkipInThePauseDialogLeavesForTheMenuAtTimeScaleOneAndResumeChangesNothing) {
  AddStep("First");
  Start();
  PassGreeting();
  // A stopped clock makes it visible if opening the dialog or resuming touches the time scale.
  engine::Time::SetTimeScale(0.0f);  // a swipe prompt
  tutorial->OnPause();
  const engine::Ref<UIDialog> dialog = UIDialog::instance();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->headerLabel->text(), "Pause");
  EXPECT_EQ(dialog->textLabel->text(), "Skip Tutorial?");
  EXPECT_EQ(dialog->yesLabel->text(), "Resume");
  EXPECT_EQ(dialog->noLabel->text(), "Skip");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
  // Resume sits on the yes button and Skip on the no button, so OnOk goes on with the tutorial and
  // OnCancel leaves it.
  dialog->OnOk();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "Resume keeps the prompt's stopped time";
  EXPECT_EQ(endLog->mainLoads, 0);

  tutorial->OnPause();
  dialog->OnCancel();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(endLog->mainLoads, 1);
  EXPECT_EQ(Analytics::instance()->composedEvents(), (std::vector<std::string>{"Tutorial1:Start", "Tutorial1:Skip"}));
}

// One point of play: the strokes (team tag, serve) and contacts (tag, z), and what the step hears.
struct RefereeCase {
  const char* name;
  std::vector<std::pair<int, bool>> strokes;  // applied in order, each followed by its contacts
  // Entry i holds the contacts that follow stroke i, so this list must be as long as strokes; the
  // loop uses one index for both.
  std::vector<std::vector<std::pair<HitObjectTag, float>>> contacts;
  // A "Contact" entry here means that the referee decided nothing and the rally goes on.
  std::string expected;  // the step's last call
  bool ballInGame;
};

TEST_F(TutorialGameTypeTest, TheRefereeFindsWhoWouldWinThePoint) {
  using T = HitObjectTag;
  // Player 0 owns kHalf0 and player 1 kHalf1. A serve must bounce on the server's half and then on
  // the other; a later stroke must bounce on the other half first. In the fourth case 1 serves
  // correctly and 0 then hits the ball onto kHalf0, so the point goes to 1.
  const std::vector<RefereeCase> cases = {
      {"a net serve that bounces on both halves is a let",
       {{0, true}},
       {{{T::Table, kHalf0}, {T::Net, 0.0f}, {T::Table, kHalf1}}},
       "Let 0",
       false},
      {"a serve first bouncing on the receiver's half", {{0, true}}, {{{T::Table, kHalf1}}}, "Point 1", false},
      {"a serve bouncing twice on the receiver's half",
       {{0, true}},
       {{{T::Table, kHalf0}, {T::Table, kHalf1}, {T::Table, kHalf1}}},
       "Point 0",
       false},
      {"a return onto the hitter's own half",
       {{1, true}, {0, false}},
       {{{T::Table, kHalf1}, {T::Table, kHalf0}}, {{T::Table, kHalf0}}},
       "Point 1",
       false},
      {"a correct bounce, then the floor",
       {{1, true}, {0, false}},
       {{{T::Table, kHalf1}, {T::Table, kHalf0}}, {{T::Table, kHalf1}, {T::Floor, 2.0f}}},
       "Point 0",
       false},
      {"the floor before a correct bounce",
       {{1, true}, {0, false}},
       {{{T::Table, kHalf1}, {T::Table, kHalf0}}, {{T::Floor, 2.0f}}},
       "Point 1",
       false},
      {"a net touch in a rally",
       {{1, true}, {0, false}},
       {{{T::Table, kHalf1}, {T::Table, kHalf0}}, {{T::Net, 0.0f}}},
       "Contact 2",
       true},
      {"a served ball that reaches the floor after its two bounces",
       {{0, true}},
       {{{T::Table, kHalf0}, {T::Table, kHalf1}, {T::Floor, 2.0f}}},
       "Point 0",
       false},
  };
  engine::Ref<RecordingStep> step = AddStep("Step");
  Start();
  PassGreeting();
  for (const RefereeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The net touch leaves the ball in the game, so it is taken out before the next case serves.
    scene.ball().inGame = false;
    tutorial->StartServe(scene.player(c.strokes.front().first));
    EXPECT_EQ(tutorial->numShotsInPoint, 0);
    for (size_t i = 0; i < c.strokes.size(); ++i) {
      scene.Stroke(c.strokes[i].first, c.strokes[i].second);
      for (const auto& [tag, z] : c.contacts[i]) scene.ball().Report(tag, z);
    }
    EXPECT_EQ(step->last(), c.expected);
    EXPECT_EQ(scene.ball().inGame, c.ballInGame);
    // The serve counts as a shot, so a serve and one return make 2.
    EXPECT_EQ(tutorial->numShotsInPoint, static_cast<int>(c.strokes.size()));
  }
}

TEST_F(TutorialGameTypeTest, TheStepSeesEachContactFirstAndNothingOnceTheBallIsOutOfTheGame) {
  engine::Ref<RecordingStep> step = AddStep("Step");
  Start();
  PassGreeting();
  tutorial->StartServe(scene.player(0));
  // With the serve mark cleared and the ball not yet in the game, the next stroke belongs to no
  // point.
  scene.ball().serve = false;
  scene.Stroke(0, false);
  // The two entries are "Init" and "Run" from the start of the step.
  EXPECT_TRUE(step->calls.size() == 2u) << "a hit with the ball neither in the game nor served is not counted";
  EXPECT_EQ(tutorial->numShotsInPoint, 0);

  scene.Stroke(0, true);
  EXPECT_EQ(step->last(), "Hit 0");
  EXPECT_TRUE(tutorial->currentShot.isServeShot);
  scene.ball().Report(HitObjectTag::Table, kHalf1);
  // The step hears of the bounce before the verdict it leads to. The serve's first bounce is on
  // the receiver's half, which gives the point to 1.
  EXPECT_EQ(step->calls[step->calls.size() - 2], "Contact 0") << "the contact before the point";
  EXPECT_EQ(step->last(), "Point 1");
  const size_t calls = step->calls.size();
  scene.ball().Report(HitObjectTag::Floor, 2.0f);
  // The point took the ball out of the game, so the floor contact after it adds no entry.
  EXPECT_EQ(step->calls.size(), calls);
}

}  // namespace
