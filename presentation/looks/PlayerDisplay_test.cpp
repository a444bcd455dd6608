/*
 * Checks that showing the menu character puts the saved name, looks and ambient tint on it. The
 * fixture installs test looks and an arena set, then builds a character from named child objects
 * whose renderers record the textures, shaders and colours they are given. The display sits on a
 * separate holder object, and Show switches that holder off and on to run OnEnable. Tests change
 * the saved player or the arena looks, trigger the display and read the materials back.
 */
#include "presentation/looks/PlayerDisplay.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "presentation/looks/ArenaCustomizations.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "social/looks/PersonaModel.h"
#include "social/testing/LooksForTests.h"
#include "ui/Label.h"

namespace {

using T = CustomisationConfig::LookSetType;
using Role = CustomisationConfig::ShaderDefinitionName;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using Arena = ObjectLookCustomization;

// Builds a look that dresses a single object and names its texture after itself, so "FacePaint"
// yields "FacePaint.png" and the material shows which look was applied last. With a gender given,
// the look is limited to it; otherwise the condition keeps its default.
CustomisationConfig::Look OneObjectLook(const std::string& name, T type, const std::string& object,
                                        std::optional<PersonaGender> only = std::nullopt) {
  CustomisationConfig::Look look;
  look.lookName = name;
  look.type = type;
  if (only) look.condition = {true, *only};
  CustomisationConfig::LookProperty p;
  p.modelName = object;
  p.shaderName = Role::ShirtTypeShader;
  p.mainTexture = name + ".png";
  look.lookProperties.push_back(p);
  return look;
}

Arena::MaterialCustomization Tint(const std::string& name, const std::string& property, Color colour) {
  Arena::MaterialProperty p;
  p.propertyName = property;
  p.type = Arena::MaterialPropertyType::ColorType;
  p.colorValue = colour;
  // The two empty members stay unused: a single colour property is all that the tint carries.
  return {name, {}, {}, {p}};
}

// The test looks (social/testing/LooksForTests.h) and two more sets after them: a face paint that
// also dresses the shirt object (so the order of the kinds shows) and a hair set with only a
// female look, which a male persona gets none of.
class PlayerDisplayTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    looks_for_tests::Install();
    // Install must come first, since the sets below are added to the instance fetched here.
    const auto config = CustomisationConfig::instance();
    config->modelDefinitions.push_back({T::Face, {"Shirt0"}});
    config->modelDefinitions.push_back({T::Hair, {"Hair_Top_"}});
    // Both this look and the shirt look write to Shirt001, so whichever is applied later leaves
    // its texture there.
    config->lookSets.push_back({"Face", {OneObjectLook("FacePaint", T::Face, "Shirt001")}, T::Face});
    config->lookSets.push_back(
        {"Hair", {OneObjectLook("LongFemale", T::Hair, "Hair_Top_001", PersonaGender::Female)}, T::Hair});
    // Kept in a fixture field so that a test can swap the arena looks after set-up.
    arenas = std::make_shared<ArenaCustomizations>();
    ArenaCustomizations::SetInstance(arenas);

    auto character = GameObject::Create("Character");
    model = character->AddComponent<PersonaModel>();
    for (const char* name :
         {"Body001", "F_BODY_001", "Shirt001", "F_SHIRT_001", "SHOES002", "F_SHOES", "RUBBER001", "Hair_Top_001"}) {
      GameObject::Create(name, character->transform())->AddComponent<engine::Renderer>();
    }
    // A marker value: if a hair look were applied by mistake, the shader name would no longer
    // match.
    Material("Hair_Top_001").shader = "AsAuthored";

    auto holder = GameObject::Create("Profile");
    // Inactive while it is being wired, so OnEnable does not run before the label and the model
    // are set. The first showing is the test's own call to Show.
    holder->SetActive(false);
    display = holder->AddComponent<PlayerDisplay>();
    display->nameLabel = GameObject::Create("Name", holder->transform())->AddComponent<ui::Label>();
    display->displayModel = model;
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp; the arena and look instances are global and would
    // otherwise reach the next test.
    ArenaCustomizations::ResetInstance();
    looks_for_tests::Uninstall();
    SavedPlayerTest::TearDown();
  }
  void Show() {
    // Switching off first makes a repeated call a new showing, because OnEnable runs on the change
    // from inactive to active.
    display->gameObject()->SetActive(false);
    display->gameObject()->SetActive(true);
  }
  // Goes through the fixture's model rather than the display's, so parts stay reachable after a
  // test clears displayModel.
  Ref<GameObject> Part(const std::string& name) const { return model->transform()->Find(name)->gameObject(); }
  engine::Material& Material(const std::string& name) const {
    return Part(name)->GetComponent<engine::Renderer>()->material;
  }
  std::string Texture(const std::string& name) const { return Material(name).GetTexture("_MainTex"); }

  std::shared_ptr<ArenaCustomizations> arenas;
  Ref<PersonaModel> model;
  Ref<PlayerDisplay> display;
};

TEST_F(PlayerDisplayTest, ShowingDressesEveryKindWithALookInEnumOrderForTheMenuAndLeavesAKindWithoutOne) {
  Show();
  // Saved index 0 everywhere: the priced shirt gives way to the first free one; shoes and racket
  // follow the first catalogue items.
  for (const auto& [part, look] : std::vector<std::pair<const char*, const char*>>{
           {"Body001", "SkinA"}, {"SHOES002", "ShoeBasic"}, {"RUBBER001", "RacketBasic"}}) {
    SCOPED_TRACE(part);
    EXPECT_TRUE(Part(part)->activeSelf());
    EXPECT_EQ(Texture(part), std::string(PersonaModel::kTextureFolder) + look + ".png");
  }
  // The persona is male here, so the female counterparts have to be switched off.
  for (const char* female : {"F_BODY_001", "F_SHIRT_001", "F_SHOES"})
    EXPECT_FALSE(Part(female)->activeSelf()) << female;
  // The face kind comes before the shirt whatever the sets' order: the shirt is dressed last.
  EXPECT_TRUE(Part("Shirt001")->activeSelf());
  EXPECT_EQ(Texture("Shirt001"), "CharacterTextures/Red.png");
  EXPECT_EQ(Material("Shirt001").shader, "Plain") << "the menu's set-up, not a match's";
  // No hair look for him: the hair stays as it was.
  EXPECT_TRUE(Part("Hair_Top_001")->activeSelf());
  EXPECT_EQ(Material("Hair_Top_001").shader, "AsAuthored");
}

// Each showing reads the saved name and looks again; the name is shown as typed, markup and all.
TEST_F(PlayerDisplayTest, EachShowingReadsTheSavedNameAndLooksAnew) {
  // A reference to the live settings, so the edits in the loop are what the next showing reads.
  PlayerModel& saved = ZbPlayerSettings::instance().Model();
  struct Case {
    std::optional<std::string> name;
    int gender;
    const char* shown;
    const char* body;
  } cases[] = {
      {"Ann", 1, "Ann", "F_BODY_001"},
      {"[FF0000]Al", 0, "[[]FF0000]Al", "Body001"},
      {std::nullopt, 1, "", "F_BODY_001"},
  };
  // The genders run 1, 0, 1, so each showing after the first must also undo the body choice of the
  // one before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    saved.name = c.name;
    saved.genderSelect = c.gender;
    Show();
    EXPECT_EQ(display->nameLabel->text(), c.shown);
    // The saved number is the enum value: 0 selects Body001 and 1 selects F_BODY_001.
    EXPECT_EQ(display->myPersona.gender, static_cast<PersonaGender>(c.gender));
    EXPECT_TRUE(Part(c.body)->activeSelf());
    EXPECT_FALSE(Part(c.gender == 0 ? "F_BODY_001" : "Body001")->activeSelf());
  }
}

TEST_F(PlayerDisplayTest, TheMenusFirstAmbientChangeTintsTheAmbientPartsOnly) {
  const auto ambientPart = Part("Body001");
  // Only the body is registered as an ambient part; the shirt is left out as the control.
  model->partsToUpdateForAmbientShader = {ambientPart->transform()};
  // The value none is what a material reports for a colour that was not set, so it stands for an
  // untouched part.
  const Color cool(0.9f, 0.9f, 1, 1), warm(1, 0.8f, 0.6f, 1), none(0, 0, 0, 0);
  struct Case {
    const char* what;
    std::vector<Arena> looks;
    Color tint;
  } cases[] = {
      {"the first change named ambient in any case",
       {{"ClubRoom", {Tint("ambient", "_AmbientColor", warm)}},
        {"Menu",
         {Tint("floor", "_AmbientColor", warm), Tint("AMBIENT", "_AmbientColor", cool),
          Tint("ambient", "_AmbientColor", warm)}}},
       cool},
      {"no menu look", {{"ClubRoom", {Tint("ambient", "_AmbientColor", warm)}}}, none},
      {"a menu look without ambient", {{"Menu", {Tint("floor", "_AmbientColor", warm)}}}, none},
      {"look names are exact", {{"menu", {Tint("ambient", "_AmbientColor", warm)}}}, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Colours from the previous case would otherwise remain and hide a tint that was wrongly
    // skipped or applied.
    Material("Body001").colors.clear();
    Material("Shirt001").colors.clear();
    arenas->arenas = c.looks;
    // Called directly, without Show, so that the tint is tested apart from the dressing.
    display->ApplyAmbientLighting();
    EXPECT_EQ(Material("Body001").GetColor("_AmbientColor"), c.tint);
    EXPECT_EQ(Material("Shirt001").GetColor("_AmbientColor"), none) << "not an ambient part";
  }
  // Without a model nothing is dressed or tinted.
  display->displayModel = {};
  // The first case's looks would tint the body cool if a model were set, so an unset colour shows
  // that the missing model stopped it.
  arenas->arenas = cases[0].looks;
  Material("Body001").colors.clear();
  display->ApplyInitialLooks();
  EXPECT_EQ(Material("Body001").GetColor("_AmbientColor"), none);
}

}  // namespace
