/*
 * Drives the story screen the way a player does: it opens an achievement's conversation, steps the
 * runtime in fixed frames, taps, chooses and skips, then checks the panel, the navigation stack,
 * the blackboard and the last analytics event. The fixture builds fresh screens over a Menu entry
 * for each test. The timing tests use the small tree written here, while the name and flag tests
 * and the last test play authored conversations. Closings are counted in completed, which
 * onComplete raises.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/dialogue/DialogueTree.h"
#include "platform/Analytics.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/achievements/AchivementsLayer.h"
#include "progression/achievements/ZbStoryAchivementBase.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/AchievementRecords.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/ChoiceUI.h"
#include "social/profile/PlayerSettingsLayer.h"
#include "social/profile/StoryActor.h"
#include "social/profile/StoryDialogController.h"
#include "ui/Label.h"
#include "ui/UIInput.h"

namespace {

using engine::GameObject;
using engine::Ref;

constexpr float kFrame = 1.0f / 60.0f;

// Eight characters with one comma, ending in a full stop, twice by the same actor; then three
// options and the end.
constexpr const char* kTree = R"({
  "actors": [{"name": "Coach Mara"}, {"name": "Stranger"}],
  "nodes": [
    {"id": "a", "type": "line", "actor": "Coach Mara", "text": "Hi, you.", "next": "b"},
    {"id": "b", "type": "line", "actor": "Coach Mara", "text": "Hi, you.", "next": "c"},
    {"id": "c", "type": "choice", "text": "Which?",
     "options": [{"text": "One", "next": "one"}, {"text": "Two", "next": "two"}, {"text": "Three"}]},
    {"id": "one", "type": "line", "actor": "Stranger", "text": "One."},
    {"id": "two", "type": "line", "actor": "Stranger", "text": "Two."}
  ]})";

class StoryDialogTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // The manager comes first because the story opens itself through
    // NavigationManager::instance(), and Menu gives the stack a screen to return to when the story
    // pops.
    navigation = GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    navigation->Push(GameObject::Create("Menu"), true);
    root = GameObject::Create("Root");
    settings = PlayerSettingsLayer::Build(root, "Settings");
    banner = AchivementDialogUI::Build(root, "AchievementDialog");
    story = StoryDialogController::Build(root, "Story", settings, banner);
    story->SetOnComplete([this] { ++completed; });
    achievement.model = &record;
    achievement.name = "First steps";
  }

  // Plays the test tree as achievement 7's story.
  void OpenTestTree(bool report = false) {
    auto tree = engine::dialogue::DialogueTree::Read(kTree);
    ASSERT_TRUE(tree);
    story->conversations->stories.push_back(
        {7, std::make_shared<const engine::dialogue::DialogueTree>(std::move(*tree))});
    achievement.index = 7;
    story->ShowWithAchivement(achievement, report, true);
  }
  void Run(float seconds) {
    // Half a frame is taken off so that rounding in t can't add a step: Run(0.5f) makes 30 steps,
    // as a 31st would need 0.5 to be under about 0.492.
    for (float t = 0; t < seconds - kFrame / 2; t += kFrame) engine::Runtime::Step(kFrame);
  }
  // Null when the current actor isn't a speech panel, for example during the name and flag line.
  Ref<StoryActor> Speaking() const { return Ref<StoryActor>(dynamic_cast<StoryActor*>(story->storyActor.get())); }
  std::string Top() const { return navigation->history.back().sceneObject->name(); }
  std::string LastEvent() const {
    const auto& events = Analytics::instance()->composedEvents();
    return events.empty() ? "" : events.back();
  }

  Ref<NavigationManager> navigation;
  Ref<GameObject> root;
  Ref<PlayerSettingsLayer> settings;
  Ref<AchivementDialogUI> banner;
  Ref<StoryDialogController> story;
  AchivementDAO record;
  GenericAchivement achievement;
  int completed = 0;
};

TEST_F(StoryDialogTest, ALineTypesInOneAndAHalfSecondsAndTapsCompleteThenContinue) {
  OpenTestTree();
  ASSERT_EQ(Top(), "Story");
  EXPECT_EQ(story->title->text(), "First steps");
  Ref<StoryActor> panel = Speaking();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->gameObject()->name(), "LeftActor");
  EXPECT_EQ(panel->name->text(), "Coach Mara");
  // A new actor appears first (0.25 s), taps are ignored meanwhile.
  EXPECT_FALSE(panel->actorShown);
  panel->OnClick();
  // 0.25 s of appearing and 1.5 s of line, less three frames. The last letter is typed at about
  // 0.95 s, so the text is whole while the stop and edge pauses still run.
  Run(0.25f + 1.5f - 3 * kFrame);
  EXPECT_FALSE(panel->speechDone);
  EXPECT_EQ(panel->text->text(), "Hi, you.");
  Run(4 * kFrame);
  EXPECT_TRUE(panel->speechDone);
  EXPECT_TRUE(panel->continueWidget->activeSelf());

  // The same actor again: no appearing, taps accepted at once, 1.5 s to the continue mark.
  story->OnClick();
  EXPECT_EQ(Speaking(), panel);
  EXPECT_TRUE(panel->actorShown);
  EXPECT_FALSE(panel->continueWidget->activeSelf());
  // The line's parts in order of the sum: edge pause, eight letters, comma, full stop, edge pause,
  // together 1.5 s.
  Run(0.25f + 8 * 0.05f + 0.1f + 0.5f + 0.25f - 3 * kFrame);
  EXPECT_FALSE(panel->speechDone);
  Run(4 * kFrame);
  EXPECT_TRUE(panel->speechDone);
  EXPECT_EQ(story->lookedAtParts, 2);
}

TEST_F(StoryDialogTest, ATapWhileTypingShowsTheWholeLineAndTheSecondGoesOn) {
  OpenTestTree();
  // The first letter comes at 0.50 s, the second at 0.55 s and the comma at 0.60 s, so 0.57 s
  // falls just after "Hi".
  Run(0.25f + 0.25f + 0.07f);  // appeared, two letters typed
  Ref<StoryActor> panel = Speaking();
  EXPECT_EQ(panel->text->text(), "Hi");
  story->OnClick();
  EXPECT_EQ(panel->text->text(), "Hi, you.");
  EXPECT_TRUE(panel->speechDone);
  EXPECT_TRUE(panel->continueWidget->activeSelf());
  // The line is done now, so this tap continues: the count goes to 2 and the same panel starts
  // typing again.
  story->OnClick();
  EXPECT_EQ(story->lookedAtParts, 2);
  EXPECT_FALSE(panel->speechDone);
}

TEST_F(StoryDialogTest, ThreeOptionsSitOneButtonHighAndAChoiceByIndexTakesItsBranch) {
  OpenTestTree();
  story->OnClick();  // ignored: the panel is appearing
  // 2 s covers the 1.75 s of a first line with its appearing; the second line, by the same actor,
  // needs only 1.5 s.
  Run(2.0f);
  story->OnClick();
  Run(2.0f);
  story->OnClick();
  const Ref<ChoiceUI> box = story->choiceUI;
  ASSERT_TRUE(box->gameObject()->activeSelf());
  ASSERT_EQ(box->buttons.size(), 3u);
  EXPECT_FLOAT_EQ(box->dialogTable->position().y, box->buttonHeight);
  EXPECT_GT(box->buttonHeight, 0.0f);
  EXPECT_EQ(box->buttons[1]->text->text(), "Two");
  EXPECT_FLOAT_EQ(box->buttons[2]->transform()->position().y,
                  box->buttons[0]->transform()->position().y - 2 * box->buttonHeight);
  box->buttons[1]->OnClick();
  EXPECT_FALSE(box->gameObject()->activeSelf());
  box->buttons[0]->OnClick();  // the box is answered: nothing more
  Ref<StoryActor> panel = Speaking();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->speech->speech.statement.text, "Two.");
  // The stranger has no setup: the first definition's panel shows it.
  EXPECT_EQ(panel->gameObject()->name(), "LeftActor");
  Run(2.0f);
  // Node "two" has no next, so this tap ends the conversation; no banner was asked for, and the
  // screen closes at once.
  story->OnClick();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Top(), "Menu");
  EXPECT_EQ(LastEvent(), "Story2:Show:7:watched");
}

TEST_F(StoryDialogTest, SkippingClosesOnceAndReportsTheWatchedParts) {
  OpenTestTree();
  Run(2.0f);
  // Goes on to the second line, which makes the 2 at the end of the event below.
  story->OnClick();
  story->OnSkip();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Top(), "Menu");
  EXPECT_EQ(LastEvent(), "Story2:Show:7:skipped:2");
  EXPECT_FALSE(story->player.isRunning());
  // A stopped run's finished event reaches nothing: a stop again, a step on, nothing doubles.
  story->player.Stop();
  Run(0.5f);
  EXPECT_EQ(completed, 1);

  // Shown again, the achievement is no longer a first view: nothing is reported, the banner
  // shows at the end, and its button closes the screen.
  const size_t reports = Analytics::instance()->composedEvents().size();
  story->ShowWithAchivement(achievement, true, true);
  story->OnSkip();
  EXPECT_EQ(Analytics::instance()->composedEvents().size(), reports);
  // The banner holds back the close, so onComplete hasn't run a second time yet.
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(banner->gameObject()->activeSelf());
  banner->OnButtonClick();
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(Top(), "Menu");
}

TEST_F(StoryDialogTest, TheNameAndFlagLineWaitsForTheSettingsScreenAndTheBoardHoldsTheNewName) {
  achievement.index = 0;  // the authored CareerStart
  story->ShowWithAchivement(achievement, false, true);
  ASSERT_TRUE(story->dialogue);
  EXPECT_EQ(*story->blackboard()->GetValue("PlayerName"), "You");
  // Two authored lines, each given 6 s to type out; the tap after the second brings the third,
  // which is the name and flag line.
  Run(6.0f);
  story->OnClick();
  Run(6.0f);
  story->OnClick();
  ASSERT_EQ(Top(), "Settings");
  // Pushed as a modal, the settings screen leaves the story active, so OnDisable doesn't run and
  // the conversation can go on.
  EXPECT_TRUE(story->gameObject()->activeInHierarchy());
  EXPECT_EQ(settings->title->text(), "Your name and flag");
  EXPECT_EQ(story->lookedAtParts, 3);
  settings->input->SetValue("Bo");
  settings->OnDone();
  EXPECT_EQ(Top(), "Story");
  EXPECT_EQ(*story->blackboard()->GetValue("PlayerName"), "Bo");
  Ref<StoryActor> panel = Speaking();
  ASSERT_TRUE(panel);
  // The name reached the board before the line was continued, so this text already has it.
  EXPECT_EQ(panel->speech->speech.statement.text, "Good to meet you, Bo.");
  EXPECT_EQ(story->lookedAtParts, 4);
}

TEST_F(StoryDialogTest, AfterTheNameAndFlagLineALaterDoneIsTheSettingsScreensOwn) {
  ASSERT_EQ(settings->title->text(), "Settings");
  achievement.index = 0;
  story->ShowWithAchivement(achievement, false, true);
  Run(6.0f);
  story->OnClick();
  Run(6.0f);
  story->OnClick();
  ASSERT_EQ(Top(), "Settings");
  settings->input->SetValue("Bo");
  settings->OnDone();
  // The story's handler removed itself when it ran, and the screen's own title came back.
  EXPECT_FALSE(settings->onDone);
  EXPECT_EQ(settings->title->text(), "Settings");
  Ref<StoryActor> panel = Speaking();
  ASSERT_TRUE(panel);
  const int parts = story->lookedAtParts;

  // The settings screen opened again later: its Done stores the name and leaves the story alone.
  navigation->PushModal(settings->gameObject());
  settings->input->SetValue("Cy");
  settings->OnDone();
  EXPECT_EQ(ZbPlayerSettings::instance().GetName(), "Cy");
  // The board keeps Bo: the story writes the name in its own Done handler and when it is enabled,
  // and neither happens here.
  EXPECT_EQ(*story->blackboard()->GetValue("PlayerName"), "Bo");
  EXPECT_EQ(story->lookedAtParts, parts);
  EXPECT_EQ(panel->speech->speech.statement.text, "Good to meet you, Bo.");
  EXPECT_EQ(Top(), "Story");
}

TEST_F(StoryDialogTest, AnAchievementWithoutAConversationIsReportedAndOpensNothing) {
  achievement.index = 99;
  story->ShowWithAchivement(achievement, true, true);
  // ShowWithAchivement reports before it looks for a conversation, so the report holds even though
  // nothing opens.
  EXPECT_TRUE(achievement.isReported());
  EXPECT_EQ(Top(), "Menu");
  EXPECT_FALSE(story->gameObject()->activeSelf());
}

TEST_F(StoryDialogTest, EveryAuthoredConversationLoadsAndPlaysToItsEnd) {
  ASSERT_EQ(story->conversations->stories.size(), 3u);
  for (const auto& entry : story->conversations->stories) {
    SCOPED_TRACE(entry.achivementId);
    engine::dialogue::DialoguePlayer player;
    player.SetTree(entry.dialogue);
    bool finished = false;
    std::function<void()> next;
    auto a = player.onActorSpeaking.Connect([&](const engine::dialogue::SpeechEvent& e) {
      EXPECT_TRUE(story->conversations->ActorObject(e.actor.name)) << e.actor.name;
      next = e.Continue;
    });
    // Takes the last option each time, so the other branches aren't walked. The event is copied,
    // as the choice is made after the handler returns.
    auto b = player.onDialogueOptions.Connect(
        [&](const engine::dialogue::OptionsEvent& e) { next = [e] { e.SelectOption(e.options.back().optionIndex); }; });
    auto c = player.onDialogueFinished.Connect([&] { finished = true; });
    player.Start();
    // exchange empties next before the call, so the loop ends when the call brings no new line or
    // options. The bound of 50 steps makes a looping conversation fail instead of hanging.
    for (int i = 0; i < 50 && next; ++i) std::exchange(next, nullptr)();
    EXPECT_TRUE(finished);
  }
}

}  // namespace
