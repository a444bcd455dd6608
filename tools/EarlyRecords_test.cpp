/*
 * Checks the tournament and character records in three ways: built in code, read from JSON text
 * through the from_json readers, and loaded as whole tool scenes from the shipped assets. The
 * fixture resets the runtime around each test and registers both tool scenes, so a test can load
 * either by name. Scene tests load the scene, run a single Step, which is enough to bring the
 * report and the quit, and then judge the run by its exit code and the captured log lines.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "tools/EarlyCareerTool.h"
#include "tools/GameCharacter.h"
#include "tools/GameCharactersDB.h"
#include "tools/GameCharactersTool.h"
#include "tools/Tournament.h"
#include "tools/TournamentDefinitions.h"

namespace {

using Definitions = TournamentDefinitions;

// Builds a stage with only its opponent levels open to the caller. The level difference is the
// same -1 to 1 in each stage, so a test has to tell stages apart by their levels.
Definitions::TournamentStageDefinition Stage(float low, float high) {
  Definitions::TournamentStageDefinition stage;
  stage.minOpponentLevel = low;
  stage.maxOpponentLevel = high;
  stage.desiredLevelDifferenceForOpponent = {-1, 1};
  return stage;
}

class EarlyRecordsTest : public ::testing::Test {
 protected:
  // Registration has to follow the reset; the last part of the shipped assets test keeps the same
  // order when it resets halfway.
  void SetUp() override {
    engine::Runtime::Reset();
    EarlyCareerTool::Register();
    GameCharactersTool::Register();
  }
  void TearDown() override { engine::Runtime::Reset(); }
};

TEST_F(EarlyRecordsTest, ANewTournamentLaysOutItsStagesInOrderAndDropsThePreviousOnes) {
  engine::Ref<Tournament> tournament = engine::GameObject::Create("Tournament")->AddComponent<Tournament>();
  Definitions::TournamentDefinition three;
  three.stages = {Stage(1, 2), Stage(2, 4), Stage(4, 8)};
  tournament->StartNewTournament(three);
  ASSERT_EQ(tournament->stages.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(tournament->stages[i].definition.minOpponentLevel, three.stages[i].minOpponentLevel);
    EXPECT_FLOAT_EQ(tournament->stages[i].definition.maxOpponentLevel, three.stages[i].maxOpponentLevel);
    // A freshly laid out stage has neither an opponent nor a result; only its definition is filled
    // in.
    EXPECT_FALSE(tournament->stages[i].opponent);
    EXPECT_FALSE(tournament->stages[i].passed);
  }
  // Marks the old first stage as passed, so that the check after the next start can tell a new
  // stage from a reused one.
  tournament->stages[0].passed = true;
  Definitions::TournamentDefinition one;
  one.stages = {Stage(9, 10)};
  tournament->StartNewTournament(one);
  ASSERT_EQ(tournament->stages.size(), 1u);
  EXPECT_FLOAT_EQ(tournament->stages[0].definition.minOpponentLevel, 9);
  EXPECT_FALSE(tournament->stages[0].passed);
  // A definition without stages is accepted and leaves the tournament empty, so the single stage
  // from before must go too.
  tournament->StartNewTournament({});
  EXPECT_TRUE(tournament->stages.empty());
}

TEST_F(EarlyRecordsTest, NewCharacterRecordsStartWithEmptySkillLists) {
  // Declared const with no initialiser, which the language accepts only while each plain field has
  // a default of its own. A new int field without one would stop this test from compiling.
  const GameCharacter character;
  EXPECT_TRUE(character.skills.skills.empty());
  EXPECT_EQ(character.experience, 0);
  const GameCharactersDB::CharacterDefinition definition;
  EXPECT_TRUE(definition.skills.skills.empty());
  engine::Ref<GameCharactersDB> db = engine::GameObject::Create("DB")->AddComponent<GameCharactersDB>();
  EXPECT_TRUE(db->characters.empty());
  const Definitions definitions;
  EXPECT_TRUE(definitions.players.empty());
}

// Each authored record refuses what it cannot mean, naming the key.
TEST_F(EarlyRecordsTest, AuthoredRecordsRefuseWhatTheyCannotMean) {
  // The key is the field name that the error text has to contain for this JSON.
  struct Case {
    const char* json;
    const char* key;
  };
  // Skill indexes 7 and -1 lie just outside the skill kinds, which run from 0 to 6. The other two
  // records hold an empty name and a negative AI definition.
  const Case players[] = {
      {R"({"players": [{"name": "A", "skils": [{"skillTypeIndex": 7, "skillValue": 1}]}]})", "skillTypeIndex"},
      {R"({"players": [{"name": "A", "skils": [{"skillTypeIndex": -1}]}]})", "skillTypeIndex"},
      {R"({"players": [{"name": ""}]})", "name"},
      {R"({"players": [{"name": "A", "playerAIDefinition": -1}]})", "playerAIDefinition"},
  };
  for (const Case& c : players) {
    Definitions definitions;
    try {
      from_json(nlohmann::json::parse(c.json), definitions);
      // Reached only when the reader accepts the record. It prints the JSON and lets the loop go
      // on, so one run shows each record that was wrongly accepted.
      ADD_FAILURE() << c.json;
    } catch (const engine::json::SchemaError& e) {
      // Only the key is searched for, so the rest of the message can be reworded without touching
      // the test.
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
  // An empty list is refused, and so is a level range from 3 down to 2, where the message has to
  // name the maximum.
  const Case tools[] = {
      {R"({"tournaments": []})", "tournaments"},
      {R"({"tournaments": [{"stages": [{"minOpponentLevel": 3, "maxOpponentLevel": 2}]}]})", "maxOpponentLevel"},
  };
  for (const Case& c : tools) {
    EarlyCareerToolSettings settings;
    try {
      from_json(nlohmann::json::parse(c.json), settings);
      ADD_FAILURE() << c.json;
    } catch (const engine::json::SchemaError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
  // Kind 9 is above Serve, which is 6. It sits two levels below the character, so the error has to
  // come up through the skill list with its key intact.
  const Case characters[] = {
      {R"({"characters": [{"name": "A", "skills": {"skills": [{"skillType": 9}]}}]})", "skillType"},
      {R"({"characters": [{"flag": 2}]})", "name"},
  };
  for (const Case& c : characters) {
    GameCharactersSettings settings;
    try {
      from_json(nlohmann::json::parse(c.json), settings);
      ADD_FAILURE() << c.json;
    } catch (const engine::json::SchemaError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
}

// The tool scenes hold their components, filled from the shipped assets, and report them.
TEST_F(EarlyRecordsTest, TheToolScenesReportTheTournamentAndTheCharactersOfTheShippedAssets) {
  // The capture starts before the scene loads, so that it also holds lines logged while the scene
  // is built.
  engine::LogCapture log;
  engine::SceneManager::LoadSceneNow(EarlyCareerTool::kScene);
  const engine::Ref<EarlyCareerTool> career = engine::Object::FindObjectOfType<EarlyCareerTool>();
  ASSERT_TRUE(career);
  // Both references are set by the scene's builder, so they are checked before the first frame
  // runs.
  EXPECT_TRUE(career->tournament);
  EXPECT_TRUE(career->career);
  engine::Runtime::Step();
  EXPECT_EQ(engine::Application::exitCode(), 0);
  // These lines pin the asset's values as well as the report's format: levels have one decimal and
  // skills two. Editing the first tournament or Lin in the shipped assets means editing them here.
  EXPECT_TRUE(log.Has("Tournament 0: 3 stages"));
  EXPECT_TRUE(log.Has("Stage 1: opponent levels 1.0 to 3.0, level difference -1.0 to 0.0, no opponent, not passed"));
  EXPECT_TRUE(log.Has("Player Lin: computer tuning 2, Attack 0.70, Defence 0.65, Backspin 0.60, Serve 0.70"));

  // The first scene has already quit, so the second starts from a fresh runtime with its own scene
  // registered again. The log is cleared so that only the second run's lines can meet the checks
  // below.
  engine::Runtime::Reset();
  GameCharactersTool::Register();
  log.Clear();
  engine::SceneManager::LoadSceneNow(GameCharactersTool::kScene);
  const engine::Ref<GameCharactersTool> characters = engine::Object::FindObjectOfType<GameCharactersTool>();
  ASSERT_TRUE(characters);
  ASSERT_TRUE(characters->database);
  ASSERT_EQ(characters->database->characters.size(), 3u);
  // Position 1 holding Speed shows that the skills keep the order in which the asset lists them.
  EXPECT_EQ(characters->database->characters[0].skills.skills[1].skillType, PlayerSkillType::Speed);
  engine::Runtime::Step();
  EXPECT_EQ(engine::Application::exitCode(), 0);
  EXPECT_TRUE(log.Has("Game characters: 3"));
  EXPECT_TRUE(log.Has("Character Bruno: flag 7, Defence 0.40, Backspin 0.30, Serve 0.25"));
}

// A definition outside the list is refused with status 2.
TEST_F(EarlyRecordsTest, ADefinitionOutsideTheListEndsTheRunAsBadInput) {
  engine::LogCapture log;
  // The option is set before the load, as text, just as it would come from the command line.
  engine::CommandLine::Set("definition", std::string("5"));
  engine::SceneManager::LoadSceneNow(EarlyCareerTool::kScene);
  engine::Runtime::Step();
  // Cleared as soon as the step is done, so that the option does not stay set for later work.
  engine::CommandLine::Clear();
  EXPECT_EQ(engine::Application::exitCode(), 2);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Invalid --definition value '5': a whole number from 0 to 1"));
}

}  // namespace
