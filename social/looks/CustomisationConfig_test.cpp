/*
 * Checks the look rules on small sets built by hand, then checks that the shipped assets agree
 * with each other. The hand-built cases cover name variants, default looks, shader lookups,
 * constants and searches by type. They compare positions or addresses, so they prove which record
 * was found and not just that one was. The shipped-asset test loads the configs through their
 * singletons and follows the names and numbers that link them.
 */
#include "social/looks/CustomisationConfig.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/store/StoreItemsConfig.h"
#include "social/looks/AILooksDB.h"

namespace {

using Config = CustomisationConfig;
using T = Config::LookSetType;
using G = PersonaGender;

// A negative gender leaves the condition unchecked, so both genders may wear the look; 0 stands
// for Male and 1 for Female. The type stays Face, which matters to tests that depend on the kind.
Config::Look Named(std::string name, int gender = -1, int price = 0) {
  Config::Look look;
  look.lookName = std::move(name);
  look.price = price;
  if (gender >= 0) look.condition = {true, static_cast<G>(gender)};
  return look;
}

TEST(CustomisationConfigTest, LookByNameFollowsTheGenderVariantRule) {
  Config::LookSet set;
  // The expected numbers below are positions in this list: "X" is 0, "Top" is 2 and the two "Dup"
  // records are 5 and 6. "Dup" at 5 is for Female only, so a Male search has to pass it and reach
  // 6.
  set.looks = {Named("X", 0),          Named("XFemale", 1), Named("Top"), Named("Cap2", 0),
               Named("Cap2Female", 1), Named("Dup", 1),     Named("Dup")};
  const struct {
    const char* name;
    G gender;
    int expected;
  } cases[] = {
      {"XFemale", G::Male, 0},
      {"X", G::Female, 1},
      {"X", G::Male, 0},
      {"FemaleTop", G::Male, 2},
      {"Top", G::Female, -1},
      {"Cap2", G::Female, 4},
      {"Cap2Female", G::Female, 4},
      {"Cap2Female", G::Male, 3},
      // A look of the right name whose condition fails is skipped for a later one that fits.
      {"Dup", G::Male, 6},
      {"Missing", G::Male, -1},
      {"", G::Male, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.gender == G::Female ? " for Female" : " for Male"));
    EXPECT_EQ(set.GetLookIndexByName(c.name, c.gender), c.expected);
    const Config::Look* look = set.GetLookByName(c.name, c.gender);
    // Subtracting the start of the vector turns the pointer back into a position, so one expected
    // value checks both methods, with -1 for null.
    EXPECT_EQ(look == nullptr ? -1 : static_cast<int>(look - set.looks.data()), c.expected);
  }
}

TEST(CustomisationConfigTest, DefaultLookIsTheFirstFreeLookTheGenderMayWear) {
  Config::LookSet set;
  // "Paid" comes first but costs 50, so neither gender gets it. Male stops at position 1. Female
  // may not wear that one and stops at 2, before reaching "FemaleOnly", which would also fit.
  set.looks = {Named("Paid", -1, 50), Named("MaleOnly", 0), Named("Free"), Named("FemaleOnly", 1)};
  EXPECT_EQ(set.GetDefaultLookForPersona(G::Male), &set.looks[1]);
  EXPECT_EQ(set.GetDefaultLookForPersona(G::Female), &set.looks[2]);

  Config::LookSet paidOnly;
  // A price of 1 is the lowest that is not free, so this also pins the boundary of IsFree.
  paidOnly.looks = {Named("A", -1, 1), Named("B", -1, 200)};
  EXPECT_EQ(paidOnly.GetDefaultLookForPersona(G::Male), nullptr);
}

TEST(CustomisationConfigTest, ShaderDefinitionComesFromTheFirstEntryOfTheRoleOnly) {
  using Use = Config::ShaderUseType;
  Config config;
  // The second entry does hold the use asked for first below. Null is still expected, because the
  // first entry of the role ends the search.
  config.shaderDefinitions = {{Config::ShaderDefinitionName::ShirtTypeShader, {{Use::MatchAIPlayer, 1}}},
                              {Config::ShaderDefinitionName::ShirtTypeShader, {{Use::MatchHumanPlayer, 2}}}};
  EXPECT_EQ(config.GetShaderDefinition(Config::ShaderDefinitionName::ShirtTypeShader, Use::MatchHumanPlayer), nullptr);
  ASSERT_NE(config.GetShaderDefinition(Config::ShaderDefinitionName::ShirtTypeShader, Use::MatchAIPlayer), nullptr);
  EXPECT_EQ(config.GetShaderDefinition(Config::ShaderDefinitionName::SkinTypeShader, Use::MatchAIPlayer), nullptr);
}

TEST(CustomisationConfigTest, MatchShaderUseTypeByShadingAndPlayer) {
  using S = Config::ShadingType;
  using P = Config::PlayerType;
  using U = Config::ShaderUseType;
  EXPECT_EQ(Config::MatchShaderUseType(S::Normal, P::Human), U::MatchHumanPlayer);
  EXPECT_EQ(Config::MatchShaderUseType(S::Normal, P::AI), U::MatchAIPlayer);
  EXPECT_EQ(Config::MatchShaderUseType(S::Ambient, P::Human), U::MatchHumanPlayerAmbient);
  EXPECT_EQ(Config::MatchShaderUseType(S::Ambient, P::AI), U::MatchAIPlyerAmbient);
}

TEST(CustomisationConfigTest, ConstantsSetTheirKindAndAnUnknownKindSetsNothing) {
  using C = Config::ShaderConfig::PropertyConstant;
  Config::ShaderConfig setUp;
  // The third constant has a type number outside the enumeration and both values filled in, so a
  // write of either kind would show up in the last two checks.
  setUp.constants = {{"_Wrap", C::Type::FloatType, 0.5f, {}},
                     {"_Tint", C::Type::ColorType, 0.0f, engine::Color(0, 1, 0, 1)},
                     {"_Odd", static_cast<C::Type>(7), 3.0f, engine::Color(1, 1, 1, 1)}};
  engine::Material material;
  setUp.ApplyOn(material);
  EXPECT_FLOAT_EQ(material.GetFloat("_Wrap"), 0.5f);
  EXPECT_EQ(material.GetColor("_Tint").g, 1.0f);
  EXPECT_FALSE(material.HasFloat("_Odd"));
  EXPECT_EQ(material.colors.count("_Odd"), 0u);
}

// The shipped looks: every set dresses both genders, the store's shoes and rackets find their
// looks, and every opponent finds its AI look.
TEST(CustomisationConfigTest, ShippedLooksFitTheCatalogueAndTheOpponents) {
  engine::Runtime::Reset();
  const auto config = Config::instance();
  const auto ai = AILooksDB::instance();
  const auto catalogue = StoreItemsConfig::instance();
  // A fatal check, because everything after it reads through these three pointers.
  ASSERT_TRUE(config && ai && catalogue);
  std::set<T> types;
  for (const auto& set : config->lookSets) {
    SCOPED_TRACE(set.lookSetName);
    types.insert(set.type);
    EXPECT_NE(set.GetDefaultLookForPersona(G::Male), nullptr);
    EXPECT_NE(set.GetDefaultLookForPersona(G::Female), nullptr);
    for (const auto& look : set.looks) {
      // Holds for looks that name their type and for those that inherit it from the set while
      // being read. ApplyLook clears parts by the look's type, so a mismatch would clear another
      // kind.
      EXPECT_EQ(look.type, set.type) << look.lookName;
      for (const auto& p : look.lookProperties) {
        // Follows the same two steps as ApplyLook, for the AI ambient use alone; the other uses
        // are not covered here.
        const auto* use = config->GetShaderDefinition(p.shaderName, Config::ShaderUseType::MatchAIPlyerAmbient);
        ASSERT_NE(use, nullptr) << look.lookName;
        EXPECT_NE(config->GetShaderConfig(use->shaderConfig), nullptr) << look.lookName;
      }
    }
  }
  // The set drops duplicates, so nine distinct types means that each kind has at least one look
  // set.
  EXPECT_EQ(types.size(), static_cast<size_t>(Config::kLookSetTypeCount));
  const auto* shoes = config->GetLookSetForType(T::Shoes);
  const auto* rackets = config->GetLookSetForType(T::Racket);
  ASSERT_TRUE(shoes && rackets);
  for (const auto* item : catalogue->GetItemsForType(StoreItemsConfig::ItemType::Shoe, true)) {
    EXPECT_NE(shoes->GetLookByName(item->customisationLookName, G::Male), nullptr) << item->id();
    EXPECT_NE(shoes->GetLookByName(item->customisationLookName, G::Female), nullptr) << item->id();
  }
  for (const auto* item : catalogue->GetItemsForType(StoreItemsConfig::ItemType::Racket, true)) {
    // Rackets are looked up for Male only, which strips "Female" and asks for the plain name.
    // Shoes above must have a variant for both genders.
    EXPECT_NE(rackets->GetLookByName(item->customisationLookName, G::Male), nullptr) << item->id();
  }
  // Without this an empty list would pass, since the loop below would check nothing.
  ASSERT_FALSE(ai->looks.empty());
  for (const auto& look : ai->looks) {
    for (const auto& component : look.lookComponents) {
      EXPECT_TRUE(component.IsAvailable(look.gender)) << look.lookName << " " << component.lookName;
    }
  }
  // The opponents are checked only when their database loads; its absence does not fail the test.
  if (const auto db = PlayerDB::instance()) {
    for (const auto& player : db->players) {
      EXPECT_NE(ai->GetAiLook(player.lookName.lookName), nullptr) << player.playerName;
    }
  }
  engine::Runtime::Reset();
}

}  // namespace

namespace {

TEST(CustomisationConfigTest, LookupsByTypeAndNameAndByGender) {
  Config config;
  Config::LookSet first{"Hair", {Named("Short", 0), Named("Long", 1), Named("Cap")}, T::Hair};
  Config::LookSet second{"More hair", {Named("Bun", 1), Named("Short")}, T::Hair};
  // Named leaves the type at Face. It is corrected here, before the sets are copied into the
  // config, as later changes to these locals would not reach the copies.
  for (auto* set : {&first, &second}) {
    for (auto& look : set->looks) look.type = T::Hair;
  }
  config.lookSets = {{"Shirt", {Named("Bun")}, T::Shirt}, first, second};
  const Config::Look* bun = config.GetLookForTypeAndName(T::Hair, "Bun");
  ASSERT_NE(bun, nullptr);
  EXPECT_EQ(bun, &config.lookSets[2].looks[0]);  // the second set of the type, not the shirt
  // Both Hair sets hold a "Short"; the earlier set wins.
  EXPECT_EQ(config.GetLookForTypeAndName(T::Hair, "Short"), &config.lookSets[1].looks[0]);
  EXPECT_EQ(config.GetLookForTypeAndName(T::Hair, "short"), nullptr);
  EXPECT_EQ(config.GetLookForTypeAndName(T::Face, "Bun"), nullptr);
  // The record exists, but in the second Hair set, and GetLookIndex searches only the first.
  EXPECT_EQ(config.GetLookIndex(T::Hair, bun), -1);

  std::vector<std::string> female;
  for (const auto* look : config.lookSets[1].GetLooksApplicableForPersona(G::Female)) female.push_back(look->lookName);
  // "Short" is for Male and drops out; "Cap" has no condition and stays, in set order.
  EXPECT_EQ(female, (std::vector<std::string>{"Long", "Cap"}));

  // A clone is a record of its own.
  Config::LookSet copy = config.lookSets[1].Clone();
  copy.looks[0].lookName = "Changed";
  EXPECT_EQ(config.lookSets[1].looks[0].lookName, "Short");
  EXPECT_EQ(copy.looks[0].condition.Clone().gender, G::Male);
}

}  // namespace
