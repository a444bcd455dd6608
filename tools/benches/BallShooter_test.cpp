/*
 * Tests of the ball machine's shots and of its settings parser. The fixture resets the runtime,
 * fixes the random seed and a 60 frames a second rate, and builds a machine with a ball on the
 * positive z half. One test activates it and steps frames to check the timing and the landing
 * spot; the other machine tests call its methods directly and read the results from its public
 * fields. The settings test parses small JSON texts without a machine.
 */
#include "tools/benches/BallShooter.h"

#include <optional>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "match/flight/testing/FlightTestSupport.h"
#include "match/player/testing/PlayerBodyKit.h"
#include "match/table/Table.h"
#include "tools/benches/BallShooterTool.h"

namespace {

class BallShooterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Runtime::SetFrameRate(60);
    engine::Random::InitState(5);
    constants_.emplace();
    auto object = engine::GameObject::Create("Machine");
    // Kept inactive while its fields are filled in, so no frame can run it half configured; a test
    // that wants the countdown activates it itself.
    object->SetActive(false);
    object->transform()->SetPosition({0, 1.0f, 1.9f});
    shooter = object->AddComponent<BallShooter>();
    shooter->ball = body_testing::MakeBall();
    shooter->heightAboveNetRange = {0.1f, 0.3f};
    shooter->strengthRange = {0.2f, 0.8f};
    shooter->spinRange = {0, 20};
    shooter->onShotBall = [this] { ++notified; };
  }
  void TearDown() override {
    // The references go before the runtime is reset, so nothing the fixture holds outlives the
    // world it belongs to.
    shooter = {};
    constants_.reset();
    engine::Runtime::Reset();
  }
  engine::Vector3 ComesDown() const {
    const FlightSequence& flight = shooter->ball->flightSequence;
    // The end of stage 0 is the moment the ball first comes down, so its duration is the time to
    // ask for.
    return flight.PositionAt(flight.stage(0).duration);
  }

  engine::Ref<BallShooter> shooter;
  int notified = 0;
  std::optional<flight_testing::ScopedFlightConstants> constants_;
};

TEST_F(BallShooterTest, TheFirstBallLeavesAtOnceAndTheNextAfterTheIntervalOntoTheOtherHalf) {
  shooter->gameObject()->SetActive(true);
  engine::Runtime::Step();
  EXPECT_EQ(shooter->shots, 1);
  EXPECT_EQ(notified, 1);
  // The second ball must leave between 110 and 125 frames after the first step, which at 60 frames
  // a second is about 1.83 s to 2.08 s.
  for (int frame = 0; frame < 110; ++frame) engine::Runtime::Step();
  EXPECT_EQ(shooter->shots, 1);
  for (int frame = 0; frame < 15; ++frame) engine::Runtime::Step();
  EXPECT_EQ(shooter->shots, 2);
  const engine::Vector3 down = ComesDown();
  // The machine stands at z 1.9, so a negative z is the other half.
  EXPECT_LT(down.z, 0);
  EXPECT_TRUE(Table::IsPosOnTable(down)) << down.x << " " << down.z;
}

TEST_F(BallShooterTest, AStrengthOutsideZeroToOneStillGivesASpeedThatLands) {
  // Both ranges lie wholly outside 0 to 1, so whichever value is drawn must end on the smallest or
  // the largest landing speed.
  for (const FloatRange strength : {FloatRange{-3, -2}, FloatRange{4, 5}}) {
    shooter->strengthRange = strength;
    shooter->ShootBall();
    EXPECT_GE(shooter->lastSpeed, shooter->lastSmallest);
    EXPECT_LE(shooter->lastSpeed, shooter->lastLargest);
    EXPECT_FLOAT_EQ(shooter->lastSpeed, strength.min < 0 ? shooter->lastSmallest : shooter->lastLargest);
  }
}

TEST_F(BallShooterTest, AReturnWithoutAHitPointKeepsTheCountdown) {
  shooter->ShootBall();
  // An empty flight offers no hit point; 1.25 is set by hand so that a restarted countdown would
  // show.
  shooter->ball->flightSequence.ClearStages();
  shooter->timeTillShot = 1.25f;
  engine::LogCapture log;
  shooter->OnBallReturned();
  EXPECT_FLOAT_EQ(shooter->timeTillShot, 1.25f);
  bool logged = false;
  for (const engine::LogLine& line : log.lines()) logged |= line.text == "Hit position not found";
  EXPECT_TRUE(logged);
}

TEST(BallShooterSettingsTest, BadSettingsAreRefusedAtLoad) {
  BallShooterSettings settings;
  EXPECT_NO_THROW(nlohmann::json::parse(R"({"durationTillShot": 1.5})").get_to(settings));
  for (const char* text : {R"({"durationTillShot": 0})", R"({"timeScale": -1})", R"({"xRange": 1.5})"}) {
    SCOPED_TRACE(text);
    // A new object for each text, so a value read by one case cannot affect the next.
    std::remove_reference_t<decltype(settings)> fresh;
    EXPECT_THROW(nlohmann::json::parse(text).get_to(fresh), engine::json::SchemaError);
  }
}

}  // namespace
