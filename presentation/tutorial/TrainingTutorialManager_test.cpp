/*
 * Tests the guided training lesson in three parts: its start on activation, its full course over a
 * small menu built in code, and the pulse of the highlight display it uses. The lesson runs in the
 * engine's frames, so the tests act as the player, pressing OK or a button, and then run a few
 * frames before looking at the dialog's text and the top layer. Parameters, saved settings and the
 * seams are shared state, which the fixture sets up before the lesson is switched on.
 */
#include "presentation/tutorial/TrainingTutorialManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace {

class TrainingTutorialManagerTest : public engine::testing::EngineTest {
 protected:
  // The coroutine logs this line as its first act, so counting it counts the lessons started.
  long Starts() const {
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [](const engine::LogLine& line) { return line.text == "DoShowTrainingTutorial"; });
  }

  engine::LogCapture log;
};

TEST_F(TrainingTutorialManagerTest, ActivatingTheObjectStartsTheLessonOnce) {
  auto object = engine::GameObject::Create("TrainingTutorial");
  // Switched off before the component is added, so that adding it doesn't start a lesson.
  object->SetActive(false);
  auto tutorial = object->AddComponent<TrainingTutorialManager>();
  engine::Runtime::Run(3);
  EXPECT_EQ(Starts(), 0);  // an inactive object waits

  tutorial->AdvanceTutorial();
  EXPECT_TRUE(tutorial->shouldAdvanceTutorial);
  object->SetActive(true);
  // No frame has run since the activation: the coroutine starts inside SetActive and goes on to
  // its first wait.
  EXPECT_EQ(Starts(), 1);
  EXPECT_FALSE(tutorial->shouldAdvanceTutorial);  // an advance from before the lesson is dropped
  // This object has no profile screen, so the lesson stays in its first wait, and further frames
  // must not start another.
  engine::Runtime::Run(3);
  EXPECT_EQ(Starts(), 1);

  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(Starts(), 2);  // a new activation starts a new lesson
}

}  // namespace

// ---- The lesson on a menu of stand-in screens

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "match/setup/MenuParameters.h"
#include "presentation/tutorial/HighlightDisplayObject.h"
#include "presentation/tutorial/HighlightLayer.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/character/TrainingButton.h"
#include "progression/character/TrainingConfig.h"
#include "progression/economy/EnergyManager.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TrainerDialogLayer.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/ProfileLayer.h"
#include "social/profile/SkillDisplayButton.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using engine::GameObject;
using engine::Ref;
using Skill = PlayerStatsManager::SkillType;

// Builds the menu the lesson needs: navigation, trainer dialog, highlight, profile with two skill
// buttons, and a training screen with one offer. The lesson's object stays off, so a test can
// change the scene before it begins.
class TrainingLessonTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The training screen lists its skill's trainings: a free one for Attack and for Defence.
    auto trainings = std::make_shared<TrainingConfig>();
    // One training per skill, Attack at 5 energy and Defence at 3, each raising its own skill by
    // 1.
    for (const auto& [skill, cost] : {std::pair{Skill::Attack, 5.0f}, std::pair{Skill::Defence, 3.0f}}) {
      TrainingConfig::Training t;
      t.trainingName = "Lesson";
      t.energyCost = cost;
      TrainingConfig::StatUpdateInfo boost;
      boost.trainingType = TrainingType::Skill;
      boost.skillType = skill;
      boost.boost = 1;
      t.statUpdateInfo.push_back(boost);
      trainings->skillTrainings.push_back(t);
    }
    TrainingConfig::SetInstance(trainings);
    // Fresh parameters for each test, so a flag cleared by an earlier lesson can't carry over.
    MenuParameters::InitParameters(std::make_shared<MenuParameters::MenuParams>());
    MenuParameters::InitParameters()->showTrainingTutorial = true;
    navigation = GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    auto root = GameObject::Create("Menu");
    menuLayer = GameObject::Create("MainMenu", root->transform());
    navigation->Push(menuLayer, true);

    auto trainerHolder = GameObject::Create("Trainer", root->transform());
    trainer = trainerHolder->AddComponent<TrainerDialogLayer>();
    trainer->dialogSceneObject = GameObject::Create("TrainerWindow", trainerHolder->transform());
    // The window's active state is what trainerSays reads as "the trainer is speaking", so it has
    // to start hidden.
    trainer->dialogSceneObject->SetActive(false);
    trainer->textLabel = GameObject::Create("Text", trainer->dialogSceneObject->transform())->AddComponent<ui::Label>();

    auto overlay = GameObject::Create("Highlight", root->transform());
    highlightLayer = overlay->AddComponent<HighlightLayer>();
    highlightLayer->highlight = GameObject::Create("Frame", overlay->transform())->AddComponent<ui::Sprite>();
    highlightLayer->pointer =
        GameObject::Create("Pointer", highlightLayer->highlight->transform())->AddComponent<ui::Sprite>();
    highlightLayer->pointer->SetDimensions(31, 31);
    auto displayGo = GameObject::Create("HighlightDisplay", overlay->transform());
    // Off until the highlight is shown; its parts are attached while it is inactive.
    displayGo->SetActive(false);
    display = displayGo->AddComponent<HighlightDisplayObject>();
    highlightLayer->displayObject = display;
    display->transformToParentTo = GameObject::Create("Lifted", displayGo->transform())->transform();
    display->highlightCircle = GameObject::Create("Circle", displayGo->transform())->AddComponent<ui::Sprite>();

    auto profileGo = GameObject::Create("Profile", root->transform());
    profile = profileGo->AddComponent<ProfileLayer>();
    auto trainingGo = GameObject::Create("Training", root->transform());
    // Hidden at first, so GetTrainingForSkill finds nothing until a skill button opens the screen.
    trainingGo->SetActive(false);
    training = trainingGo->AddComponent<TrainingAspectLayer>();
    for (Skill skill : {Skill::Attack, Skill::Defence}) {
      auto buttonGo = GameObject::Create("Skill", profileGo->transform());
      // The lesson asks the button's object for a ui::Widget to highlight, and this sprite is the
      // one it gets.
      buttonGo->AddComponent<ui::Sprite>();
      auto button = buttonGo->AddComponent<SkillDisplayButton>();
      button->skillType = skill;
      button->trainingLayer = training;
      auto plus = GameObject::Create("Plus", buttonGo->transform())->AddComponent<ui::Sprite>();
      // The size matters: the lesson test expects a highlight of 120 by 60 around these 100 by 40.
      plus->SetDimensions(100, 40);
      button->plusSprite = plus;
      profile->skillButtons.push_back(button);
    }
    auto offerGo = GameObject::Create("Offer", trainingGo->transform());
    offerGo->AddComponent<ui::Sprite>();
    offer = offerGo->AddComponent<TrainingButton>();
    offer->plusButtonSprite = GameObject::Create("Plus", offerGo->transform())->AddComponent<ui::Sprite>();
    // The same offer serves both skills, so the lesson test changes its cost by hand between the
    // two halves.
    training->buttons.push_back(offer);

    career = GameObject::Create("Career", root->transform());
    career->SetActive(false);
    auto lessonGo = GameObject::Create("TrainingTutorial", root->transform());
    // Off while its references are filled in, because activation starts the coroutine at once.
    lessonGo->SetActive(false);
    lesson = lessonGo->AddComponent<TrainingTutorialManager>();
    lesson->profileLayer = profile;
    lesson->trainingLayer = training;
    lesson->careerLayer = career;
    RegisterSeams();
  }
  void TearDown() override {
    // The seams are global and would stay set for tests that come after, so they are reset before
    // the engine's own teardown.
    Seam<TrainingButton::LessonDueSource>::Reset();
    Seam<SkillDisplayButton::LessonHook>::Reset();
    EngineTest::TearDown();
  }
  // What the presentation module's registration sets.
  static void RegisterSeams() {
    Seam<TrainingButton::LessonDueSource>::Emplace(
        [] { return MenuParameters::InitParameters()->showTrainingTutorial; });
    Seam<SkillDisplayButton::LessonHook>::Emplace([] {
      if (!MenuParameters::InitParameters()->showTrainingTutorial) return;
      // Pops the highlight from the top before advancing, so that the training screen the button
      // opens next doesn't land above it.
      if (auto nav = NavigationManager::instance()) nav->Pop(false, true);
      if (auto manager = engine::Object::FindObjectOfType<TrainingTutorialManager>()) manager->AdvanceTutorial();
    });
  }
  // Gives an empty text while the window is closed, so one comparison checks both that it is open
  // and what it says.
  std::string trainerSays() const {
    return trainer->dialogSceneObject->activeSelf() ? trainer->textLabel->text() : std::string();
  }
  // Two frames by default: room for a wait to see its condition and for the next step to show.
  void Frames(int n = 2) { engine::Runtime::Run(n); }

  Ref<NavigationManager> navigation;
  Ref<GameObject> menuLayer;
  Ref<TrainerDialogLayer> trainer;
  Ref<HighlightLayer> highlightLayer;
  Ref<HighlightDisplayObject> display;
  Ref<ProfileLayer> profile;
  Ref<TrainingAspectLayer> training;
  Ref<TrainingButton> offer;
  Ref<GameObject> career;
  Ref<TrainingTutorialManager> lesson;
};

TEST_F(TrainingLessonTest, TheLessonLeadsThroughAttackAndDefenceToTheCareerScreenAndIsSaved) {
  // The clock stands still, so no energy comes back meanwhile.
  const engine::ScopedWallClock clock(engine::WallClock::kUnixEpochTicks +
                                      1'700'000'000 * engine::WallClock::kTicksPerSecond);
  // Less than the Attack training costs, so the lesson has to top it up.
  ZbPlayerSettings::instance().SetEnergy(2.0f, engine::WallClock::LocalNowTicks());
  offer->training.energyCost = 5.0f;
  lesson->gameObject()->SetActive(true);
  Frames(5);
  EXPECT_EQ(trainerSays(), "") << "the lesson waits for the loading to be over";
  // The profile and its button have been ready all along; this was the last condition
  // WaitForSkillButton lacked.
  navigation->loadingOver = true;
  Frames();
  EXPECT_EQ(trainerSays(), "To be successful, you must dedicate yourself 100% to your training!");
  trainer->OnOk();
  Frames();
  // The Attack button is highlighted at its plus sign.
  const Ref<SkillDisplayButton> attack = profile->skillButtons[0];
  EXPECT_EQ(navigation->TopLayer(), display->gameObject());
  EXPECT_EQ(highlightLayer->highlight->width(), 120);
  EXPECT_EQ(highlightLayer->highlight->height(), 60);
  // 45 is 30, half the highlight's height, plus 15, which is 31 / 2 in whole numbers.
  EXPECT_FLOAT_EQ(highlightLayer->pointer->transform()->localPosition().y, 45.0f);
  EXPECT_EQ(attack->transform()->parent(), display->transformToParentTo) << "the target is lifted";

  // One press does three things in turn: the hook takes the highlight off, the lesson is advanced,
  // and the training screen opens for the skill.
  attack->OnClick();
  EXPECT_EQ(attack->transform()->parent(), profile->transform()) << "the highlight is gone, the target back";
  EXPECT_EQ(navigation->TopLayer(), training->gameObject());
  EXPECT_EQ(training->skillType, Skill::Attack);
  Frames();
  EXPECT_EQ(trainerSays(), "Where do you begin? The possibility of victory lies in your Attack!");
  trainer->OnOk();
  Frames();
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 5.0f) << "topped up to the training's cost";
  EXPECT_EQ(navigation->TopLayer(), display->gameObject());
  offer->OnClick();  // starts the training: the highlight goes first
  EXPECT_EQ(navigation->TopLayer(), training->gameObject());
  // No training game runs here, so the test itself makes the two steps that follow one: back to
  // the profile, then the advance.
  navigation->Pop(false, true);  // the training game is over, back on the profile
  lesson->AdvanceTutorial();
  Frames();
  EXPECT_EQ(trainerSays(), "Great Training! Time to train your Defense Now!");
  trainer->OnOk();
  Frames();
  profile->skillButtons[1]->OnClick();
  EXPECT_EQ(training->skillType, Skill::Defence);
  Frames();
  EXPECT_EQ(trainerSays(), "If possibility of victory is in the attack, than Invincibility lies in the Defence!");
  // Set before OK is pressed, because HighlightTraining reads the cost as soon as the text is
  // closed.
  offer->training.energyCost = 3.0f;
  trainer->OnOk();
  Frames();
  // The Attack offer took no energy when clicked, and 5 already covers the cost of 3.
  EXPECT_FLOAT_EQ(EnergyManager::instance()->GetCurrentEnergyValue(), 5.0f) << "enough energy is left as it is";
  offer->OnClick();
  // This time the training screen isn't popped: the closing text waits for no button, and the
  // lesson pops that screen itself before pushing the career screen.
  lesson->AdvanceTutorial();
  Frames();
  EXPECT_EQ(trainerSays(), "Training has made you stronger! Now go and face your opponent!");
  trainer->OnOk();
  Frames();
  EXPECT_EQ(navigation->TopLayer(), career);
  EXPECT_TRUE(career->activeSelf());
  EXPECT_FALSE(MenuParameters::InitParameters()->showTrainingTutorial);
  EXPECT_TRUE(ZbPlayerSettings::instance().Model().hasShownTrainingTutorial);
  EXPECT_FALSE(lesson->gameObject()->activeSelf());
  // The flag is on disk: a fresh load of the saved player has it.
  ZbPlayerSettings::ResetInstance();
  EXPECT_TRUE(ZbPlayerSettings::instance().Model().hasShownTrainingTutorial);
}

TEST_F(TrainingLessonTest, AnAdvanceBeforeAWaitEndsTheNextWaitAtOnceAndAMissingButtonKeepsTheLessonWaiting) {
  // The entry stays in the profile's list but is not active in the hierarchy, which is enough to
  // hold WaitForSkillButton.
  profile->skillButtons[0]->gameObject()->SetActive(false);
  navigation->loadingOver = true;
  lesson->gameObject()->SetActive(true);
  Frames(5);
  EXPECT_EQ(trainerSays(), "") << "no Attack button shown: the lesson waits";
  profile->skillButtons[0]->gameObject()->SetActive(true);
  // The flag is raised while the lesson polls for the button, a wait that doesn't clear it. It
  // lasts until Say shows its text, whose wait then ends without an OK, and the highlight comes up
  // next.
  lesson->AdvanceTutorial();  // for instance from the online lobby
  Frames(3);
  EXPECT_EQ(navigation->TopLayer(), display->gameObject()) << "the first text's wait ended at once";
  navigation->Pop(false, true);
}

// Uses no fixture, so it resets the runtime and restores the time scale by itself.
TEST(HighlightDisplayTest, ThePulseGrowsTheCircleAndFadesItOnRealTime) {
  engine::Runtime::Reset();
  auto go = GameObject::Create("Display");
  // Inactive while the parts are assigned, because activation is what sets the depths and starts
  // the pulse.
  go->SetActive(false);
  auto display = go->AddComponent<HighlightDisplayObject>();
  display->highlightCircle = GameObject::Create("Circle", go->transform())->AddComponent<ui::Sprite>();
  display->pointer = GameObject::Create("Pointer", go->transform())->AddComponent<ui::Sprite>();
  display->highlightElement = GameObject::Create("Element", go->transform())->AddComponent<ui::Sprite>();
  display->highlightElement->SetDepth(7);
  auto screen = GameObject::Create("Screen");
  display->itemToHighlight = GameObject::Create("Item", screen->transform())->AddComponent<ui::Sprite>();
  display->transformToParentTo = go->transform();
  engine::Time::SetTimeScale(0.0f);
  go->SetActive(true);
  // Circle and pointer go one below the element's depth of 7, so they are drawn behind it.
  EXPECT_EQ(display->highlightCircle->depth(), 6);
  EXPECT_EQ(display->pointer->depth(), 6);
  // A quarter of a second in, the circle is about twice its size and half faded; the tolerances
  // leave room for the frame length.
  engine::Runtime::RunFor(0.25f);
  EXPECT_NEAR(display->highlightCircle->transform()->localScale().x, 2.0f, 0.15f);
  EXPECT_NEAR(display->highlightCircle->alpha(), 0.5f, 0.05f);
  EXPECT_GT(display->pointer->transform()->localPosition().y, 0.0f) << "the pointer bounces on real time";
  go->SetActive(false);
  EXPECT_EQ(display->highlightCircle->depth(), 0) << "depths restored";
  // Switching off also lets go of the highlighted item, so the display keeps no hold on a screen's
  // widget.
  EXPECT_FALSE(display->itemToHighlight);
  engine::Time::SetTimeScale(1.0f);
  engine::Runtime::Reset();
}

}  // namespace
