#include "match/flight/BallFlightConstants.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// Each test starts with no constants in force and nothing reported: both go with the engine reset.
class BallFlightConstantsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = fs::temp_directory_path() / ("tt-flight-constants-" + std::to_string(::getpid()));
    fs::create_directories(root_);
    engine::Resources::SetRoot(root_.string());
  }
  void TearDown() override {
    EngineTest::TearDown();
    engine::Resources::SetRoot("");
    std::error_code error;
    fs::remove_all(root_, error);
  }

  fs::path root_;
};

TEST_F(BallFlightConstantsTest, AssetOverridesOnlyTheKeysItHas) {
  std::ofstream(root_ / "BallFlightConstants.json") << R"({"dragCoeff": 0.45, "coeffFriction": 0.25,
      "netPostOverhang": 0.2, "maxNetBendingHeightInRadiusMultiples": 3})";
  auto constants = BallFlightConstants::instance();
  ASSERT_NE(constants, nullptr);
  EXPECT_FLOAT_EQ(constants->dragCoeff, 0.45f);
  EXPECT_FLOAT_EQ(constants->coeffFriction, 0.25f);
  EXPECT_FLOAT_EQ(constants->netPostOverhang, 0.2f);
  EXPECT_FLOAT_EQ(constants->maxNetBendingHeightInRadiusMultiples, 3.0f);
  EXPECT_FLOAT_EQ(constants->liftCoeff, 0.3f);
  EXPECT_FLOAT_EQ(constants->coeffRestitution, 0.7f);
  EXPECT_EQ(&BallFlightConstants::Current(), constants.get());
  EXPECT_EQ(BallFlightConstants::instance(), constants);  // cached
  // A destroyed asset is loaded again.
  engine::ScriptableObject::Destroy(constants);
  auto reloaded = BallFlightConstants::instance();
  ASSERT_NE(reloaded, nullptr);
  EXPECT_NE(reloaded, constants);
  EXPECT_FLOAT_EQ(reloaded->dragCoeff, 0.45f);
}

TEST_F(BallFlightConstantsTest, MissingAssetFliesWithTheDefaultsAndSaysSoOnce) {
  engine::LogCapture log;
  EXPECT_EQ(BallFlightConstants::instance(), nullptr);
  log.Clear();
  const BallFlightConstants& first = BallFlightConstants::Current();
  const BallFlightConstants& second = BallFlightConstants::Current();
  EXPECT_EQ(&first, &second);
  EXPECT_FLOAT_EQ(first.coeffRestitution, 0.7f);
  EXPECT_FLOAT_EQ(first.netPostOverhang, 0.1525f);
  EXPECT_TRUE(
      log.Has(engine::LogLevel::Error, "BallFlightConstants: the asset is missing; flying with the built-in defaults"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);  // the loader's line and ours, once

  // The report goes with the engine reset: the next lifetime asks for the asset again.
  engine::Runtime::Reset();
  log.Clear();
  EXPECT_FLOAT_EQ(BallFlightConstants::Current().coeffRestitution, 0.7f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(BallFlightConstantsTest, AMisspeltOrOutOfRangeKeyRefusesTheAssetAndFliesWithTheDefaults) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"dragCoeff": 0.45, "dragCoef": 0.4})", "dragCoef: unknown key"},
      {R"({"liftCoeff": "0.4"})", "liftCoeff: expected a number, got string \"0.4\""},
      {R"({"airDensity": 1e39})", "airDensity: out of range: number 1e+39"},
      // Values no ball can fly with.
      {R"({"dragCoeff": -0.5})", "dragCoeff: expected a number from 0 to 5, got -0.5"},
      {R"({"coeffRestitution": 1.5})", "coeffRestitution: expected a number from 0 to 1, got 1.5"},
      {R"({"netElasticityFactor": 1e30})", "netElasticityFactor: expected a number from 0 to 1000, got "},
  };
  for (const auto& c : cases) {
    engine::Runtime::Reset();
    std::ofstream(root_ / "BallFlightConstants.json") << c.text;
    engine::LogCapture log;
    EXPECT_EQ(BallFlightConstants::instance(), nullptr) << c.text;
    EXPECT_TRUE(log.Contains("asset \"BallFlightConstants\"")) << c.text;
    EXPECT_TRUE(log.Contains(c.error)) << c.text;
    EXPECT_FLOAT_EQ(BallFlightConstants::Current().dragCoeff, 0.5f) << c.text;
  }
}

TEST_F(BallFlightConstantsTest, ShippedAssetLoads) {
  engine::Resources::SetRoot("");
  auto constants = BallFlightConstants::instance();
  ASSERT_NE(constants, nullptr);
  // A 40 mm ball on a table that returns a 30 cm drop to about 23 cm.
  EXPECT_GT(constants->coeffRestitution, 0.8f);
  EXPECT_LT(constants->coeffRestitution, 0.95f);
}

}  // namespace
