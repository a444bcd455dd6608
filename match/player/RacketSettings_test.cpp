#include "match/player/RacketSettings.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "match/flight/FlightSequence.h"
#include "match/flight/GravityBallFlight.h"
#include "match/player/PlayerSources.h"
#include "match/player/RacketTiming.h"
#include "match/table/Table.h"
#include "save/records/PlayerModel.h"

namespace {

using engine::Vector3;
using Band = RacketSettings::RacketRangeSettings;
using Racket = RacketSettings::Racket;

Band MakeBand(float top) {
  Band b;
  b.fingerSpeedRange = {0.0f, top};
  b.zLandingPosRange = {0.4f, 0.8f};
  b.ballVelocityRange = {1.0f, 0.5f};
  b.heightOverNet = {0.2f, 0.0f};
  b.downSpin = {0.0f, 4.0f};
  b.normalizedSpinLimit = 0.7f;
  b.forwardSpinLimit = 0.8f;
  b.spin = 3.0f;
  b.aimZ = 0.0f;
  b.tableXRange = 0.9f;
  b.safetyRange = 1.2f;
  return b;
}

class RacketSettingsTest : public engine::testing::EngineTest {};

TEST_F(RacketSettingsTest, ASwingFasterThanEveryBandUsesTheLastOne) {
  Racket r;
  r.type = RacketSettings::SettingsType::RangeSettings;
  r.ranges = {MakeBand(1.0f), MakeBand(2.0f)};
  EXPECT_EQ(r.GetSettingsForRange(0.5f), &r.ranges[0]);
  EXPECT_EQ(r.GetSettingsForRange(1.0f), &r.ranges[0]);
  EXPECT_EQ(r.GetSettingsForRange(1.5f), &r.ranges[1]);
  EXPECT_EQ(r.GetSettingsForRange(9.0f), &r.ranges[1]);
  EXPECT_FLOAT_EQ(r.topFingerSpeed(), 2.0f);
}

TEST_F(RacketSettingsTest, ASidewaysSwingAimsAtTheBallTakesTheMiddleOfTheBandAndCarriesSideSpin) {
  const Band band = MakeBand(2.0f);
  const Vector3 ball{0.3f, Table::tabletopy + 0.1f, -1.0f};
  // Forward 2 m/s and sideways 6 m/s: share 0.95 > 0.8, for the near player (side -1).
  const Vector3 swing{6.0f, 0.0f, 2.0f};
  const float f = swing.z / Table::length;
  const HitBallParams shot = band.Shot(f, swing, -1, ball, false);
  const float n = band.fingerSpeedRange.InverseLerp(f);
  EXPECT_NEAR(shot.landingPosition.z, Table::halfLength * band.zLandingPosRange.Lerp(n), 1e-5f) << "depth of its speed";
  EXPECT_NEAR(shot.landingPosition.x, 0.3f, 1e-5f);
  EXPECT_NEAR(shot.heightAboveNet, Table::netHeight + 0.1f, 1e-5f);
  EXPECT_NEAR(shot.spiny, 2.0f, 1e-5f);
  EXPECT_NEAR(shot.spinx, 3.0f * -1.0f, 1e-5f) << "spin × side × the sign of the share";
  const float distance = Vector3{0.0f, 0.0f, shot.landingPosition.z - ball.z}.magnitude();
  EXPECT_NEAR(shot.timeToLand, distance / (Table::length / 0.75f), 1e-5f);
}

TEST_F(RacketSettingsTest, SideAimsArePulledOntoTheTableAndCutAtOneAndAHalfHalfWidths) {
  Band band = MakeBand(2.0f);
  band.tableXRange = 1.0f;
  const float hw = Table::halfwidth;
  struct Case {
    float aimFactor;  // aimXMult that puts the aim at ball x + factor × share × lever
    float ballX;
    float expectedMin, expectedMax;
  };
  const Vector3 swing{1.0f, 0.0f, 3.0f};  // share 0.32: the aim follows the swing
  const float share = swing.x / swing.magnitude();
  const float lever = std::fabs(-1.0f - 0.0f);
  // Just outside the side line, inside the safety zone: lands inside the table.
  {
    band.aimXMult = (1.1f * hw) / (share * lever);
    const HitBallParams shot = band.Shot(1.0f, swing, -1, {0.0f, Table::tabletopy, -1.0f}, false);
    EXPECT_LT(std::fabs(shot.landingPosition.x), hw);
    EXPECT_TRUE(Table::IsPosOnTable(shot.landingPosition));
  }
  // Far beyond: cut to 1.5 half widths.
  {
    band.aimXMult = (3.0f * hw) / (share * lever);
    const HitBallParams shot = band.Shot(1.0f, swing, -1, {0.0f, Table::tabletopy, -1.0f}, false);
    EXPECT_NEAR(shot.landingPosition.x, 1.5f * hw, 1e-5f);
  }
  // Inside the table the aim is limited to tableXRange.
  {
    band.tableXRange = 0.5f;
    band.aimXMult = (0.8f * hw) / (share * lever);
    const HitBallParams shot = band.Shot(1.0f, swing, -1, {0.0f, Table::tabletopy, -1.0f}, false);
    EXPECT_NEAR(shot.landingPosition.x, 0.5f * hw, 1e-5f);
  }
}

TEST_F(RacketSettingsTest, TheSimpleMappingMapsForwardSpeedToDepthTimeAndClearance) {
  Racket r;
  r.fingerSpeedRange = {0.0f, 2.0f};
  r.zLandingPosRange = {0.4f, 0.8f};
  r.ballVelocityRange = {1.0f, 0.5f};
  r.heightOverNet = {0.2f, 0.0f};
  r.downSpin = {0.0f, 4.0f};
  int markers = 0;
  bool fired = true;
  // A straight swing of 1 table length per second toward the far half: n = 0.5.
  const HitBallParams shot =
      r.Shot({0.0f, 0.0f, Table::length}, -1, {0.0f, Table::tabletopy, -1.2f}, true, markers, fired);
  EXPECT_FALSE(fired);
  EXPECT_NEAR(shot.landingPosition.z, 0.6f * Table::halfLength, 1e-5f);
  EXPECT_NEAR(shot.landingPosition.x, 0.0f, 1e-5f);
  EXPECT_NEAR(shot.timeToLand, 0.75f, 1e-5f);
  EXPECT_NEAR(shot.heightAboveNet, Table::netHeight + 0.1f, 1e-5f);
  EXPECT_TRUE(shot.isServe);
  EXPECT_TRUE(shot.useNormalTime);
  EXPECT_FLOAT_EQ(shot.rebound, 1.0f);
  // A fire shot doubles the down spin's top and clears the counter.
  markers = 2;
  const HitBallParams fire =
      r.Shot({0.0f, 0.0f, Table::length}, -1, {0.0f, Table::tabletopy, -1.2f}, false, markers, fired);
  EXPECT_TRUE(fired);
  EXPECT_EQ(markers, 0);
  EXPECT_FLOAT_EQ(fire.spiny, 8.0f);
}

TEST_F(RacketSettingsTest, TheRacketChoiceCyclesThroughTheRacketsAndIsKept) {
  struct KeptRacket : PlayerSources {
    int used = 0;
    int UsedRacket() override { return used; }
    void SetUsedRacket(int index) override { used = index; }
  };
  auto kept = std::make_shared<KeptRacket>();
  Seam<PlayerSources>::Reset(kept);
  auto settings = std::make_shared<RacketSettings>();
  settings->rackets.resize(3);
  settings->rackets[1].paddleWidth = 0.5f;
  engine::Services::Put<RacketSettings>(settings);
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    RacketSettings::NextRacket();
    seen.push_back(kept->used);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_FLOAT_EQ(RacketSettings::CurrentRacket()->paddleWidth, 0.5f);
  kept->used = 7;
  EXPECT_EQ(RacketSettings::CurrentRacket(), &settings->rackets[1]) << "the kept index is taken modulo the count";
  kept->used = -2;
  EXPECT_EQ(RacketSettings::CurrentRacket(), &settings->rackets[1]);
  Seam<PlayerSources>::Emplace();
}

TEST_F(RacketSettingsTest, TheShippedRacketsHaveBandsForEveryRangeRacket) {
  auto settings = engine::Resources::Load<RacketSettings>("RacketSettings");
  ASSERT_TRUE(settings);
  ASSERT_FALSE(settings->rackets.empty());
  for (const Racket& r : settings->rackets) {
    if (r.type == RacketSettings::SettingsType::RangeSettings) {
      EXPECT_FALSE(r.ranges.empty());
    }
    EXPECT_GT(r.paddleWidth, 0.0f);
  }
}

// ---- The game time scale after a racket stroke

class RacketTimingTest : public engine::testing::EngineTest {
 protected:
  // A sequence of stages of the given durations.
  FlightSequence& Stages(std::vector<float> durations) {
    sequence_.ClearStages();
    flights_.clear();
    for (float d : durations) {
      flights_.push_back(std::make_unique<GravityBallFlight>());
      sequence_.AddStage(flights_.back().get(), {}, d, false, HitObjectTag::Table);
    }
    return sequence_;
  }
  std::vector<std::unique_ptr<GravityBallFlight>> flights_;
  FlightSequence sequence_;
};

TEST_F(RacketTimingTest, ThePingSlowsTheHumansBallAndSpeedsTheComputersUp) {
  engine::Time::SetTimeScale(1.0f);
  FlightSequence& s = Stages({0.5f, 0.3f});
  EXPECT_NEAR(racket_timing::HumanTimescale(s, 100.0f), 0.5f / 0.6f, 1e-5f);
  EXPECT_NEAR(racket_timing::ComputerTimescale(s, 100.0f), 1.2f, 1e-5f);
  engine::Time::SetTimeScale(0.5f);
  EXPECT_NEAR(racket_timing::HumanTimescale(s, 100.0f), 0.5f / 0.7f, 1e-5f);
}

TEST_F(RacketTimingTest, AOneStageFlightNoPingOrAPausedEngineKeepTheScaleAtOne) {
  struct Case {
    std::vector<float> stages;
    float ping;
    float engineScale;
  };
  const Case cases[] = {
      {{0.8f}, 45.0f, 1.0f},        // a ball aimed off the table: t = 0
      {{0.0f, 0.5f}, 0.0f, 1.0f},   // no time to the last stage and no ping: 0 / 0
      {{0.5f, 0.3f}, 45.0f, 0.0f},  // a paused engine
      {{}, 45.0f, 1.0f},
  };
  for (const Case& c : cases) {
    engine::Time::SetTimeScale(c.engineScale);
    FlightSequence& s = Stages(c.stages);
    EXPECT_FLOAT_EQ(racket_timing::HumanTimescale(s, c.ping), 1.0f);
    EXPECT_FLOAT_EQ(racket_timing::ComputerTimescale(s, c.ping), 1.0f);
  }
  engine::Time::SetTimeScale(1.0f);
  EXPECT_FLOAT_EQ(racket_timing::HumanTimescale(Stages({0.5f, 0.3f}), 0.0f), 1.0f);
}

}  // namespace
