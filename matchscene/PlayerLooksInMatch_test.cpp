// The players of the game's match scene wear the shipped looks: the local player its saved looks,
// the career opponent the AI look of its definition with its store items.
#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "match/player/AiPlayerDefinitions.h"
#include "match/player/PlayerTemplates.h"
#include "matchscene/MatchSceneContent.h"
#include "matchscene/TableTennisMatchController.h"
#include "matchscene/testing/MatchTestKit.h"
#include "presentation/looks/AiPlayerLookInitialiser.h"
#include "presentation/looks/HumanPlayerLookInitialiser.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/seasons/PlayerDB.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"
#include "social/looks/AILooksDB.h"

namespace {

using namespace match_testing;
using T = CustomisationConfig::LookSetType;

class PlayerLooksInMatchTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    engine::Random::InitState(11);
    Seam<MatchEndServices>::Emplace<RecordingEndServices>(log);
  }
  void TearDown() override {
    Seam<MatchEndServices>::Emplace();
    SavedPlayerTest::TearDown();
  }
  static bool Active(const engine::Ref<engine::GameObject>& player, const char* part) {
    const auto found = player->transform()->FindDeep(part);
    return found && found->gameObject()->activeSelf();
  }
  static std::string Worn(const Persona& persona, T type) {
    const auto* look = persona.GetLookForType(type);
    return look == nullptr ? "none" : look->lookName;
  }
  std::shared_ptr<RecordingEndServices::Log> log = std::make_shared<RecordingEndServices::Log>();
};

TEST_F(PlayerLooksInMatchTest, BothPlayersAreDressedInTheShippedLooks) {
  ZbPlayerSettings& ps = ZbPlayerSettings::instance();
  ps.Model().genderSelect = 1;
  ps.SaveLookProperty(1, static_cast<int>(T::Hair));  // Spiky is for men: her default hair
  ps.SetUsedItem(static_cast<int>(StoreItemsConfig::ItemType::Shoe), "shoe2");
  MatchParameters::MatchParams& params = FreshMatchParams();
  params.matchType = MatchType::SinglePlayer;
  const auto db = PlayerDB::instance();
  ASSERT_TRUE(db && !db->players.empty());
  params.opponentDefinition = std::make_shared<PlayerDB::TournamentPlayer>(db->players.front());

  MatchSceneContent content = MatchSceneContent::Build();
  engine::Runtime::Step();
  ASSERT_TRUE(content.match());
  ASSERT_EQ(content.match()->players.size(), 2u);
  const auto human = content.match()->players[0]->gameObject();
  const auto computer = content.match()->players[1]->gameObject();

  const auto humanLooks = human->GetComponent<HumanPlayerLookInitialiser>();
  ASSERT_TRUE(humanLooks && humanLooks->body());
  EXPECT_EQ(humanLooks->body()->name(), std::string(PlayerTemplates::kPlayerModel));
  EXPECT_EQ(humanLooks->myPersona.gender, PersonaGender::Female);
  EXPECT_EQ(Worn(humanLooks->myPersona, T::Hair), "LongHairFemale");
  EXPECT_EQ(Worn(humanLooks->myPersona, T::Shoes), "ShoeRunnerFemale");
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
  EXPECT_TRUE(Active(computer, "Hair_Top_002"));
  EXPECT_FALSE(Active(computer, "Hair_Top_001"));
  EXPECT_FALSE(Active(computer, "F_SHIRT_001"));
  EXPECT_TRUE(Active(computer, "RUBBER001"));

  // The match plays on with the dressed bodies.
  engine::Runtime::RunFor(2.0f);
  EXPECT_TRUE(content.match()->ball);
}

TEST_F(PlayerLooksInMatchTest, EveryComputerPlayerDefinitionHasItsAiLook) {
  const auto definitions = AiPlayerDefinitions::instance();
  const auto looks = AILooksDB::instance();
  ASSERT_TRUE(definitions && looks);
  for (const auto& definition : definitions->players) {
    EXPECT_NE(looks->GetAiLook(definition.name), nullptr) << definition.name;
  }
}

}  // namespace
