// The special skills grid of the menu scene: reached from the main menu and from the profile's
// entry, its items styled by progress and joined to the items they need, and what a tap on each
// kind of item does.
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/WallClock.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/setup/MenuParameters.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/career/PlayerCareer.h"
#include "progression/challenges/GameScreen.h"
#include "progression/challenges/PlayerSkillTrainButton.h"
#include "progression/challenges/PlayerSkillTrainLayer.h"
#include "progression/challenges/PlayerSkills.h"
#include "progression/challenges/PlayerSkillsScreen.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/UIStyledItem.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/profile/ProfileLayer.h"
#include "social/profile/SkillDisplayButton.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Both kinds of setup meet here: a test writes progress into the player's saved data, calls Open()
// to load the menu scene, and then drives it with simulated touches or direct calls. Progress goes
// in before Open(), so the screens are first shown with it.
class SkillScreensTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // Cleared here and again in TearDown, so match parameters set by one test do not carry over
    // into the next.
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    // These flags are saved before any scene loads, so the menu starts from them.
    model.shownMainMenuTutorial = true;
    model.version = 1;
    ZbPlayerSettings::instance().Save();
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    engine::Application::CancelQuit();
    SavedPlayerTest::TearDown();
  }
  // ASSERT_TRUE returns from the function it stands in, so a helper using it must return void; the
  // result is therefore left in navigation.
  void Open() {
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
    ASSERT_TRUE(navigation);
  }
  // Paths are relative to the menu scene's UI root. A miss is recorded with the path and the empty
  // reference is returned, so the test goes on; Click then stops on it with its own ASSERT_TRUE.
  static Ref<GameObject> Find(const std::string& path) {
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
  // Taps the centre of the widget's screen rectangle: with x 100 and width 40 the touch lands at x
  // 120. Began and Ended each get their own Runtime::Step, so the input code sees press and
  // release in separate frames. The touch goes through the injected input, so whatever handles
  // touches at that point receives it, not necessarily this button.
  static void Click(const Ref<GameObject>& button) {
    ASSERT_TRUE(button);
    const engine::Rect r = button->GetComponent<ui::Widget>()->screenRect();
    const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Began);
    engine::Runtime::Step();
    engine::InputInjector::Touch(0, at, engine::TouchPhase::Ended);
    engine::Runtime::Step();
  }
  std::string Top() const { return navigation->TopLayer() ? navigation->TopLayer()->name() : ""; }
  // Matches on the skill's nameId, passing over buttons that have no skill item. Returns an empty
  // reference when nothing matches, so the grid must already hold its buttons.
  Ref<PlayerSkillButton> Button(const std::string& id) const {
    for (const auto& button : navigation->specialSkillsScreen->buttons) {
      if (button->skillItem != nullptr && button->skillItem->nameId == id) return button;
    }
    return {};
  }
  static std::string Style(const Ref<PlayerSkillButton>& button) {
    return button->GetComponent<UIStyledItem>()->styleId.styleName;
  }
  // The step after OnCancel lets the dialog's closing take effect before the next tap.
  void CloseDialog() {
    TableTennisDialog::instance()->OnCancel();
    engine::Runtime::Step();
  }

  // Empty until Open() has run; Top() and Button() dereference it.
  Ref<TableTennisMainNavigation> navigation;
};

TEST_F(SkillScreensTest, TheGridStylesItsItemsByProgressJoinsThemAndOpensWhatATapAllows) {
  // The first loop shot is passed, the second has a run under way.
  PlayerCareer::instance().GetStageScore("SI-LoopShot1").stars = 2;
  const auto skills = PlayerSkills::instance();
  ASSERT_TRUE(skills);
  // run is a local, but its writes go through stage() to the career's own record, which is why
  // saving PlayerCareer below is enough to keep them.
  PlayerCareer::StageProgress run = skills->GetItem("LoopShot2")->progress();
  run.stage().playedGames = 1;
  run.stage().wonGames = 1;
  PlayerCareer::instance().Save();
  Open();
  Click(Find("MainMenu/Skills"));
  ASSERT_EQ(Top(), "SpecialSkills");
  const auto grid = navigation->specialSkillsScreen;
  ASSERT_EQ(grid->buttons.size(), skills->skills.size());
  EXPECT_EQ(grid->lines.size(), 2u);  // the second and third loop shots need the one before
  EXPECT_EQ(Style(Button("LoopShot1")), "SkillPassed");
  EXPECT_EQ(Style(Button("LoopShot2")), "SkillActive");
  EXPECT_EQ(Style(Button("LoopShot3")), "SkillLocked");
  EXPECT_TRUE(Button("LoopShot3")->transform()->Find("Lock")->gameObject()->activeSelf());
  EXPECT_FALSE(Button("LoopShot2")->transform()->Find("Lock")->gameObject()->activeSelf());
  EXPECT_EQ(grid->focus, Button("LoopShot2"));
  // The run's fill shows its won share; a button without a run hides it.
  const auto second = Button("LoopShot2");
  ASSERT_TRUE(second->fill->gameObject()->activeSelf());
  // One game won out of the item's substages: with 5 substages the fill would be 0.2.
  EXPECT_FLOAT_EQ(second->fill->fillAmount(), 1.0f / static_cast<float>(second->skillItem->substages.size()));
  EXPECT_FALSE(Button("LoopShot3")->fill->gameObject()->activeSelf());
  // The best stars of the passed item.
  EXPECT_EQ(Button("LoopShot1")->stars[1]->color(), engine::Color(1, 1, 1, 1));
  // Indices start at zero, so two stars light stars[0] and stars[1] in white and leave stars[2]
  // black.
  EXPECT_EQ(Button("LoopShot1")->stars[2]->color(), engine::Color(0, 0, 0, 1));
  EXPECT_FLOAT_EQ(Find("SpecialSkills/Done")->GetComponent<ui::Sprite>()->fillAmount(), skills->PercentPassed());

  Click(Button("LoopShot3")->gameObject());
  EXPECT_EQ(Button("LoopShot3")->lastMessage, "Unlock other challenges to play this one");
  CloseDialog();
  Click(Button("LoopShot1")->gameObject());
  EXPECT_EQ(Button("LoopShot1")->lastMessage,
            "You already unlocked this skill. Do you want to play it again for more stars?");
  // Accepting the replay question is what leads to the training layer; a passed item does not open
  // it on the tap alone.
  TableTennisDialog::instance()->OnOk();
  engine::Runtime::Step();
  EXPECT_EQ(Top(), navigation->skillsTrainLayer->gameObject()->name());
  EXPECT_EQ(navigation->skillsTrainLayer->skillItem, skills->GetItem("LoopShot1"));
  navigation->Pop(false, true);
  engine::Runtime::Step();
  ASSERT_EQ(Top(), "SpecialSkills");
  // An item with a run under way asks nothing: the tap leads straight to the training layer, which
  // now holds this item instead of LoopShot1.
  Click(second->gameObject());
  EXPECT_EQ(navigation->skillsTrainLayer->skillItem, skills->GetItem("LoopShot2"));
}

TEST_F(SkillScreensTest, TheProfilesSpecialSkillsEntryOpensTheGrid) {
  Open();
  Click(Find("MainMenu/Profile"));
  const auto profile = navigation->GetObject<ProfileLayer>();
  ASSERT_TRUE(profile && profile->specialSkillsButton);
  EXPECT_EQ(profile->specialSkillsButton->levelLabel->text(), "Unlock Special Skills");
  Click(profile->specialSkillsButton->gameObject());
  EXPECT_EQ(Top(), "SpecialSkills");
}

// With the first loop shot passed, a substage of the next one plays on the menu's game screen
// with a human player that takes the loop parameters of that level.
TEST_F(SkillScreensTest, ASubstageMatchInTheMenuPlaysWithTheLoopShotOfThePassedItem) {
  PlayerCareer::instance().GetStageScore("SI-LoopShot1").stars = 2;
  PlayerCareer::instance().Save();
  Open();
  const auto skills = PlayerSkills::instance();
  ASSERT_TRUE(skills);
  const PlayerSkills::SkillGroupLevel* level = skills->CurrentSkillGroupLevel(PlayerSkills::SkillGroup::LoopShot);
  ASSERT_TRUE(level && level->loopParams);
  // A chance above zero is needed for the wait below, which takes a non-zero chanceToUse as the
  // sign that the human player has received its parameters.
  ASSERT_GT(level->loopParams->chanceToUse, 0.0f);
  ZbPlayerSettings::instance().SetEnergy(100, engine::WallClock::LocalNowTicks());
  navigation->skillsTrainLayer->Show(*skills->GetItem("LoopShot2"));
  engine::Runtime::Step();
  ASSERT_FALSE(navigation->skillsTrainLayer->buttons.empty());
  const auto button = navigation->skillsTrainLayer->buttons[0];
  // Called directly instead of through a touch, so the button's position on screen does not
  // matter.
  button->OnClick();
  EXPECT_EQ(button->lastMessage, "");
  Ref<TableTennisHumanPlayer> human;
  // Waits up to 600 steps of 1/60 second, 10 simulated seconds, and stops early once a human
  // player exists with a loop chance. Both are checked because the player can be found before its
  // parameters are set. On a timeout the checks below fail.
  for (int i = 0; i < 600 && !(human && human->loopParams.chanceToUse > 0.0f); ++i) {
    engine::Runtime::Step(1.0f / 60.0f);
    human = engine::Object::FindObjectOfType<TableTennisHumanPlayer>();
  }
  ASSERT_TRUE(human);
  EXPECT_FLOAT_EQ(human->loopParams.chanceToUse, level->loopParams->chanceToUse);
  EXPECT_EQ(human->loopParams.greatShotsTillLoop, level->loopParams->greatShotsTillLoop);
  EXPECT_FLOAT_EQ(human->loopParams.attackPointMult, level->loopParams->attackPointMult);
  EXPECT_TRUE(navigation->gameScreen->gameObject()->activeInHierarchy());
}

}  // namespace
