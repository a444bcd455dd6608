/*
 * Checks how human and computer players get a body and are dressed. The fixture installs the
 * customisation looks, a table of three AI looks, the match parameters and the player templates,
 * all reached through global state. Each test adjusts those sources first and creates the player
 * afterwards, because a player is built and dressed when its object wakes. The results are then
 * read from the persona and from the active flags and materials of the body's parts.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/PlayerTemplates.h"
#include "match/player/TableTennisAIPlayer.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/setup/MatchParameters.h"
#include "presentation/looks/AiPlayerLookInitialiser.h"
#include "presentation/looks/HumanPlayerLookInitialiser.h"
#include "presentation/looks/PlayerTemplateLooks.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "social/looks/AILooksDB.h"
#include "social/looks/PersonaModel.h"
#include "social/testing/LooksForTests.h"

namespace {

using T = CustomisationConfig::LookSetType;
using G = PersonaGender;
using ItemType = StoreItemsConfig::ItemType;
using engine::GameObject;
using engine::Ref;
using Params = MatchParameters::MatchParams;

// An AI look of the gender wearing one shirt of its own.
AILooksDB::AIPlayerLook AiLook(std::string name, G gender, std::string shirt, std::string model) {
  AILooksDB::AIPlayerLook look;
  look.lookName = std::move(name);
  look.gender = gender;
  CustomisationConfig::Look component;
  component.lookName = std::move(shirt);
  component.type = T::Shirt;
  CustomisationConfig::LookProperty p;
  p.modelName = std::move(model);
  p.shaderName = CustomisationConfig::ShaderDefinitionName::ShirtTypeShader;
  // This blue travels through the dressing into the shirt's material, where a later test reads it
  // back as a blue component of 1.
  p.colourRed = engine::Color(0, 0, 1, 1);
  component.lookProperties.push_back(p);
  look.lookComponents.push_back(component);
  return look;
}

// The fixture keeps hold of the same parameters object it gives to MatchParameters, so a test
// changes the match by writing to params before it creates a player.
class PlayerLookInitialisersTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    looks_for_tests::Install();
    auto ai = std::make_shared<AILooksDB>();
    // Two male entries stand around a female one. Index 0 is A, 1 is B and 2 is C, so the tests
    // can tell a match by name from the first entry or an entry chosen by index.
    ai->looks = {AiLook("A", G::Male, "ShirtA", "Shirt001"), AiLook("B", G::Female, "ShirtB", "F_SHIRT_001"),
                 AiLook("C", G::Male, "ShirtC", "Shirt001")};
    AILooksDB::SetInstance(ai);
    params = std::make_shared<Params>();
    MatchParameters::InitParameters(params);
    // The tests instantiate the human, the computer and the plain body model by template name, so
    // the templates have to be registered before any test body runs.
    PlayerTemplates::Register(PlayerTemplateLooks());
  }
  void TearDown() override {
    // The parameters, the AI table and the looks are global, so they are taken down here, before
    // the base fixture's own teardown, or the next test would start with them.
    MatchParameters::ResetInitParameters();
    AILooksDB::ResetInstance();
    looks_for_tests::Uninstall();
    SavedPlayerTest::TearDown();
  }

  static Ref<GameObject> Part(const Ref<GameObject>& player, const std::string& name) {
    // The search has to reach switched-off parts too, since several tests assert that a part it
    // returns is inactive. An unknown name gives an empty Ref.
    const auto found = player->transform()->FindDeep(name);
    return found ? found->gameObject() : Ref<GameObject>();
  }
  static std::string Worn(const Persona& persona, T type) {
    // An empty slot becomes the word "none", so an expectation can compare plain strings and a
    // failure prints something readable.
    const auto* look = persona.GetLookForType(type);
    return look == nullptr ? "none" : look->lookName;
  }
  // A computer player with its initialiser set before the object wakes.
  Ref<GameObject> Computer(int defaultLookIndex) {
    auto player = GameObject::Create("Computer");
    // The object stays inactive while it is assembled. If the initialiser woke as soon as it was
    // added, it would create a body before the template name and the default index were set.
    player->SetActive(false);
    player->AddComponent<TableTennisAIPlayer>();
    player->AddComponent<PersonaModel>();
    auto looks = player->AddComponent<AiPlayerLookInitialiser>();
    looks->playerModelTemplate = PlayerTemplates::kPlayerModel;
    looks->defaultLookIndex = defaultLookIndex;
    player->SetActive(true);
    return player;
  }

  std::shared_ptr<Params> params;
};

TEST_F(PlayerLookInitialisersTest, HumanIsDressedFromTheSavedLooks) {
  ZbPlayerSettings& ps = ZbPlayerSettings::instance();
  // With the saved gender at 1 the female variants are expected below. The shirt comes from a
  // saved look index, while the shoes come from the used store item, so both sources are covered.
  ps.Model().genderSelect = 1;
  ps.SaveLookProperty(4, static_cast<int>(T::Shirt));
  ps.SetUsedItem(static_cast<int>(ItemType::Shoe), "shoe2");

  const auto player = engine::Templates::Instantiate(PlayerTemplates::kHumanPlayer);
  ASSERT_TRUE(player);
  const auto initialiser = player->GetComponent<HumanPlayerLookInitialiser>();
  ASSERT_TRUE(initialiser && initialiser->body());
  EXPECT_EQ(initialiser->body()->transform()->parent(), player->transform());
  EXPECT_EQ(Worn(initialiser->myPersona, T::Shirt), "BlueFemale");
  EXPECT_EQ(Worn(initialiser->myPersona, T::Shoes), "ShoeRunnerFemale");

  // Dressing switches on the model of the worn look and switches off the other gender's model for
  // the same slot, so each pair is checked from both sides.
  EXPECT_TRUE(Part(player, "F_SHIRT_001")->activeSelf());
  EXPECT_FALSE(Part(player, "Shirt001")->activeSelf());
  EXPECT_TRUE(Part(player, "F_BODY_001")->activeSelf());
  EXPECT_FALSE(Part(player, "Body001")->activeSelf());
  EXPECT_TRUE(Part(player, "Body")->activeSelf());  // the skeleton is no look part
  EXPECT_TRUE(Part(player, "RUBBER001")->activeSelf());
  // The same shirt slot gets a different shader depending on who wears it: "Cutout" for the human
  // here, "Plain" for the computer in a later test.
  EXPECT_EQ(Part(player, "F_SHIRT_001")->GetComponent<engine::Renderer>()->material.shader, "Cutout");
  EXPECT_TRUE(Part(player, "SHOES002")->GetComponent<engine::SkinnedMeshRenderer>()->updateWhenOffscreen);

  // The see-through parts follow the ball: the shirt's set-up for the normal human match.
  const auto human = player->GetComponent<TableTennisHumanPlayer>();
  const auto model = player->GetComponent<PersonaModel>();
  // The size is asserted first, because the last check reads element 0. Comparing with the model's
  // own list shows that the player received exactly the parts the dressing collected.
  ASSERT_EQ(human->updateBallPos.size(), 1u);
  EXPECT_EQ(human->updateBallPos, model->partsToUpdateForTransparentShader);
  EXPECT_EQ(human->updateBallPos[0], Part(player, "F_SHIRT_001")->transform());
}

TEST_F(PlayerLookInitialisersTest, ForcedShoeAndRacketAreForThisMatchOnly) {
  ZbPlayerSettings& ps = ZbPlayerSettings::instance();
  ps.Model().genderSelect = 1;
  ps.SetUsedItem(static_cast<int>(ItemType::Shoe), "shoe2");
  const auto catalogue = StoreItemsConfig::instance();
  // The saved shoe is shoe2 and the forced one is shoe1, so the persona's look tells which of them
  // won. The settings must still name shoe2 afterwards.
  params->shoeOverride = StoreItemsConfig::OverrideFor(catalogue->FindItemWithId("shoe1"));
  params->racketOverride = StoreItemsConfig::OverrideFor(catalogue->FindItemWithId("paddle2"));

  const auto player = engine::Templates::Instantiate(PlayerTemplates::kHumanPlayer);
  const auto& persona = player->GetComponent<HumanPlayerLookInitialiser>()->myPersona;
  EXPECT_EQ(Worn(persona, T::Shoes), "ShoeBasicFemale");
  EXPECT_EQ(Worn(persona, T::Racket), "RacketPro");  // looked up for Male
  EXPECT_EQ(ps.IdOfUsedItem(static_cast<int>(ItemType::Shoe)), "shoe2");

  // A forced racket whose look exists only for women is not found for Male: the saved one stays.
  params->racketOverride = StoreItemsConfig::OverrideFor(catalogue->FindItemWithId("paddle3"));
  // The override's data stays in place and only its flag is cleared, which is enough to bring the
  // saved runner shoe back.
  params->shoeOverride.shouldUseOverride = false;
  // The first player was dressed when it was created, so the changed overrides are tried on a new
  // one.
  const auto other = engine::Templates::Instantiate(PlayerTemplates::kHumanPlayer);
  const auto& second = other->GetComponent<HumanPlayerLookInitialiser>()->myPersona;
  EXPECT_EQ(Worn(second, T::Racket), "RacketBasic");
  EXPECT_EQ(Worn(second, T::Shoes), "ShoeRunnerFemale");
}

TEST_F(PlayerLookInitialisersTest, SkippedDressingLeavesTheBodyUndressedAndNoBallParts) {
  auto player = GameObject::Create("Human");
  player->SetActive(false);
  const auto human = player->AddComponent<TableTennisHumanPlayer>();
  // A leftover entry is planted on purpose. The empty list below then proves that the initialiser
  // cleared it, not merely that nothing was ever added.
  human->updateBallPos.push_back(player->transform());
  player->AddComponent<PersonaModel>();
  auto looks = player->AddComponent<HumanPlayerLookInitialiser>();
  looks->playerModelTemplate = PlayerTemplates::kPlayerModel;
  looks->skipShaderInitialization = true;
  player->SetActive(true);

  ASSERT_TRUE(looks->body());
  EXPECT_TRUE(human->updateBallPos.empty());
  EXPECT_TRUE(looks->myPersona.config.empty());
  // The male and the female shirt are both on because no look has chosen between them, and the
  // empty shader name shows that the material was not set up either.
  EXPECT_TRUE(Part(player, "Shirt001")->activeSelf());
  EXPECT_TRUE(Part(player, "F_SHIRT_001")->activeSelf());
  EXPECT_TRUE(Part(player, "Shirt001")->GetComponent<engine::Renderer>()->material.shader.empty());
}

TEST_F(PlayerLookInitialisersTest, TheBodysLeftHandBecomesTheServeHand) {
  // The hand hangs under an arm rather than directly under the root, so the test passes only if
  // the search goes below the first level.
  engine::Templates::Register("HandModel", [](Ref<GameObject> root) {
    auto arm = GameObject::Create("Arm", root->transform());
    GameObject::Create("HAND LEFT", arm->transform());
  });
  auto player = GameObject::Create("Computer");
  player->SetActive(false);
  const auto ai = player->AddComponent<TableTennisAIPlayer>();
  // This player has no PersonaModel, so the test also shows that the body is created and the hand
  // handed over without one.
  auto looks = player->AddComponent<AiPlayerLookInitialiser>();
  looks->playerModelTemplate = "HandModel";
  player->SetActive(true);
  ASSERT_TRUE(ai->serveHand);
  EXPECT_EQ(ai->serveHand->name(), "HAND LEFT");
}

// Which AI look the computer wears: the opponent definition's (or the table's first), else the
// one named like the computer definition, else the entry at defaultLookIndex.
TEST_F(PlayerLookInitialisersTest, AiLookLookupChain) {
  // The rows make the sources disagree. In the first, the default index would give A and the
  // computer definition C, so B can only come from the opponent definition. In the third, the
  // index would give B, so C can only come from the name.
  const struct {
    const char* label;
    const char* opponentLook;  // null: no opponent definition
    const char* aiName;        // null: no computer definition
    int defaultLookIndex;
    const char* expected;  // null: none
  } cases[] = {
      {"opponent's look", "B", "C", 0, "B"},
      {"opponent's unknown look falls to the table's first", "Nope", "C", 2, "A"},
      {"computer definition by name", nullptr, "C", 1, "C"},
      {"unknown computer definition: the default index", nullptr, "Nope", 2, "C"},
      {"nothing named: the default index", nullptr, nullptr, 1, "B"},
      {"a default index outside the table", nullptr, nullptr, 3, nullptr},
      {"a negative default index", nullptr, nullptr, -1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // All rows share one params object. Without these resets a definition from an earlier row
    // would decide the later rows that leave it null.
    params->opponentDefinition.reset();
    params->aiDefinition.reset();
    if (c.opponentLook != nullptr) {
      auto opponent = std::make_shared<PlayerDB::TournamentPlayer>();
      opponent->lookName.lookName = c.opponentLook;
      params->opponentDefinition = opponent;
    }
    if (c.aiName != nullptr) {
      auto ai = std::make_shared<AiPlayerDefinition>();
      ai->name = c.aiName;
      params->aiDefinition = ai;
    }
    const auto looks = Computer(c.defaultLookIndex)->GetComponent<AiPlayerLookInitialiser>();
    const auto* look = looks->GetLookForAIPlayer();
    // A missing look and a null expectation both turn into "none", so they compare equal without
    // dereferencing a null pointer.
    EXPECT_EQ(look == nullptr ? std::string("none") : look->lookName, c.expected == nullptr ? "none" : c.expected);
  }

  // The last row left both definitions unset, so only the default index remains, and in an empty
  // table even index 0 has no entry.
  AILooksDB::instance()->looks.clear();
  EXPECT_EQ(Computer(0)->GetComponent<AiPlayerLookInitialiser>()->GetLookForAIPlayer(), nullptr);
}

TEST_F(PlayerLookInitialisersTest, OpponentItemsFallBackToTheFirstOfTheirType) {
  PlayerDB::TournamentPlayer definition;
  // A missing item becomes an empty id, so a failed lookup shows up as a mismatch instead of a
  // crash.
  const auto id = [](const StoreItemsConfig::StoreItem* item) { return item == nullptr ? std::string() : item->id(); };
  EXPECT_EQ(id(AiPlayerLookInitialiser::GetItemForTypeAndId(ItemType::Shoe, &definition, "shoe2")), "shoe2");
  EXPECT_EQ(id(AiPlayerLookInitialiser::GetItemForTypeAndId(ItemType::Shoe, &definition, "nope")), "shoe1");
  // Without a definition the requested id does not count: shoe2 exists in the catalogue, yet the
  // first shoe is returned.
  EXPECT_EQ(id(AiPlayerLookInitialiser::GetItemForTypeAndId(ItemType::Shoe, nullptr, "shoe2")), "shoe1");
  EXPECT_EQ(id(AiPlayerLookInitialiser::GetItemForTypeAndId(ItemType::Racket, nullptr, "")), "paddle1");
}

TEST_F(PlayerLookInitialisersTest, OpponentIsDressedFromItsLooksEntryAndItsItems) {
  auto opponent = std::make_shared<PlayerDB::TournamentPlayer>();
  opponent->lookName.lookName = "B";
  opponent->shoeId = "nope";  // matches no item: the catalogue's first shoe
  opponent->racketId = "paddle2";
  params->opponentDefinition = opponent;

  const auto player = engine::Templates::Instantiate(PlayerTemplates::kComputerPlayer);
  const auto looks = player->GetComponent<AiPlayerLookInitialiser>();
  ASSERT_TRUE(looks && looks->body());
  const Persona& persona = looks->myPersona;
  // The gender comes from look entry B. It also decides which variant of each item is worn, hence
  // the female name for shoe1 below.
  EXPECT_EQ(persona.gender, G::Female);
  EXPECT_EQ(Worn(persona, T::Shirt), "ShirtB");  // the entry's own record
  EXPECT_EQ(Worn(persona, T::Skin), "SkinAFemale");
  EXPECT_EQ(Worn(persona, T::Shoes), "ShoeBasicFemale");
  EXPECT_EQ(Worn(persona, T::Racket), "RacketPro");

  const auto shirt = Part(player, "F_SHIRT_001");
  EXPECT_TRUE(shirt->activeSelf());
  EXPECT_FALSE(Part(player, "Shirt001")->activeSelf());
  EXPECT_EQ(shirt->GetComponent<engine::Renderer>()->material.shader, "Plain");  // the AI's normal use
  // The expected 1.0 is the blue that AiLook put into colourRed, found again under the material's
  // "_ColorR".
  EXPECT_EQ(shirt->GetComponent<engine::Renderer>()->material.GetColor("_ColorR").b, 1.0f);
}

TEST_F(PlayerLookInitialisersTest, WithoutAnAiLookTheBodyKeepsItsAuthoredLooks) {
  // This empties the table SetUp installed, before the player is created, so neither a name nor
  // the default index can find a look.
  AILooksDB::instance()->looks.clear();
  const auto player = engine::Templates::Instantiate(PlayerTemplates::kComputerPlayer);
  const auto looks = player->GetComponent<AiPlayerLookInitialiser>();
  ASSERT_TRUE(looks->body());
  // A body with an empty persona shows that creating the model does not depend on finding a look
  // for it.
  EXPECT_TRUE(looks->myPersona.config.empty());
  // The body as it is made: a man, the female parts switched off.
  EXPECT_TRUE(Part(player, "Shirt001")->activeSelf());
  EXPECT_FALSE(Part(player, "F_SHIRT_001")->activeSelf());
}

}  // namespace
