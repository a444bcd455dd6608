/*
 * Checks which look a persona ends up with for each kind when it is built from the saved player,
 * from an online opponent's match parameters or from a gender alone, and how later changes,
 * ownership and saving affect that choice. The first fixture uses the shared test looks; the
 * second installs a small priced set of hair and shirts to test ownership. Settings, inventory and
 * configuration are shared instances, so the tables that change saved data reset or overwrite it
 * before each case builds its persona.
 */
#include "social/looks/Persona.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/store/PlayerInventory.h"
#include "progression/store/StoreItemsConfig.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/records/PlayerModelRecords.h"
#include "social/testing/LooksForTests.h"

namespace {

using T = CustomisationConfig::LookSetType;
using G = PersonaGender;
using ItemType = StoreItemsConfig::ItemType;

class PersonaTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    looks_for_tests::Install();
  }
  void TearDown() override {
    looks_for_tests::Uninstall();
    SavedPlayerTest::TearDown();
  }

  // Turns a missing selection into "none", so the tables can compare plain strings and a null look
  // shows up as a failed comparison instead of a crash.
  static std::string Name(const Persona& p, T type) {
    const auto* look = p.GetLookForType(type);
    return look == nullptr ? "none" : look->lookName;
  }
};

// The lookup chain from the saved player: clothing by saved index, shoes and racket by the
// equipped items' looks, each falling back to the set's default for the gender.
TEST_F(PersonaTest, SavedLooksWithTheirFallbacks) {
  // Each row runs the whole chain once. In the second, index 3 is Blue and a male may wear it, so
  // it stays. In the third the same index meets a female, so the shirt becomes her default
  // RedFemale, while shoe2 resolves to her variant ShoeRunnerFemale. Index 99 and index -5 both
  // lie outside the set and end at the default of the gender.
  const struct {
    const char* label;
    int gender;
    int shirtIndex;
    const char* shoeId;
    const char* racketId;
    const char* shirt;
    const char* shoe;
    const char* racket;
  } cases[] = {
      {"nothing saved: the priced first shirt gives way, first items", 0, 0, "", "", "Red", "ShoeBasic", "RacketBasic"},
      {"male, all chosen", 0, 3, "shoe2", "paddle2", "Blue", "ShoeRunner", "RacketPro"},
      {"female with a male-only shirt, her shoe variant", 1, 3, "shoe2", "paddle2", "RedFemale", "ShoeRunnerFemale",
       "RacketPro"},
      {"female, her own shirt", 1, 4, "shoe1", "paddle1", "BlueFemale", "ShoeBasicFemale", "RacketBasic"},
      {"index out of range, shoe look missing, racket only female", 0, 99, "shoe3", "paddle3", "Red", "ShoeBasic",
       "RacketBasic"},
      {"negative index, unknown ids take the first items", 1, -5, "nope", "nope", "RedFemale", "ShoeBasicFemale",
       "RacketBasic"},
      {"a gender value out of the enumeration reads as male", 7, 1, "shoe2", "paddle1", "Red", "ShoeRunner",
       "RacketBasic"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The reference is taken after the reset, so it belongs to the new instance. Everything the
    // case depends on is then written before the persona is built, because the constructor is what
    // picks the looks.
    ZbPlayerSettings::ResetInstance();
    ZbPlayerSettings& ps = ZbPlayerSettings::instance();
    ps.Model().genderSelect = c.gender;
    // The index comes first and the type second. Both are plain integers, so swapped arguments
    // would still compile and save a different entry.
    ps.SaveLookProperty(c.shirtIndex, static_cast<int>(T::Shirt));
    ps.SetUsedItem(static_cast<int>(ItemType::Shoe), c.shoeId);
    ps.SetUsedItem(static_cast<int>(ItemType::Racket), c.racketId);

    const Persona persona(ps);
    // Only the value 1 reads as female; the row with 7 must come out male.
    EXPECT_EQ(persona.gender, c.gender == 1 ? G::Female : G::Male);
    EXPECT_EQ(Name(persona, T::Shirt), c.shirt);
    EXPECT_EQ(Name(persona, T::Shoes), c.shoe);
    EXPECT_EQ(Name(persona, T::Racket), c.racket);
    // No case saves a skin, so the expected name depends on the gender alone.
    EXPECT_EQ(Name(persona, T::Skin), c.gender == 1 ? "SkinAFemale" : "SkinA");
    EXPECT_EQ(Name(persona, T::Face), "none");  // no face set in the configuration
  }
}

// The online opponent's persona: its sent indices as they are (a priced look too), its items by
// id; an unknown index or a look its gender may not wear dresses the default.
TEST_F(PersonaTest, TheOpponentsIntroDressesItsLooksWithTheDefaultsAsFallback) {
  const auto config = CustomisationConfig::instance();
  ASSERT_TRUE(config);
  // The assertions guard the table below, which reads looks[0] while it is being built. The
  // expected name of that priced shirt is taken from the configuration instead of being written
  // out.
  const CustomisationConfig::LookSet* shirts = config->GetLookSetForType(T::Shirt);
  ASSERT_NE(shirts, nullptr);
  ASSERT_FALSE(shirts->looks.empty());
  // Compare the second row with the first row of the saved-player table: index 0 gives the priced
  // shirt itself here, but gives way to Red there. Gender limits and range checks still apply, so
  // 99 and -1 end at Red, and Blue on a female ends at RedFemale.
  const struct {
    const char* label;
    int gender;
    int shirtIndex;
    const char* shoeId;
    const char* racketId;
    std::string shirt;
    const char* shoe;
    const char* racket;
  } cases[] = {
      {"male, all sent", 0, 3, "shoe2", "paddle2", "Blue", "ShoeRunner", "RacketPro"},
      {"a priced look the local player does not own", 0, 0, "shoe1", "paddle1", shirts->looks[0].lookName, "ShoeBasic",
       "RacketBasic"},
      {"unknown index", 0, 99, "shoe1", "paddle1", "Red", "ShoeBasic", "RacketBasic"},
      {"negative index", 0, -1, "nope", "nope", "Red", "ShoeBasic", "RacketBasic"},
      {"female with a male-only shirt", 1, 3, "shoe2", "paddle2", "RedFemale", "ShoeRunnerFemale", "RacketPro"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    MatchParameters::MatchParams::MultiplayerParams mp;
    mp.remoteLookGender = c.gender;
    // Each record pairs a look type with an index into that type's set. Just the shirt is sent, so
    // the other clothing has no record.
    mp.remoteLooks = std::make_shared<std::vector<CharacterLookProperty>>(
        std::vector<CharacterLookProperty>{{static_cast<int32_t>(T::Shirt), c.shirtIndex}});
    mp.remoteShoe.shoesId = c.shoeId;
    mp.racketId = c.racketId;
    const Persona persona(mp);
    EXPECT_EQ(Name(persona, T::Shirt), c.shirt);
    EXPECT_EQ(Name(persona, T::Shoes), c.shoe);
    EXPECT_EQ(Name(persona, T::Racket), c.racket);
  }
  // No look records at all: index 0 of every clothing set.
  MatchParameters::MatchParams::MultiplayerParams none;
  // A missing record differs from a bad index: it reads as 0 and so shows the priced first shirt,
  // where index 99 would have given Red.
  EXPECT_EQ(Name(Persona(none), T::Shirt), shirts->looks[0].lookName);
}

TEST_F(PersonaTest, ForAGenderEverySetTakesItsDefault) {
  const Persona female(G::Female);
  // One selection per configured set: skin, shirt, shoes and racket. The racket has no female
  // variant here, so she gets the same RacketBasic as a male.
  ASSERT_EQ(female.config.size(), 4u);
  EXPECT_EQ(Name(female, T::Skin), "SkinAFemale");
  EXPECT_EQ(Name(female, T::Shirt), "RedFemale");
  EXPECT_EQ(Name(female, T::Shoes), "ShoeBasicFemale");
  EXPECT_EQ(Name(female, T::Racket), "RacketBasic");
}

TEST_F(PersonaTest, ChangeLookReplacesOnlyTheSelectionOfTheLooksOwnType) {
  Persona persona(G::Male);
  const auto config = CustomisationConfig::instance();
  persona.ChangeLook(looks_for_tests::LookNamed(*config, T::Shirt, "Blue"));
  EXPECT_EQ(Name(persona, T::Shirt), "Blue");
  EXPECT_EQ(Name(persona, T::Skin), "SkinA");

  // A look of a kind the persona has no selection of changes nothing.
  CustomisationConfig::Look face;
  // This look belongs to no set of the configuration. The persona must neither select it nor add a
  // fifth entry for its type.
  face.lookName = "Face9";
  face.type = T::Face;
  persona.ChangeLook(face);
  EXPECT_EQ(persona.GetLookForType(T::Face), nullptr);
  EXPECT_EQ(persona.config.size(), 4u);
}

TEST_F(PersonaTest, BuildingFromTheSavedPlayerWritesNothing) {
  ZbPlayerSettings& ps = ZbPlayerSettings::instance();
  ps.SaveLookProperty(3, static_cast<int>(T::Shirt));
  // A copy, not a reference: compared with itself, the model would look unchanged whatever the
  // constructor wrote.
  const PlayerModel before = ps.Model();
  const Persona persona(ps);
  EXPECT_EQ(Name(persona, T::Shirt), "Blue");
  EXPECT_TRUE(ps.Model() == before);  // no look entries added for the other types
}

}  // namespace

namespace {

// Hair: Short (free), Mohawk 100 and Spiky 150 coins; Shirt: Plain (free), Star 200 coins.
std::shared_ptr<CustomisationConfig> HairConfig() {
  // The order matters to the tests below, which save and select by position: Short is 0, Mohawk 1
  // and Spiky 2, and hair is the first set.
  auto c = std::make_shared<CustomisationConfig>();
  auto look = [](std::string name, T type, int price) {
    CustomisationConfig::Look l;
    l.lookName = std::move(name);
    l.type = type;
    l.price = price;
    return l;
  };
  c->lookSets = {
      {"Hair", {look("Short", T::Hair, 0), look("Mohawk", T::Hair, 100), look("Spiky", T::Hair, 150)}, T::Hair},
      {"Shirt", {look("Plain", T::Shirt, 0), look("Star", T::Shirt, 200)}, T::Shirt}};
  return c;
}

class PersonaOwnershipTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    CustomisationConfig::SetInstance(HairConfig());
  }
  void TearDown() override {
    CustomisationConfig::ResetInstance();
    SavedPlayerTest::TearDown();
  }
  static std::string Name(const Persona& p, T type) {
    const auto* look = p.GetLookForType(type);
    return look == nullptr ? "none" : look->lookName;
  }
  // The reference points into the configuration installed at the time of the call, so it must be
  // fetched again after SetInstance has replaced that configuration.
  const CustomisationConfig::Look& Hair(int i) { return CustomisationConfig::instance()->lookSets[0].looks[i]; }
};

// An unbought look gives way to the saved one when that is owned or free, else to the default.
TEST_F(PersonaOwnershipTest, InitToOwnedKeepsOwnedLooksAndFallsBackForUnboughtOnes) {
  // In the first row Mohawk is unbought, and the saved index 2 leads to Spiky, which costs 150 and
  // is not owned either, so the free default Short remains. Owning Spiky makes the second row stop
  // there. In the last row index 7 lies past the three looks and counts as no saved look.
  const struct {
    const char* label;
    int selected;
    int savedIndex;
    std::vector<std::string> owned;
    const char* expected;
  } cases[] = {
      {"unbought, saved index now unowned and priced: the default", 1, 2, {}, "Short"},
      {"unbought, saved owned", 1, 2, {"Spiky"}, "Spiky"},
      {"owned stays", 1, 2, {"Mohawk"}, "Mohawk"},
      {"free stays", 0, 2, {"Spiky"}, "Short"},
      {"unbought, saved index out of range", 2, 7, {}, "Short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    // Installed again after the resets and before the persona is built, so the persona and Hair()
    // refer to the same looks.
    CustomisationConfig::SetInstance(HairConfig());
    // The storage folder stays between cases: what an earlier case bought goes again.
    for (const char* name : {"Mohawk", "Spiky"}) PlayerInventory::instance().RemoveSingleItem(name);
    // The inventory records ownership under the look's name, so these strings must match the
    // lookName values in HairConfig.
    for (const auto& name : c.owned) PlayerInventory::instance().buyItem(name, false);
    ZbPlayerSettings& ps = ZbPlayerSettings::instance();
    ps.SaveLookProperty(c.savedIndex, static_cast<int>(T::Hair));
    Persona persona(G::Male);
    // Puts the case's look on first, so that InitToOwned has something to judge against the
    // inventory and the saved index.
    persona.ChangeLook(Hair(c.selected));
    persona.InitToOwned(ps);
    EXPECT_EQ(Name(persona, T::Hair), c.expected);
    // The free default shirt must survive while the hair is being replaced.
    EXPECT_EQ(Name(persona, T::Shirt), "Plain");
  }
}

TEST_F(PersonaOwnershipTest, InitToOwnedFillsATypeWithoutSelection) {
  ZbPlayerSettings& ps = ZbPlayerSettings::instance();
  PlayerInventory::instance().buyItem("Star", false);
  ps.SaveLookProperty(1, static_cast<int>(T::Shirt));
  Persona persona(G::Male);
  // Covers two kinds of gap: the shirt's entry is gone altogether, while the hair's entry stays
  // but holds null.
  persona.config.pop_back();  // no shirt selection at all
  persona.config[0].selectedLook = nullptr;
  persona.InitToOwned(ps);
  EXPECT_EQ(Name(persona, T::Hair), "Short");
  EXPECT_EQ(Name(persona, T::Shirt), "Star");
  // The missing shirt entry was added again and the emptied hair entry was filled in place, giving
  // two and not three.
  EXPECT_EQ(persona.config.size(), 2u);
}

TEST_F(PersonaOwnershipTest, SavePreferencesWritesGenderAndEveryPositionAndReadsBack) {
  // Spiky costs coins, so it has to be owned for the persona loaded at the end to keep it instead
  // of falling back to Short.
  PlayerInventory::instance().buyItem("Spiky", false);
  Persona persona(G::Female);
  persona.ChangeLook(Hair(2));
  persona.SavePreferences();
  EXPECT_TRUE(persona.IsLookActive(Hair(2)));
  EXPECT_FALSE(persona.IsLookActive(Hair(1)));
  // Compares addresses: the default is the configuration's own look, not a copy of it.
  EXPECT_EQ(persona.GetDefaultLookForType(T::Hair), &Hair(0));

  // Dropping the settings instance makes the checks below read what was stored, not values still
  // held in memory.
  ZbPlayerSettings::ResetInstance();
  ZbPlayerSettings& ps = ZbPlayerSettings::instance();
  EXPECT_EQ(ps.Model().genderSelect, 1);
  // The saved number is the look's position in its set: Spiky is at 2, and the untouched default
  // Plain is at 0.
  EXPECT_EQ(ps.LookPropertyForType(static_cast<int>(T::Hair)).activeIndex, 2);
  EXPECT_EQ(ps.LookPropertyForType(static_cast<int>(T::Shirt)).activeIndex, 0);
  const Persona loaded(ps);
  EXPECT_EQ(Name(loaded, T::Hair), "Spiky");
}

}  // namespace
