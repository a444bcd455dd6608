/*
 * Builds the customisation panel over a small fixed configuration and a saved player, then drives
 * it as a player would, through its buttons and its name input. The fixture puts the configuration
 * and the player's name in place before the panel is built and switched on, as the panel fills
 * itself from both. The first test follows the lists, highlights and skin buttons through a gender
 * switch. The second changes single looks, saves, and reloads the settings to check what was
 * stored.
 */
#include "social/looks/CustomisationLayer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "social/looks/CustomisationTabController.h"
#include "social/looks/GenderCustomisationButton.h"
#include "social/looks/SkinCustomisationController.h"
#include "ui/Label.h"
#include "ui/UIInput.h"

namespace {

using C = CustomisationConfig;
using T = C::LookSetType;
using G = PersonaGender;

// Gender 0 or 1 restricts the look to that PersonaGender, 1 being Female. A negative gender leaves
// the condition at its default, which the shirts use to fit either gender.
C::Look MakeLook(std::string name, T type, int gender) {
  C::Look look;
  look.lookName = std::move(name);
  look.type = type;
  if (gender >= 0) look.condition = {true, static_cast<G>(gender)};
  return look;
}

// Face stands before Hair here, while the first tab is expected to list hair first, so the test
// can tell tab order from configuration order. Two male skins against one female make the number
// of visible skin buttons change with the gender.
std::shared_ptr<C> PanelConfig() {
  auto c = std::make_shared<C>();
  c->lookSets = {
      {"Face", {MakeLook("Face", T::Face, 0), MakeLook("FaceFemale", T::Face, 1)}, T::Face},
      {"Skin",
       {MakeLook("Light", T::Skin, 0), MakeLook("Dark", T::Skin, 0), MakeLook("LightFemale", T::Skin, 1)},
       T::Skin},
      {"Hair", {MakeLook("Short", T::Hair, 0), MakeLook("Spiky", T::Hair, 0), MakeLook("Long", T::Hair, 1)}, T::Hair},
      {"Shirt", {MakeLook("Plain", T::Shirt, -1), MakeLook("Stripes", T::Shirt, -1)}, T::Shirt},
  };
  return c;
}

class PanelTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    C::SetInstance(PanelConfig());
    ZbPlayerSettings::instance().Model().name = "[00FF00]Kim";
    panel = CustomisationLayer::Build(engine::GameObject::Create("Root"), "Looks", {});
    panel->gameObject()->SetActive(true);
  }
  // Drops the shared configuration so that these looks do not carry over into other tests.
  void TearDown() override {
    C::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  static std::vector<std::string> Names(const std::vector<const C::Look*>& looks) {
    std::vector<std::string> names;
    for (const auto* look : looks) names.push_back(look->lookName);
    return names;
  }
  // A type with no look gives "none", so a failed expectation prints a readable name instead of
  // dereferencing null.
  std::string Wearing(T type) const {
    const auto* look = panel->myPersona.GetLookForType(type);
    return look == nullptr ? "none" : look->lookName;
  }
  engine::Ref<CustomisationLayer> panel;
};

TEST_F(PanelTest, TabsListTheirTypesInOrderForTheGenderAndKeepTheirListAfterASwitch) {
  const auto hairAndFace = panel->customisationTabs[0];
  EXPECT_EQ(Names(hairAndFace->looksToManage), (std::vector<std::string>{"Short", "Spiky", "Face"}));
  ASSERT_EQ(hairAndFace->customisationButtons.size(), 3u);
  // Button objects are named by their index padded to five digits, so index 2 becomes 00002.
  EXPECT_EQ(hairAndFace->customisationButtons[2]->gameObject()->name(), "00002");
  EXPECT_EQ(hairAndFace->customisationButtons[0]->price->text(), "Owned");
  EXPECT_TRUE(hairAndFace->customisationButtons[0]->enabledHighlight->activeSelf());
  EXPECT_FALSE(hairAndFace->customisationButtons[1]->enabledHighlight->activeSelf());
  // The name holds colour markup, so the label must carry its escaped form and show the brackets
  // as typed.
  EXPECT_EQ(panel->name->text(), ui::ColorMarkup::Escape("[00FF00]Kim"));

  // Skin buttons: two male skins on four buttons, the rest switched off.
  const auto& skins = panel->skinController->customisationButtons;
  EXPECT_TRUE(skins[1]->gameObject()->activeSelf());
  EXPECT_FALSE(skins[2]->gameObject()->activeSelf());
  EXPECT_TRUE(skins[0]->enabledHighlight->activeSelf());

  panel->femaleButton->OnGenderSelect();
  EXPECT_EQ(panel->myPersona.gender, G::Female);
  EXPECT_TRUE(panel->femaleButton->enabledHighlight->activeSelf());
  EXPECT_FALSE(panel->maleButton->enabledHighlight->activeSelf());
  EXPECT_EQ(Names(panel->skinController->looksToManage), (std::vector<std::string>{"LightFemale"}));
  // One female skin remains, so the second button, on a moment ago, must go off.
  EXPECT_FALSE(skins[1]->gameObject()->activeSelf());
  EXPECT_EQ(Wearing(T::Hair), "Long");  // no variant by name for hair: the default
  // Unlike the skin controller, the tab still lists the male looks after the switch.
  EXPECT_EQ(Names(hairAndFace->looksToManage), (std::vector<std::string>{"Short", "Spiky", "Face"}));
}

TEST_F(PanelTest, AClickChangesOnlyItsKindAndSavingStoresNameAndOutfit) {
  // The configuration has no pants set, so the clothes tab has just the two shirts.
  const auto clothes = panel->customisationTabs[1];
  ASSERT_EQ(clothes->customisationButtons.size(), 2u);
  clothes->customisationButtons[1]->OnCustomiseClick();
  EXPECT_EQ(Wearing(T::Shirt), "Stripes");
  EXPECT_EQ(Wearing(T::Hair), "Short");
  EXPECT_TRUE(clothes->customisationButtons[1]->enabledHighlight->activeSelf());
  EXPECT_FALSE(clothes->customisationButtons[0]->enabledHighlight->activeSelf());
  panel->skinController->customisationButtons[1]->OnCustomiseClick();
  EXPECT_EQ(Wearing(T::Skin), "Dark");

  panel->nameLabel->SetValue("Kim\tLee");
  panel->SaveSelection();
  // Dropping the instance makes the next access load the settings again, so the checks below see
  // what was saved and not what was in memory. The model reference is taken after this for the
  // same reason.
  ZbPlayerSettings::ResetInstance();
  PlayerModel& saved = ZbPlayerSettings::instance().Model();
  EXPECT_EQ(saved.name, std::optional<std::string>("KimLee"));
  // Stripes is the second shirt and Dark the second skin, so both are stored as index 1.
  EXPECT_EQ(ZbPlayerSettings::instance().LookPropertyForType(static_cast<int>(T::Shirt)).activeIndex, 1);
  EXPECT_EQ(ZbPlayerSettings::instance().LookPropertyForType(static_cast<int>(T::Skin)).activeIndex, 1);
}

}  // namespace
