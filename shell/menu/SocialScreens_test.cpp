#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "match/setup/MenuParameters.h"
#include "presentation/looks/CharacterDisplayView.h"
#include "presentation/looks/PlayerDisplay.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/PlayerStats.h"
#include "progression/character/SkillTrainingLayer.h"
#include "progression/store/PlayerInventory.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/GameScenes.h"
#include "shell/ScreenNavigation.h"
#include "shell/menu/MenuScene.h"
#include "shell/menu/TableTennisMainNavigation.h"
#include "social/looks/CustomisationSelectLayer.h"
#include "social/looks/CustomizationPlayerLoader.h"
#include "social/looks/Persona.h"
#include "social/looks/PersonaModel.h"
#include "social/profile/PlayerSettingsLayer.h"
#include "social/profile/ProfileLayer.h"
#include "social/profile/SettingsLayer.h"
#include "social/profile/StatInfo.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollView.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/UIInput.h"
#include "ui/Widget.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The menu scene's outfit, profile and settings screens, reached from the main menu's entries.
class SocialScreensTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    MenuParameters::InitParameters(nullptr);
    GameScenes::Register();
    PlayerModel& model = ZbPlayerSettings::instance().Model();
    model.shownMainMenuTutorial = true;
    model.version = 1;
    model.coins = 500;
    ZbPlayerSettings::instance().Save();
    engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene);
    navigation = TableTennisMainNavigation::instance();
  }
  void TearDown() override {
    MenuParameters::InitParameters(nullptr);
    SavedPlayerTest::TearDown();
  }
  static Ref<GameObject> Find(const std::string& path) {
    auto found = GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/" + path);
    EXPECT_TRUE(found) << path;
    return found;
  }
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
  PlayerModel& model() { return ZbPlayerSettings::instance().Model(); }

  Ref<TableTennisMainNavigation> navigation;
};

TEST_F(SocialScreensTest, TheOutfitScreenStepsAndBuysTheShippedPricedHair) {
  Click(Find("MainMenu/Customise"));
  ASSERT_EQ(Top(), MenuScene::kCustomisation);
  const auto outfit = navigation->customisation;
  EXPECT_TRUE(navigation->characterView->all->gameObject()->activeSelf());
  Click(Find("Customisation/Tabs/HairTab"));
  EXPECT_EQ(outfit->activeType, CustomisationConfig::LookSetType::Hair);
  const auto* first = outfit->myPersona.GetLookForType(CustomisationConfig::LookSetType::Hair);
  ASSERT_NE(first, nullptr);
  // Step to the first priced look the player does not own.
  const CustomisationConfig::Look* priced = nullptr;
  for (size_t i = 0; i < outfit->looksToManage.size() && priced == nullptr; ++i) {
    Click(Find("Customisation/Forward"));
    const auto* look = outfit->myPersona.GetLookForType(CustomisationConfig::LookSetType::Hair);
    if (look->price > 0 && !look->isOwned()) priced = look;
  }
  ASSERT_NE(priced, nullptr);
  EXPECT_EQ(outfit->totalCoinsCost, priced->price);
  EXPECT_FALSE(outfit->backButton->activeSelf());  // the basket stands in for it
  Click(Find("Customisation/Basket/Buy"));
  auto dialog = TableTennisDialog::instance();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->headerLabel->text(), "Buy Look");
  dialog->OnOk();
  EXPECT_EQ(model().coins, 500 - priced->price);
  EXPECT_TRUE(PlayerInventory::instance().isOwned(priced->lookName));
  Click(Find("Customisation/Back"));
  EXPECT_EQ(Top(), MenuScene::kMainMenu);
}

TEST_F(SocialScreensTest, TheProfileShowsAButtonPerSkillAndTheSettingsSaveTheName) {
  Click(Find("MainMenu/Profile"));
  ASSERT_EQ(Top(), MenuScene::kProfile);
  auto profile = Find("Profile")->GetComponent<ProfileLayer>();
  ASSERT_TRUE(profile);
  const auto* stats = ZbPlayerSettings::instance().statsManager()->playerStats();
  ASSERT_EQ(profile->skillButtons.size(), stats->displaySkills().size());
  EXPECT_EQ(profile->skillButtons[0]->gameObject()->name(), "00000");
  EXPECT_EQ(profile->skillButtons[0]->nameLabel->text(), "ATTACK");
  EXPECT_EQ(profile->skillButtons[0]->levelLabel->text().rfind("Level: ", 0), 0u);
  Click(Find("Profile/Back"));
  EXPECT_EQ(Top(), MenuScene::kMainMenu);

  Click(Find("MainMenu/Settings"));
  ASSERT_EQ(Top(), MenuScene::kSettings);
  auto settings = Find("Settings")->GetComponent<PlayerSettingsLayer>();
  settings->input->SetValue("[FF0000]Ana");
  EXPECT_EQ(Find("Settings/Name/Text")->GetComponent<ui::Label>()->processedText(), "[FF0000]Ana");
  Click(Find("Settings/NextFlag"));
  const int flag = static_cast<int>(settings->carousel.Centred()->country.flag);
  EXPECT_EQ(Find("Settings/PlayerIdText")->GetComponent<ui::Label>()->text().rfind("PlayerId: Player-", 0), 0u);
  Click(Find("Settings/Done"));
  EXPECT_EQ(Top(), MenuScene::kMainMenu);
  EXPECT_EQ(model().name, std::optional<std::string>("[FF0000]Ana"));
  EXPECT_EQ(model().flag, flag);
}

// The menu's character is placed by the loader on the stage, with its animator moving it by root
// motion; the profile names it and dresses it in the saved looks whenever it shows.
TEST_F(SocialScreensTest, TheProfileShowsTheMenuCharacterNamedAndDressedInTheSavedLooks) {
  const Ref<CharacterDisplayView> view = navigation->characterView;
  ASSERT_TRUE(view && view->character);
  const Ref<CustomizationPlayerLoader> loader = view->all->gameObject()->GetComponent<CustomizationPlayerLoader>();
  ASSERT_TRUE(loader);
  EXPECT_TRUE(loader->instance() == view->character->gameObject());
  const Ref<engine::Animator> animator = view->character->GetComponent<engine::Animator>();
  ASSERT_TRUE(animator);
  EXPECT_TRUE(animator->controller());
  EXPECT_TRUE(animator->applyRootMotion());
  const auto part = [&](const char* name) { return view->character->transform()->Find(name)->gameObject(); };
  ASSERT_TRUE(part("Body001")->activeSelf()) << "dressed as the saved man when the menu opened";

  // Saved since: a name and the other gender.
  model().name = "Mia";
  model().genderSelect = 1;
  Click(Find("MainMenu/Profile"));
  ASSERT_EQ(Top(), MenuScene::kProfile);
  const Ref<PlayerDisplay> display = Find("Profile/PlayerDisplay")->GetComponent<PlayerDisplay>();
  ASSERT_TRUE(display);
  EXPECT_TRUE(display->displayModel == view->character);
  EXPECT_EQ(display->nameLabel->text(), "Mia");
  EXPECT_TRUE(view->all->gameObject()->activeInHierarchy());
  EXPECT_TRUE(part("F_BODY_001")->activeSelf());
  EXPECT_TRUE(part("F_SHIRT_001")->activeSelf());
  EXPECT_FALSE(part("Body001")->activeSelf());
  EXPECT_FALSE(part("Shirt001")->activeSelf());
  Click(Find("Profile/Back"));
  EXPECT_FALSE(view->all->gameObject()->activeSelf());
}

// The outfit screen's try-on of a look the player cannot pay survives a visit to the currency
// store: nothing re-dresses the character from the saved looks on the way back.
TEST_F(SocialScreensTest, AnUnpaidTryOnSurvivesAVisitToTheCurrencyStore) {
  model().coins = 50;
  Click(Find("MainMenu/Customise"));
  ASSERT_EQ(Top(), MenuScene::kCustomisation);
  const auto outfit = navigation->customisation;
  Click(Find("Customisation/Tabs/ShirtTab"));
  const CustomisationConfig::Look* priced = nullptr;
  for (size_t i = 0; i < outfit->looksToManage.size() && priced == nullptr; ++i) {
    Click(Find("Customisation/Forward"));
    const auto* look = outfit->myPersona.GetLookForType(CustomisationConfig::LookSetType::Shirt);
    if (look->price > model().coins && !look->isOwned()) priced = look;
  }
  ASSERT_NE(priced, nullptr);
  const Ref<PersonaModel> character = navigation->characterView->character;
  const auto shirt = character->transform()->Find("Shirt001")->GetComponent<engine::Renderer>();
  const std::map<std::string, engine::Color> triedOn = shirt->material.colors;

  Click(Find("Customisation/Basket/Buy"));
  const auto dialog = TableTennisDialog::instance();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->headerLabel->text(), "Not Enough Funds");
  dialog->OnOk();  // "Get funds"
  engine::Runtime::Step();
  ASSERT_EQ(Top(), MenuScene::kCurrencyStore);
  navigation->Pop(false, true);
  engine::Runtime::Step();
  ASSERT_EQ(Top(), MenuScene::kCustomisation);
  EXPECT_TRUE(navigation->characterView->all->gameObject()->activeInHierarchy());
  EXPECT_EQ(outfit->myPersona.GetLookForType(CustomisationConfig::LookSetType::Shirt), priced);
  EXPECT_EQ(shirt->material.colors, triedOn);
  // What a re-dress from the saved looks would have done instead.
  CustomisationConfig::ApplyLooksForPersona(*character, Persona(ZbPlayerSettings::instance()),
                                            CustomisationConfig::ShaderUseType::MenuConfigPlayer);
  EXPECT_NE(shirt->material.colors, triedOn);
}

TEST_F(SocialScreensTest, TheProfileScrollsItsFirstSkillToTheTopAndItsMenuButtonLoadsTheMultiplayerMenu) {
  Click(Find("MainMenu/Profile"));
  ASSERT_EQ(Top(), MenuScene::kProfile);
  const auto profile = Find("Profile")->GetComponent<ProfileLayer>();
  const auto view = Find("Profile/SkillsView");
  const float clipTop = view->transform()->position().y + view->GetComponent<ui::Panel>()->clipSize.y * 0.5f;
  ASSERT_TRUE(view->GetComponent<ui::SpringPanel>());
  for (int i = 0; i < 120; ++i) engine::Runtime::Step();
  const engine::Bounds first = ui::Widget::CalculateWorldBounds(profile->skillButtons[0]->transform().get());
  EXPECT_NEAR(first.max().y, clipTop, 2.0f);

  Click(Find("Profile/Menu"));
  for (int i = 0; i < 90 && engine::SceneManager::activeSceneName() != ScreenNavigation::kMultiplayerMenuScene; ++i)
    engine::Runtime::Step();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), ScreenNavigation::kMultiplayerMenuScene);
}

TEST_F(SocialScreensTest, TheSettingsListIsLaidOutAndAlignedOnceTenFramesAfterEachShowing) {
  for (int showing = 0; showing < 2; ++showing) {
    Click(Find("MainMenu/Settings"));
    ASSERT_EQ(Top(), MenuScene::kSettings);
    const auto list = Find("Settings/Options")->GetComponent<SettingsLayer>();
    ASSERT_TRUE(list);
    const int laidOut = list->table->repositionCount();
    for (int frame = 0; frame < SettingsLayer::kAlignFrame / 2; ++frame) engine::Runtime::Step();
    EXPECT_FALSE(list->isAligned);
    EXPECT_EQ(list->table->repositionCount(), laidOut);
    for (int frame = 0; frame < SettingsLayer::kAlignFrame; ++frame) engine::Runtime::Step();
    EXPECT_TRUE(list->isAligned);
    for (int i = 0; i < 20; ++i) engine::Runtime::Step();
    EXPECT_EQ(list->table->repositionCount(), laidOut + 1);
    EXPECT_EQ(list->firstObject->name(), "Music");
    navigation->Pop(false, true);
    engine::Runtime::Step();
    ASSERT_EQ(Top(), MenuScene::kMainMenu);
  }
}

TEST_F(SocialScreensTest, TheProfileStatsShowTheirLevelsSetTheirBarsOncePerShowingAndOpenTheirTrainings) {
  PlayerStats* stats = ZbPlayerSettings::instance().statsManager()->playerStats();
  stats->UpdateAttribute(5.0f, PlayerStatsManager::AttributeType::Strength);
  Click(Find("MainMenu/Profile"));
  ASSERT_EQ(Top(), MenuScene::kProfile);
  const auto strength = Find("Profile/Stats/Strength")->GetComponent<AttributeInfo>();
  const auto serve = Find("Profile/Stats/Serve")->GetComponent<SkillInfo>();
  ASSERT_TRUE(strength && serve);
  const float value = stats->GetAttributeValue(PlayerStatsManager::AttributeType::Strength);
  ASSERT_GT(value - std::floor(value), 0.0f);
  EXPECT_EQ(strength->level->text(), std::to_string(static_cast<int>(std::floor(value))));
  // The bar follows on the first frame after the showing.
  EXPECT_FALSE(strength->hasUpdatedSlider);
  engine::Runtime::Step();
  EXPECT_TRUE(strength->hasUpdatedSlider);
  EXPECT_FLOAT_EQ(strength->trainingSlider->slider->fillAmount(), value - std::floor(value));
  const float serveValue = stats->GetSkillValue(PlayerStatsManager::SkillType::Serve);
  EXPECT_EQ(serve->level->text(), std::to_string(static_cast<int>(std::floor(serveValue))));
  // Points gained while shown move the bar only at the next showing.
  stats->UpdateAttribute(3.0f, PlayerStatsManager::AttributeType::Strength);
  const float later = stats->GetAttributeValue(PlayerStatsManager::AttributeType::Strength);
  ASSERT_NE(later - std::floor(later), value - std::floor(value));
  engine::Runtime::Step();
  EXPECT_FLOAT_EQ(strength->trainingSlider->slider->fillAmount(), value - std::floor(value));

  // The attribute opens the training tab; a skill, also a button of the screen, its training screen.
  Click(strength->gameObject());
  EXPECT_EQ(Top(), "Trainings");
  navigation->Pop(false, true);
  engine::Runtime::Step();
  ASSERT_EQ(Top(), MenuScene::kProfile);
  EXPECT_FLOAT_EQ(strength->trainingSlider->slider->fillAmount(), later - std::floor(later));
  Click(serve->gameObject());
  EXPECT_EQ(Top(), "TrainingAspect");
  navigation->Pop(false, true);
  engine::Runtime::Step();
  const auto profile = Find("Profile")->GetComponent<ProfileLayer>();
  Click(profile->skillButtons[0]->gameObject());
  EXPECT_EQ(Top(), "TrainingAspect");
  EXPECT_EQ(navigation->trainingAspectLayer->skillType, profile->skillButtons[0]->skillType);
}

}  // namespace
