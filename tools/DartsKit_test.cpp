/*
 * Tests the darts kit from its parts up to the whole tool scene. The first tests use the shipped
 * assets for the difficulty ranges and for changing looks, the next ones build a part and broken
 * JSON by hand, and the last two load the scene and step frames until it quits. Results are read
 * from the assembler's parts, the captured log and the exit status.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "tools/DartAssembler.h"
#include "tools/DartModelConfig.h"
#include "tools/DartsKitTool.h"

namespace {

// Each test starts from a reset runtime with the kit registered anew. The fixed rate of 60 makes
// 60 steps one second, on which the spin checks rely. TearDown also clears the command line and
// asset root, so a dart option or folder set in one test doesn't reach the next.
class DartsKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::SetFrameRate(60);
    DartsKitTool::Register();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::CommandLine::Clear();
    engine::Resources::SetRoot("");
  }
  static engine::Ref<DartAssembler> Assembler() {
    return engine::GameObject::Create("Dart")->AddComponent<DartAssembler>();
  }
  // Needs a part whose first child has a renderer, as the kit's templates build it. A part never
  // textured gives an empty string.
  static std::string Texture(const engine::Ref<engine::GameObject>& part) {
    const auto& textures =
        part->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>()->material.textures;
    const auto found = textures.find("_MainTex");
    return found == textures.end() ? "" : found->second;
  }
};

TEST_F(DartsKitTest, TheRangesMultiplyOverThePartsOfTheShippedConfig) {
  const std::shared_ptr<DartModelConfig> config = DartModelConfig::instance();
  ASSERT_TRUE(config);
  ASSERT_EQ(config->dartModels.size(), 3u);
  EXPECT_FLOAT_EQ(config->dartModels[0].difficultyMultRange.min, 0.8f);
  EXPECT_FLOAT_EQ(config->dartModels[0].difficultyMultRange.max, 1.2f);
  EXPECT_FLOAT_EQ(config->dartModels[2].difficultyMultRange.min, 0.9f);
  EXPECT_FLOAT_EQ(config->dartModels[2].difficultyMultRange.max, 1.5f);
  // 0.8 times 0.9 is 0.72 and 1.2 times 1.5 is 1.8, so the shaft between them must contribute 1 at
  // both ends. The products carry rounding, hence the tolerance.
  EXPECT_NEAR(config->difficultyMultRange.min, 0.72f, 1e-5f);
  EXPECT_NEAR(config->difficultyMultRange.max, 1.8f, 1e-5f);
  EXPECT_EQ(config->dartModels[2].look[1].type, "FlightModel");
  EXPECT_EQ(config->dartModels[2].look[1].index, 1);
  // Three parts take positions 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(config->GetDartPart(3), nullptr);
}

TEST_F(DartsKitTest, ALookOfTheAssembledModelOnlyRetexturesAndAnotherModelReplacesThePart) {
  const std::shared_ptr<DartModelConfig> config = DartModelConfig::instance();
  ASSERT_TRUE(config);
  const DartModelConfig::DartPart& barrel = config->dartModels[0];
  engine::Ref<DartAssembler> dart = Assembler();
  engine::LogCapture log;
  barrel.ApplyLook(*dart, 0);
  ASSERT_EQ(dart->assembledParts.size(), 1u);
  // Held through the later looks to tell the same object retextured from a new one, and to see it
  // destroyed.
  const engine::Ref<engine::GameObject> first = dart->GetPart(DartPropertyType::BarrelModel);
  EXPECT_EQ(Texture(first), "DartTextures/BARRELS 1/steel");
  EXPECT_TRUE(log.Has("Doesn't have part"));
  log.Clear();
  barrel.ApplyLook(*dart, 1);  // same model, tungsten
  EXPECT_TRUE(log.Has("0"));
  EXPECT_TRUE(log.Has("Has part"));
  // Comparing the pointers shows that the object was kept; an equal model number alone would not.
  EXPECT_EQ(dart->GetPart(DartPropertyType::BarrelModel).get(), first.get());
  EXPECT_EQ(Texture(first), "DartTextures/BARRELS 1/tungsten");
  barrel.ApplyLook(*dart, 99);  // past the end: the last look, another model
  ASSERT_EQ(dart->assembledParts.size(), 1u);
  EXPECT_EQ(dart->assembledParts[0].modelIndex, 1);
  EXPECT_FALSE(first);          // the old part object is gone
  barrel.ApplyLook(*dart, -1);  // the first look
  // Model 1 was assembled just before, so this also shows that a part can be swapped back.
  EXPECT_EQ(dart->assembledParts[0].modelIndex, 0);

  // A texture without a picture leaves the part's materials as they were.
  const DartModelConfig::DartPart& flight = config->dartModels[2];
  flight.ApplyLook(*dart, 1);
  const engine::Ref<engine::GameObject> star = dart->GetPart(DartPropertyType::FlightModel);
  EXPECT_EQ(Texture(star), "DartTextures/FLIGHTS 1/star");
  // This look shares its model with the one before: otherwise star would have been destroyed and
  // its texture could not be read below.
  flight.ApplyLook(*dart, 2);
  EXPECT_EQ(Texture(star), "DartTextures/FLIGHTS 1/star");
  config->DeleteDart(*dart);
  EXPECT_TRUE(dart->assembledParts.empty());
}

TEST_F(DartsKitTest, APartSitsScaledUnderTheAssemblerAndTheDartSpinsAQuarterTurnASecond) {
  engine::Templates::Register("TestPart", [](engine::Ref<engine::GameObject> root) {
    root->transform()->SetLocalPosition({0, 0.1f, 0});
    engine::GameObject::Create("Mesh", root->transform())->AddComponent<engine::Renderer>();
  });
  engine::Ref<DartAssembler> dart = Assembler();
  // Goes straight to AddPart, so the placing is tested without a config or a look.
  dart->AddPart(engine::Templates::Instantiate("TestPart"), DartPropertyType::ShaftModel, 0);
  const engine::Ref<engine::Transform> t = dart->assembledParts[0].model->transform();
  EXPECT_EQ(t->parent().get(), dart->transform().get());
  // The template's 0.1 times the scale of 1.3.
  EXPECT_NEAR(t->localPosition().y, 0.13f, 1e-6f);
  EXPECT_FLOAT_EQ(t->localScale().x, 1.3f);
  dart->SetAlpha(0.25f);
  // Read from the child, because SetAlpha changes the renderers of a part's children.
  EXPECT_FLOAT_EQ(t->GetChild(0)->gameObject()->GetComponent<engine::Renderer>()->material.color.a, 0.25f);

  engine::Ref<DartRotation> spin = dart->gameObject()->AddComponent<DartRotation>();
  for (int frame = 0; frame < 60; ++frame) engine::Runtime::Step();
  // A frame turns 1.5 degrees, so the tolerance of 2 allows for one frame more or less.
  EXPECT_NEAR(spin->angle, 90.0f, 2.0f);
}

TEST_F(DartsKitTest, APartWithoutLooksAndALookWithoutItsModelAreRefused) {
  struct Case {
    const char* json;
    const char* key;
  };
  // In turn: no looks, a model ID one past a list of one, and a type above 2. The key is the field
  // that the error's text has to name.
  const Case cases[] = {
      {R"({"dartModels": [{"type": 0, "model": ["m"], "look": []}]})", "look"},
      {R"({"dartModels": [{"type": 0, "model": ["m"], "look": [{"modelID": 1}]}]})", "look"},
      {R"({"dartModels": [{"type": 5, "model": ["m"], "look": [{}]}]})", "type"},
  };
  for (const Case& c : cases) {
    DartModelConfig config;
    try {
      from_json(nlohmann::json::parse(c.json), config);
      // Reached only when the read went through without an error, which fails the case but lets
      // the others run.
      ADD_FAILURE() << c.json;
    } catch (const engine::json::SchemaError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
  // With no looks at all the range stays (1, 1).
  DartModelConfig empty;
  empty.Init();
  EXPECT_FLOAT_EQ(empty.difficultyMultRange.min, 1.0f);
  EXPECT_FLOAT_EQ(empty.difficultyMultRange.max, 1.0f);
}

TEST_F(DartsKitTest, TheToolSceneAssemblesAReadyMadeDartAndReportsItsParts) {
  // Opened before the scene loads so that the reports from Start are captured too.
  engine::LogCapture log;
  engine::CommandLine::Set("dart", std::string("2"));
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(DartsKitTool::kScene));
  // The tool quits on its 60th counted frame. The limit of 70 leaves some slack and ends the loop
  // even if it never quits.
  for (int frame = 0; frame < 70 && !engine::Application::quitRequested(); ++frame) engine::Runtime::Step();
  EXPECT_EQ(engine::Application::exitCode(), 0);
  EXPECT_TRUE(log.Has("Dart difficulty range 0.72 to 1.80"));
  EXPECT_TRUE(log.Has("Part FlightModel: 3 looks, difficulty 0.90 to 1.50"));
  // Places are the template offsets times 1.3: 0 for the barrel, 0.05 to 0.065 for the shaft and
  // 0.1 to 0.130 for the flight.
  EXPECT_TRUE(log.Has(
      "Placed BarrelModel model 0 at (0.000, 0.000, 0.000) scale 1.30, texture DartTextures/BARRELS 1/tungsten"));
  EXPECT_TRUE(
      log.Has("Placed ShaftModel model 0 at (0.000, 0.065, 0.000) scale 1.30, texture DartTextures/SHAFTS 1/black"));
  // The flight is newly made here, so a look without a picture leaves it with no texture at all;
  // in the test of looks above, an earlier texture was there to stay.
  EXPECT_TRUE(log.Has("Placed FlightModel model 1 at (0.000, 0.130, 0.000) scale 1.30, no texture"));
  // A second of frames at 90 degrees a second: a quarter turn, every frame's turn counted.
  EXPECT_TRUE(log.Has("Spun 90.0 degrees at 90 degrees a second"));
}

// An assets folder holding the ready-made darts but no DartModelConfig.
TEST_F(DartsKitTest, WithoutDartModelConfigTheToolStopsWithItsErrorAndExitStatus1) {
  namespace fs = std::filesystem;
  // Asked for before SetRoot below, while the root still leads to the shipped assets.
  const fs::path shipped = engine::Resources::PathOf(SinglePlayerDartConfig::kTypeName);
  // The process ID keeps test runs going on at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("tt-darts-no-config-" + std::to_string(::getpid()));
  fs::create_directories(root);
  fs::copy_file(shipped, root / shipped.filename(), fs::copy_options::overwrite_existing);
  engine::Resources::SetRoot(root.string());
  // Drops assets already in memory, so that the tool has to look for its config in the new folder.
  engine::Resources::UnloadAll();
  engine::LogCapture log;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(DartsKitTool::kScene));
  for (int frame = 0; frame < 70 && !engine::Application::quitRequested(); ++frame) engine::Runtime::Step();
  engine::Resources::SetRoot("");
  std::error_code error;
  // With the error code argument a failed clean-up doesn't throw and so doesn't fail the test.
  fs::remove_all(root, error);

  EXPECT_TRUE(engine::Application::quitRequested());
  EXPECT_EQ(engine::Application::exitCode(), 1);
  // Two errors are expected: instance() logs the missing asset, then Start logs that it cannot go
  // on.
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "The darts kit needs its asset DartModelConfig"));
  EXPECT_TRUE(
      log.Has(engine::LogLevel::Error, "The darts kit cannot start without DartModelConfig and its ready-made darts"));
  // Start returns before its first report, so neither ranges nor parts may show up.
  EXPECT_FALSE(log.Contains("Dart difficulty range"));
  EXPECT_FALSE(log.Contains("Placed "));
}

}  // namespace
