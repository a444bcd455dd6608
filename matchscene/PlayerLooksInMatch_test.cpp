// The players of the game's match scene wear the shipped looks: the local player its saved looks,
// the career opponent the AI look of its definition with its store items.
#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/PlayerTemplates.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/testing/MatchTestKit.h"
#include "presentation/looks/AiPlayerLookInitialiser.h"
#include "presentation/looks/HumanPlayerLookInitialiser.h"
#include "presentation/looks/RemotePlayerLookInitialiser.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "save/records/PlayerModelRecords.h"
#include "social/looks/AILooksDB.h"

namespace {

using namespace match_testing;
using T = CustomisationConfig::LookSetType;

// Both the random seed and the end-of-match services are global, so the fixture sets them before
// each test and puts the services back afterwards. The saved player that the tests change comes
// from the base class, which is why its SetUp runs first and its TearDown last.
class PlayerLooksInMatchTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    // A fixed seed makes the random choices of the match repeat from run to run, so a failure can
    // be reproduced.
    engine::Random::InitState(11);
    // The end of a match would otherwise reach the saved player and the app's services; here it
    // goes to the recorder, which writes into the fixture's log.
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(log);
  }
  void TearDown() override {
    // Emplace without a type puts back the default services, as the module's registration does, so
    // the recorder does not leak into later tests.
    Seam<MatchEndServices>::Emplace();
    SavedPlayerTest::TearDown();
  }
  // Looks the part up by name at any depth below the player. A part that is not found counts as
  // inactive, so a false result means either absent or switched off, while a true one proves that
  // the part exists. Only the part's own switch is read, not those of its parents.
  static bool Active(const engine::Ref<engine::GameObject>& player, const char* part) {
    const auto found = player->transform()->FindDeep(part);
    return found && found->gameObject()->activeSelf();
  }
  // A missing look becomes the text "none", so a comparison fails with a readable message instead
  // of dereferencing null.
  static std::string Worn(const Persona& persona, T type) {
    const auto* look = persona.GetLookForType(type);
    return look == nullptr ? "none" : look->lookName;
  }
  // Held by shared pointer because the recorder installed in SetUp holds it too. The test
  // framework makes a new fixture for each test, so every test begins with an empty log.
  std::shared_ptr<RecordingEndServices::Log> log = std::make_shared<RecordingEndServices::Log>();
};

// Everything the looks depend on (gender, hair, shoes, opponent) is stored before the scene is
// built. The checks then go two ways: which look the persona chose, and which parts of the body
// model are switched on for it.
TEST_F(PlayerLooksInMatchTest, BothPlayersAreDressedInTheShippedLooks) {
  ZbPlayerSettings& ps = ZbPlayerSettings::instance();
  ps.Model().genderSelect = 1;
  ps.SaveLookProperty(1, static_cast<int>(T::Hair));  // Spiky is for men: her default hair
  // The shoes come from the store item in use, not from a saved look: shoe2 has to show up below
  // as ShoeRunnerFemale.
  ps.SetUsedItem(static_cast<int>(StoreItemsConfig::ItemType::Shoe), "shoe2");
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.matchType = MatchType::SinglePlayer;
  const auto db = PlayerDB::instance();
  ASSERT_TRUE(db && !db->players.empty());
  // The definition is a copy of the first tournament player, so nothing the match does to it can
  // change the database's own entry.
  params.opponentDefinition = std::make_shared<PlayerDB::TournamentPlayer>(db->players.front());

  MatchSceneContent content = MatchSceneContent::Build();
  // The match exists only once the start script has run, so one frame has to pass before
  // content.match() can be asked for its players.
  engine::Runtime::Step();
  ASSERT_TRUE(content.match());
  // Stops the test here if a player is missing, since the next lines index both places without a
  // check.
  ASSERT_EQ(content.match()->players.size(), 2u);
  const auto human = content.match()->players[0]->gameObject();
  const auto computer = content.match()->players[1]->gameObject();

  const auto humanLooks = human->GetComponent<HumanPlayerLookInitialiser>();
  ASSERT_TRUE(humanLooks && humanLooks->body());
  EXPECT_EQ(humanLooks->body()->name(), std::string(PlayerTemplates::kPlayerModel));
  EXPECT_EQ(humanLooks->myPersona.gender, PersonaGender::Female);
  EXPECT_EQ(Worn(humanLooks->myPersona, T::Hair), "LongHairFemale");
  EXPECT_EQ(Worn(humanLooks->myPersona, T::Shoes), "ShoeRunnerFemale");
  // Gender swaps whole parts of the model: F_BODY_001 has to be on while Body001 stays off.
  // Checking both catches a body that shows the two at once.
  EXPECT_TRUE(Active(human, "F_BODY_001"));
  EXPECT_FALSE(Active(human, "Body001"));
  EXPECT_TRUE(Active(human, "F_HAIR_TOP_001"));

  // Wang: the look ChinaA, shoe1 and paddle1.
  const auto aiLooks = computer->GetComponent<AiPlayerLookInitialiser>();
  ASSERT_TRUE(aiLooks && aiLooks->body());
  EXPECT_EQ(aiLooks->myPersona.gender, PersonaGender::Male);
  EXPECT_EQ(Worn(aiLooks->myPersona, T::Hair), "Spiky");
  EXPECT_EQ(Worn(aiLooks->myPersona, T::Shirt), "ShirtRed");
  EXPECT_EQ(Worn(aiLooks->myPersona, T::Shoes), "ShoeBasic");
  EXPECT_EQ(Worn(aiLooks->myPersona, T::Racket), "RacketBasic");
  // The hair look Spiky appears as Hair_Top_002, so the neighbouring Hair_Top_001 must be off.
  EXPECT_TRUE(Active(computer, "Hair_Top_002"));
  EXPECT_FALSE(Active(computer, "Hair_Top_001"));
  EXPECT_FALSE(Active(computer, "F_SHIRT_001"));
  EXPECT_TRUE(Active(computer, "RUBBER001"));

  // The match plays on with the dressed bodies.
  engine::Runtime::RunFor(2.0f);
  // After two more seconds of play the match must still hold a ball.
  EXPECT_TRUE(content.match()->ball);
}

// Looks are found by the definition's name, so a player added or renamed in one table but not in
// the other fails here. EXPECT inside the loop lets a single run report every name that has no
// look.
TEST_F(PlayerLooksInMatchTest, EveryComputerPlayerDefinitionHasItsAiLook) {
  const auto definitions = AiPlayerDefinitions::instance();
  const auto looks = AILooksDB::instance();
  ASSERT_TRUE(definitions && looks);
  for (const auto& definition : definitions->players) {
    EXPECT_NE(looks->GetAiLook(definition.name), nullptr) << definition.name;
  }
}

// The online opponent wears the looks its intro sent: her gender's parts, the shirt of the sent
// index in its colours, each part with its mesh, and the sets it did not send at their defaults.
TEST_F(PlayerLooksInMatchTest, TheOnlineOpponentWearsTheLooksItsIntroSent) {
  const auto config = CustomisationConfig::instance();
  ASSERT_TRUE(config);
  const CustomisationConfig::LookSet* shirts = nullptr;
  for (const auto& set : config->lookSets) {
    // Points into the configuration's own list, which stays alive through the config reference
    // held above.
    if (set.type == T::Shirt) shirts = &set;
  }
  ASSERT_TRUE(shirts);
  // The first female shirt after the default.
  int sent = -1;
  // The search ends at the first hit because sent is then no longer -1. If looks 0 and 1 are for
  // men, 2 is the female default and 3 is another female shirt, sent becomes 3.
  for (size_t i = 0; i < shirts->looks.size() && sent < 0; ++i) {
    const auto& look = shirts->looks[i];
    // The default is recognised by its address, so look must stay a reference into the set; a copy
    // would never compare equal. Sending the default itself would prove nothing, as a player that
    // ignored the message would wear it too.
    if (look.IsAvailable(PersonaGender::Female) && &look != shirts->GetDefaultLookForPersona(PersonaGender::Female))
      sent = static_cast<int>(i);
  }
  // Also guards the cast below, where -1 would turn into a huge index.
  ASSERT_GE(sent, 0);
  const CustomisationConfig::Look& shirt = shirts->looks[static_cast<size_t>(sent)];
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.matchType = MatchType::MultiPlayer;
  params.multiplayerParams.activeTag = 0;
  params.multiplayerParams.remoteLookGender = static_cast<int>(PersonaGender::Female);
  // Each entry pairs a look set with the index of a look in it. Only the shirt is sent, so all
  // other sets have to fall back to their defaults.
  params.multiplayerParams.remoteLooks = std::make_shared<const std::vector<CharacterLookProperty>>(
      std::vector<CharacterLookProperty>{{static_cast<int32_t>(T::Shirt), static_cast<int32_t>(sent)}});

  MatchSceneContent content = MatchSceneContent::Build();
  engine::Runtime::Step();
  ASSERT_TRUE(content.match());
  engine::Ref<RemotePlayerLookInitialiser> looks;
  for (const auto& player : content.match()->players) {
    // The opponent is found by its look component, not by its place in the list, so the test does
    // not depend on the order of the players.
    if (player && !looks) looks = player->GetComponent<RemotePlayerLookInitialiser>();
  }
  ASSERT_TRUE(looks && looks->body());
  EXPECT_EQ(looks->myPersona.gender, PersonaGender::Female);
  EXPECT_EQ(Worn(looks->myPersona, T::Shirt), shirt.lookName);
  const auto remote = looks->gameObject();
  EXPECT_TRUE(Active(remote, "F_BODY_001"));
  EXPECT_FALSE(Active(remote, "Body001"));
  // The male shirt must be off as well, or two shirts would be drawn over each other.
  EXPECT_FALSE(Active(remote, "Shirt001"));
  const auto shirtPart = remote->transform()->FindDeep("F_SHIRT_001");
  ASSERT_TRUE(shirtPart);
  const auto renderer = shirtPart->GetComponent<engine::SkinnedMeshRenderer>();
  ASSERT_TRUE(renderer && renderer->sharedMesh);
  EXPECT_FALSE(renderer->sharedMesh->normals.empty()) << "drawn lit, bent by its bones";
  // The sent index has to reach the material too: the red colour channel of the shirt's first
  // property is compared with the one the renderer draws with.
  EXPECT_EQ(renderer->material.GetColor("_ColorR"), shirt.lookProperties.front().colourRed);
  // A set it did not send: the default of her gender.
  const auto* hair = looks->myPersona.GetLookForType(T::Hair);
  ASSERT_NE(hair, nullptr);
  EXPECT_TRUE(hair->IsAvailable(PersonaGender::Female));
  EXPECT_TRUE(Active(remote, "F_HAIR_TOP_001"));
}

}  // namespace
