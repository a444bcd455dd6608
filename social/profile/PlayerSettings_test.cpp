/*
 * Checks the profile screens and their small helpers against values worked out by hand. The plain
 * tests call one function or component directly, while those on PlayerSettingsTest build whole
 * screens and push them through a real NavigationManager. Those screens are driven by setting the
 * input's value, stepping the carousel and calling OnDone, much as a player would. What must last
 * is read back through Reloaded, which starts from the stored record instead of the one in memory.
 */
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/config/GameConstants.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/SkillProvider.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/records/PlayerModelRecords.h"
#include "screens/StarsTable.h"
#include "screens/dialogs/UIDialog.h"
#include "screens/navigation/NavigationManager.h"
#include "social/profile/NameAndCountrySelectController.h"
#include "social/profile/PlayerNameText.h"
#include "social/profile/PlayerSettingsLayer.h"
#include "social/profile/ProfileIdDisplay.h"
#include "social/profile/SettingsControls.h"
#include "social/profile/SkillDisplayButton.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/UIInput.h"

namespace {

using engine::GameObject;
using engine::Ref;

TEST(ProfileIdDisplayTest, EncodePidAgainstHandWorkedValues) {
  ProfileIdDisplay::Constants c;
  c.mask = 5;
  c.marker = 'P';
  c.Add = 1;
  // The inverse of 1 in a cycle of 10: 1 + 9 moves a digit once round, back to itself.
  c.AddInverse = 9;
  c.Modulo = 10;
  // "12": 12 ^ 5 = 9, written to two digits "09", marked "P09"; then each character moves by 1
  // in a cycle of 10 from '0': 'P' (80) -> '0' + (32 + 1) % 10 = '3', '0' -> '1', '9' -> '0'.
  EXPECT_EQ(ProfileIdDisplay::EncodePid("12", c), "310");
  // Not a number: only shifted; '-' (45) lies below '0' and stays.
  EXPECT_EQ(ProfileIdDisplay::EncodePid("ab-1", c), "01-2");
  // Empty text stays empty and gets no marker.
  EXPECT_EQ(ProfileIdDisplay::EncodePid("", c), "");
  // A number with leading zeros keeps its width: 7 ^ 5 = 2 -> "P0002" -> "31113".
  EXPECT_EQ(ProfileIdDisplay::EncodePid("0007", c), "31113");
  // The inverse shift undoes the shift.
  ProfileIdDisplay::Constants back;
  // Only the shift is set, as the texts below are not numbers and so take neither mask nor marker.
  back.Add = c.AddInverse;
  back.Modulo = c.Modulo;
  EXPECT_EQ(ProfileIdDisplay::EncodePid("4-5", c), "5-6");
  // '5' goes to (5 + 9) % 10 = 4 and '6' to (6 + 9) % 10 = 5, while '-' stays.
  EXPECT_EQ(ProfileIdDisplay::EncodePid("5-6", back), "4-5");
}

TEST(PlayerNameTextTest, KeepsTheTypedTextWithinBoundsWithoutControls) {
  // Line feed, tab and the delete character 0x7F are dropped without a space in their place.
  EXPECT_EQ(player_name_text::Clean("Ana\n\tMaria\x7f"), "AnaMaria");
  // Markup is kept in the stored name; escaping it is left to ForLabel.
  EXPECT_EQ(player_name_text::Clean("[FF0000]Red[-]"), "[FF0000]Red[-]");
  const std::string longName(40, 'x');
  EXPECT_EQ(player_name_text::Clean(longName).size(), player_name_text::kMaxCharacters);
  // Multi-byte characters count once and are never cut in half.
  std::string accents;
  for (int i = 0; i < 30; ++i) accents += "\xC3\xA9";  // é
  // 30 characters of two bytes are cut to 24 characters, which is 48 bytes.
  EXPECT_EQ(player_name_text::Clean(accents).size(), 2 * player_name_text::kMaxCharacters);
}

// Gives each test a menu at the bottom of the navigation history, a dialog and a root to build
// screens under.
class PlayerSettingsTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // The screens reach the navigation and the dialog through instance(), so both must exist
    // before OnDone is called.
    navigation = GameObject::Create("Navigation")->AddComponent<NavigationManager>();
    // The menu is what remains on top once a screen has popped itself.
    navigation->Push(GameObject::Create("Menu"), true);
    auto dialogObject = GameObject::Create("UIDialog");
    dialog = dialogObject->AddComponent<UIDialog>();
    // The object pushed when the dialog opens, which is why Top() then reads "UIDialog".
    dialog->dialogSceneObject = dialogObject;
    dialog->headerLabel = GameObject::Create("Header")->AddComponent<ui::Label>();
    root = GameObject::Create("Root");
  }
  PlayerModel& model() { return ZbPlayerSettings::instance().Model(); }
  // Needs a history that is not empty, which the menu from SetUp provides.
  std::string Top() const { return navigation->history.back().sceneObject->name(); }
  // The saved record as a new start reads it.
  PlayerModel& Reloaded() {
    // Dropping the instance makes the next access load the record anew, so a value changed only in
    // memory does not pass for a saved one.
    ZbPlayerSettings::ResetInstance();
    return ZbPlayerSettings::instance().Model();
  }

  Ref<NavigationManager> navigation;
  Ref<UIDialog> dialog;
  Ref<GameObject> root;
};

TEST_F(PlayerSettingsTest, NameAndFlagAreSavedAndReadBackAndAMarkupNameShowsAsTyped) {
  // Set before the screen is first shown, because Awake looks the stored flag up only once.
  model().flag = 3;
  auto layer = PlayerSettingsLayer::Build(root, "Settings");
  navigation->Push(layer->gameObject(), true);
  EXPECT_EQ(layer->input->value(), "Enter your name");
  ASSERT_NE(layer->carousel.Centred(), nullptr);
  EXPECT_EQ(static_cast<int>(layer->carousel.Centred()->country.flag), 3);

  layer->input->SetValue("[FF0000]Bo\n");
  // The field still holds the line feed and shows the markup escaped; Clean removes the line feed
  // only in OnDone.
  EXPECT_EQ(layer->input->label->text(), ui::ColorMarkup::Escape("[FF0000]Bo\n"));
  layer->carousel.Step(1);
  layer->OnDone();
  EXPECT_EQ(Top(), "Menu");
  PlayerModel& saved = Reloaded();
  EXPECT_EQ(saved.name, std::optional<std::string>("[FF0000]Bo"));
  // One step on from flag 3 must be the country at index 4, so the test relies on flag 3 standing
  // at index 3 of the table.
  EXPECT_EQ(saved.flag, static_cast<int>(GameConstants::Instance().Countries()[4].flag));
  EXPECT_EQ(player_name_text::ForLabel(*saved.name), ui::ColorMarkup::Escape("[FF0000]Bo"));
}

TEST_F(PlayerSettingsTest, ARequiredNameKeepsTheScreenOpenAndAPlaceholderStoresNoName) {
  const struct {
    const char* label;
    bool required;
    const char* typed;
    bool stays;
    std::optional<std::string> stored;
  } cases[] = {
      {"required, placeholder", true, "Enter your name", true, std::nullopt},
      {"required, empty", true, "", true, std::nullopt},
      {"not required, placeholder", false, "Enter your name", false, std::nullopt},
      {"not required, empty", false, "", false, std::string()},
      {"required, typed", true, "Zed", false, std::string("Zed")},
  };
  // Numbers the screens, so each case builds one under its own name.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears what the case before may have stored, so that an unset result is this case's own.
    model().name.reset();
    auto layer = PlayerSettingsLayer::Build(root, "Settings" + std::to_string(n++));
    navigation->Push(layer->gameObject(), true);
    // Set after the push, so it holds the case's value whatever the building and showing did to
    // it.
    layer->mustSelectNameAndFlag = c.required;
    // The dialog is shared by all cases, and an old header would look like a new refusal.
    dialog->headerLabel->SetText("");
    layer->input->SetValue(c.typed);
    layer->OnDone();
    EXPECT_EQ(dialog->headerLabel->text(), c.stays ? "Please Enter a Name" : "");
    // The two cases with no name required differ: the placeholder leaves the name unset, an
    // emptied field stores an empty string.
    EXPECT_EQ(model().name, c.stored);
    if (c.stays) {
      EXPECT_EQ(Top(), "UIDialog");
      // A refusal leaves two screens above the menu: the first pop closes the dialog, the second
      // the settings.
      navigation->Pop(true, true);
      navigation->Pop(true, true);
    }
    EXPECT_EQ(Top(), "Menu");
  }
}

TEST_F(PlayerSettingsTest, StoredYouShowsThePlaceholderHereAndYouOnTheNameScreen) {
  // A stored "You" stands for no choice on the settings screen but is a name to show on the other.
  model().name = "You";
  auto settings = PlayerSettingsLayer::Build(root, "Settings");
  navigation->Push(settings->gameObject(), true);
  EXPECT_EQ(settings->input->value(), "Enter your name");
  navigation->Pop(true, true);

  auto names = NameAndCountrySelectController::Build(root, "NameAndFlag");
  navigation->Push(names->gameObject(), true);
  EXPECT_EQ(names->nameLabel->value(), "You");
  // Set by showing the screen, before anything is typed.
  EXPECT_TRUE(model().shownMainMenuTutorial);
  // Stored as typed, without a check.
  names->nameLabel->SetValue("");
  names->carousel.Step(1);
  names->OnDone();
  // The optional holds an empty string, which differs from a name that was never set.
  EXPECT_EQ(model().name, std::optional<std::string>(""));
  EXPECT_EQ(Top(), "Menu");
}

TEST_F(PlayerSettingsTest, NotificationsHandAndVolumes) {
  auto layer = PlayerSettingsLayer::Build(root, "Settings");
  navigation->Push(layer->gameObject(), true);
  EXPECT_EQ(layer->notificationLabel->text(), "Notifications:\n On");
  layer->OnNotifications();
  EXPECT_EQ(layer->notificationLabel->text(), "Notifications:\n Off");
  EXPECT_EQ(layer->notificationButton->spriteName(), "btn-red");
  // OnNotifications saves by itself, so the switch is stored although OnDone was never called.
  EXPECT_TRUE(Reloaded().notificationsOff);

  auto hand = GameObject::Create("Hand")->AddComponent<HandednessSelector>();
  hand->rightHand = GameObject::Create("R")->AddComponent<ui::Sprite>();
  hand->leftHand = GameObject::Create("L")->AddComponent<ui::Sprite>();
  // Showing the selector may already have drawn it, so the checks count from here.
  const int shown = hand->redraws;
  hand->OnSelectRight();  // already stored: neither saved nor redrawn
  EXPECT_EQ(hand->redraws, shown);
  hand->OnSelectLeft();
  EXPECT_EQ(hand->redraws, shown + 1);
  EXPECT_EQ(hand->leftHand->spriteName(), "button-plastic-green");
  EXPECT_EQ(hand->rightHand->spriteName(), "button-plastic");
  EXPECT_EQ(Reloaded().handedness, HandednessSettings::LeftHand);

  // model() is called again because Reloaded has replaced the instance. The stored 250 lies beyond
  // the scale of 0 to 100 and shows as a full slider.
  model().musicVolume = 250.0f;  // clamped on showing
  auto musicObject = GameObject::Create("Music");
  // Hidden while the component is added, so that its label is in place when the object is first
  // enabled.
  musicObject->SetActive(false);
  auto music = musicObject->AddComponent<MusicToggleManager>();
  music->value = GameObject::Create("Value")->AddComponent<ui::Label>();
  musicObject->SetActive(true);
  EXPECT_FLOAT_EQ(music->sliderValue, 1.0f);
  EXPECT_EQ(music->value->text(), "100");
  // 0.004 of the slider is 0.4 on the scale of 100: shown as "Mute", yet stored below as 0.4, not
  // rounded to 0.
  music->SetSliderValue(0.004f);
  EXPECT_EQ(music->value->text(), "Mute");
  musicObject->SetActive(false);
  EXPECT_NEAR(Reloaded().musicVolume, 0.4f, 1e-4f);
}

// The volume rows are the cells of a one-column list in a clipping panel: once the list has laid
// them out, each row's arrows lie whole inside the panel's width.
TEST_F(PlayerSettingsTest, TheVolumeRowsArrowsLieInsideTheirList) {
  auto layer = PlayerSettingsLayer::Build(root, "Settings");
  navigation->Push(layer->gameObject(), true);
  // The list lays its rows out again only some frames after it is shown, so the positions are read
  // after 12 steps.
  for (int i = 0; i < 12; ++i) engine::Runtime::Step();
  const auto options = layer->transform()->Find("Options");
  ASSERT_TRUE(options);
  const auto clip = options->GetComponent<ui::Panel>();
  ASSERT_TRUE(clip);
  // The panel is 760 wide and centred on its object, so its edges lie 380 to either side.
  const float left = options->position().x - clip->clipSize.x / 2, right = options->position().x + clip->clipSize.x / 2;
  for (const char* row : {"Music", "Sfx"}) {
    for (const char* arrow : {"Down", "Up"}) {
      SCOPED_TRACE(std::string(row) + "/" + arrow);
      // The path goes from the list's table through the row to the arrow, by object names.
      const auto button = options->Find(std::string("Table/") + row + "/" + arrow);
      ASSERT_TRUE(button);
      const auto corners = button->GetComponent<ui::Sprite>()->worldCorners();
      // Corners 0 and 2 are opposite each other and give the left and right edges.
      EXPECT_GE(corners[0].x, left);
      EXPECT_LE(corners[2].x, right);
    }
  }
}

// A provider of fixed skill values.
class FixedSkills : public SkillProvider {
 public:
  std::map<SkillType, float> values;
  // A skill without an entry counts as 0.
  float DoGetSkillValue(SkillType type) const override {
    const auto it = values.find(type);
    return it == values.end() ? 0.0f : it->second;
  }
};

TEST(SkillDisplayButtonTest, LevelStarsAndFillOfTheSkillValue) {
  engine::Runtime::Reset();
  using S = PlayerStatsManager::SkillType;
  auto button = SkillDisplayButton::Build(GameObject::Create("Table"), "00000");
  FixedSkills skills;
  const struct {
    float value;
    bool numbers;
    const char* level;
    int stars;
    float fill;
  } cases[] = {
      {3.999f, false, "Level: 3", 3, 0.1f + 0.9f * 0.999f},
      {4.0f, false, "Level: 4", 4, 0.1f},
      {2.5f, true, "250", 2, 0.55f},
      {0.0f, false, "Level: 0", 0, 0.1f},
  };
  // Whole points give the level and the stars, and the fraction gives the fill above a floor of
  // 0.1. For 2.5 that is 2 stars, 0.1 + 0.9 * 0.5 = 0.55, and "250" when numbers are asked for.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    skills.values[S::Topspin] = c.value;
    // Set before Init, which writes the level's text.
    button->useNumbersForLevel = c.numbers;
    button->Init(S::Topspin, &skills);
    EXPECT_EQ(button->nameLabel->text(), "TOPSPIN");
    EXPECT_EQ(button->levelLabel->text(), c.level);
    EXPECT_EQ(button->starsTable->numStars, c.stars);
    EXPECT_NEAR(button->skillSprite->fillAmount(), c.fill, 1e-3f);
    // With no stars there is no last star, so the Ref must be empty.
    EXPECT_EQ(static_cast<bool>(button->starsTable->lastStar()), c.stars > 0);
  }
  // A fraction below 0 gives the floor and one above 1 a full bar.
  EXPECT_FLOAT_EQ(SkillDisplayButton::Fill(-2.0f, 0.05f), 0.05f);
  EXPECT_FLOAT_EQ(SkillDisplayButton::Fill(3.0f, 0.05f), 1.0f);
  button->InitForSpecialSkill();
  EXPECT_EQ(button->levelLabel->text(), "Unlock Special Skills");
  EXPECT_TRUE(button->specialSkills);
}

TEST(StarsTableTest, GrowsOnDemandAndHidesTheRest) {
  engine::Runtime::Reset();
  auto table = GameObject::Create("Stars")->AddComponent<StarsTable>();
  table->InitWithStars(3);
  table->InitWithStars(5);
  // Growing from 3 to 5 adds two stars to those already there.
  EXPECT_EQ(table->stars.size(), 5u);
  table->InitWithStars(2);
  // Shrinking keeps all five objects and only hides three, so a later growth can use them again.
  EXPECT_EQ(table->stars.size(), 5u);
  int shown = 0;
  for (const auto& star : table->stars) shown += star->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);
  // The last star is the last one shown, not the last one made.
  EXPECT_EQ(table->lastStar(), table->stars[1]);
  table->InitWithStars(0);
  EXPECT_FALSE(table->lastStar());
}

}  // namespace
