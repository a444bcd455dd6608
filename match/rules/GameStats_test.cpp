#include "match/rules/GameStats.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/WallClock.h"
#include "match/shot/HitParamsDB.h"

namespace {

constexpr int kSmash = 5;
constexpr int kTopspin = 0;

using Stats = GameStats;

GameStats::OnBallHitParams Hit(int tag, int hitType, float quality = 0.5f, bool wide = false) {
  return {tag, quality, wide, hitType};
}

GameStats::OnAwardPointParams Point(int winner) {
  GameStats::OnAwardPointParams p;
  p.playerThatWonPointIndex = winner;
  return p;
}

struct SmashCase {
  std::string name;
  std::vector<GameStats::OnBallHitParams> hits;
  int smashes[2];
  int returns[2];
};

class SmashCounting : public ::testing::TestWithParam<SmashCase> {};

TEST_P(SmashCounting, CountsSmashesAndReturns) {
  const SmashCase& c = GetParam();
  Stats::ShotTypeCounterGameStat smashes(Stats::ShotTypeCounterGameStat::ShotType::Smash);
  Stats::ShotTypeCounterGameStat returns(Stats::ShotTypeCounterGameStat::ShotType::SmashReturn);
  for (const auto& h : c.hits) {
    smashes.OnBallHit(h);
    returns.OnBallHit(h);
  }
  EXPECT_EQ(smashes.shotCounter[0], c.smashes[0]);
  EXPECT_EQ(smashes.shotCounter[1], c.smashes[1]);
  EXPECT_EQ(returns.shotCounter[0], c.returns[0]);
  EXPECT_EQ(returns.shotCounter[1], c.returns[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Stats, SmashCounting,
    ::testing::Values(
        SmashCase{"SmashThenReturn", {Hit(0, kSmash), Hit(1, kTopspin)}, {1, 0}, {0, 1}},
        SmashCase{"SmashAnsweredBySmash", {Hit(0, kSmash), Hit(1, kSmash)}, {1, 1}, {0, 1}},
        SmashCase{"WideSmashIsNothing", {Hit(0, kSmash, 0.5f, true), Hit(1, kTopspin)}, {0, 0}, {0, 0}},
        SmashCase{"SameSideTwiceIsNoReturn", {Hit(0, kSmash), Hit(0, kTopspin)}, {1, 0}, {0, 0}},
        SmashCase{"OnlyTheStrokeRightAfter", {Hit(0, kSmash), Hit(1, kTopspin), Hit(0, kTopspin)}, {1, 0}, {0, 1}},
        SmashCase{"WideReturnIsNoReturn", {Hit(1, kSmash), Hit(0, kTopspin, 0.5f, true)}, {0, 1}, {0, 0}}),
    [](const ::testing::TestParamInfo<SmashCase>& info) { return info.param.name; });

TEST(GameStats, PointEndsTheSmashChain) {
  Stats::ShotTypeCounterGameStat returns(Stats::ShotTypeCounterGameStat::ShotType::SmashReturn);
  returns.OnBallHit(Hit(0, kSmash));
  returns.OnAwardPoint(Point(0));
  returns.OnBallHit(Hit(1, kTopspin));
  EXPECT_EQ(returns.shotCounter[1], 0);
  EXPECT_EQ(returns.previousPlayerHittingBallTag, 1);
}

TEST(GameStats, QualityBounds) {
  using Q = Stats::ShotQualityCounterGameStat;
  struct Row {
    float quality;
    bool wide;
    bool poor;
    bool great;
  };
  const ShotQualityBounds bounds{0.8f, 0.4f};
  for (const Row& r : {Row{0.4f, false, true, false}, Row{0.41f, false, false, false}, Row{0.8f, false, false, false},
                       Row{0.81f, false, false, true}, Row{0.95f, true, true, false}, Row{0.1f, false, true, false}}) {
    Q poor(Q::QualityType::Poor, bounds);
    Q great(Q::QualityType::Great, bounds);
    poor.OnBallHit(Hit(1, kTopspin, r.quality, r.wide));
    great.OnBallHit(Hit(1, kTopspin, r.quality, r.wide));
    EXPECT_EQ(poor.shotCounter[1], r.poor ? 1 : 0) << r.quality << " wide " << r.wide;
    EXPECT_EQ(great.shotCounter[1], r.great ? 1 : 0) << r.quality << " wide " << r.wide;
    EXPECT_EQ(poor.shotCounter[0] + great.shotCounter[0], 0);
  }
}

TEST(GameStats, WithoutBoundsEveryGoodStrokeAboveZeroIsGreat) {
  using Q = Stats::ShotQualityCounterGameStat;
  Q great(Q::QualityType::Great, ShotQualityBounds{});
  great.OnBallHit(Hit(0, kTopspin, 0.01f));
  great.OnBallHit(Hit(0, kTopspin, 0.0f));
  great.OnBallHit(Hit(0, kTopspin, 0.5f, true));
  EXPECT_EQ(great.shotCounter[0], 1);
}

TEST(GameStats, WideShotsAreMisses) {
  Stats::ShotWideCounter wide;
  wide.OnBallHit(Hit(0, kTopspin, 0.5f, true));
  wide.OnBallHit(Hit(0, kTopspin, 0.5f, false));
  wide.OnBallHit(Hit(1, kSmash, 0.9f, true));
  EXPECT_EQ(wide.ValuePlayer1(), "1");
  EXPECT_EQ(wide.ValuePlayer2(), "1");
}

TEST(GameStats, RunsOfPoints) {
  Stats::PointsScoredInARowCounter runs;
  for (int w : {0, 0, 1, 0, 0, 0}) runs.OnAwardPoint(Point(w));
  EXPECT_EQ(runs.maxPointsInARowPlayer1, 3);
  EXPECT_EQ(runs.maxPointsInARowPlayer2, 1);
  EXPECT_EQ(runs.currentPointsInARowPlayer1, 3);
  EXPECT_EQ(runs.currentPointsInARowPlayer2, 0);
  runs.OnAwardPoint(Point(1));
  EXPECT_EQ(runs.currentPointsInARowPlayer1, 0);
  EXPECT_EQ(runs.maxPointsInARowPlayer1, 3);
}

TEST(GameStats, DurationText) {
  struct Row {
    int64_t seconds;
    std::string text;
  };
  for (const Row& r : {Row{307, "5m 7s"}, Row{3600 + 61, "1h 1m 1s"}, Row{42, "42s"}}) {
    Stats::TimePlayedGameStat t;
    t.OnGameStart({1000});
    GameStats::OnGameEndParams end;
    end.endTimestamp = 1000 + r.seconds * engine::WallClock::kTicksPerSecond;
    t.OnGameEnd(end);
    EXPECT_EQ(t.ValuePlayer1(), r.text);
    EXPECT_EQ(t.ValuePlayer2(), r.text);
    EXPECT_TRUE(t.IsSingleValueResult());
  }
}

TEST(GameStats, StandardListAndDisplayFlags) {
  GameStats stats(ShotQualityBounds{0.8f, 0.4f});
  struct Row {
    std::string description;
    bool shown;
  };
  const std::vector<Row> expected = {{"Score", false},         {"Smash shots", true},        {"Smash returns", true},
                                     {"Poor shots", true},     {"Great shots", true},        {"Total misses", true},
                                     {"Game duration", false}, {"Max points in a row", true}};
  ASSERT_EQ(stats.gameStats.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(stats.gameStats[i]->GetDescription(), expected[i].description) << i;
    EXPECT_EQ(stats.gameStats[i]->shouldDisplay, expected[i].shown) << i;
  }
  auto& extra = stats.Add(std::make_unique<Stats::PointsScoredInARowCounter>(), false);
  EXPECT_FALSE(extra.shouldDisplay);
  EXPECT_EQ(stats.gameStats.size(), expected.size() + 1);
}

// A short scripted match through the whole list: every statistic hears every event.
TEST(GameStats, ScriptedMatch) {
  GameStats stats(ShotQualityBounds{0.8f, 0.4f});
  auto& hidden = stats.Add(std::make_unique<Stats::PointsScoredInARowCounter>(), false);
  GameStats::OnGameStartParams start{1000};
  stats.OnGameStart(start);
  // Rally 1: team 0 serves well, team 1 returns poorly, team 0 smashes, team 1 misses wide.
  stats.OnBallHit(Hit(0, 6, 0.9f));
  stats.OnBallHit(Hit(1, kTopspin, 0.3f));
  stats.OnBallHit(Hit(0, kSmash, 0.6f));
  stats.OnBallHit(Hit(1, kTopspin, 0.5f, true));
  GameStats::OnAwardPointParams p1 = Point(0);
  p1.player1Points = 1;
  p1.player1TotalPoints = 1;
  stats.OnAwardPoint(p1);
  // Rally 2: team 1 serves and smashes, team 0 returns the smash poorly and loses the point.
  stats.OnBallHit(Hit(1, 6, 0.85f));
  stats.OnBallHit(Hit(0, kTopspin, 0.7f));
  stats.OnBallHit(Hit(1, kSmash, 0.9f));
  stats.OnBallHit(Hit(0, kTopspin, 0.2f));
  GameStats::OnAwardPointParams p2 = Point(1);
  p2.player1Points = 1;
  p2.player1TotalPoints = 1;
  p2.player2Points = 1;
  p2.player2TotalPoints = 1;
  stats.OnAwardPoint(p2);
  GameStats::OnGameEndParams end;
  end.endTimestamp = 1000 + 65 * engine::WallClock::kTicksPerSecond;
  stats.OnGameEnd(end);

  struct Row {
    std::string description, v1, v2;
  };
  const std::vector<Row> expected = {{"Score", "1", "1"},
                                     {"Smash shots", "1", "1"},
                                     {"Smash returns", "1", "0"},
                                     {"Poor shots", "1", "2"},
                                     {"Great shots", "1", "2"},
                                     {"Total misses", "0", "1"},
                                     {"Game duration", "1m 5s", "1m 5s"},
                                     {"Max points in a row", "1", "1"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(stats.gameStats[i]->GetDescription(), expected[i].description);
    EXPECT_EQ(stats.gameStats[i]->ValuePlayer1(), expected[i].v1) << expected[i].description;
    EXPECT_EQ(stats.gameStats[i]->ValuePlayer2(), expected[i].v2) << expected[i].description;
  }
  EXPECT_EQ(hidden.currentPointsInARowPlayer2, 1);
  EXPECT_EQ(hidden.currentPointsInARowPlayer1, 0);
}

}  // namespace

namespace {

TEST(ShotQualityBounds, FromTheTimingBands) {
  using Type = HitParamsDB::TimingRangeModifierType;
  auto band = [](Type type, float qualityMin) {
    HitParamsDB::TimingRange r;
    r.minModifierType = type;
    r.quality = FloatRange(qualityMin, 1.0f);
    return r;
  };
  HitParamsDB db;
  EXPECT_FLOAT_EQ(ShotQualityBounds::From(db).minForGreat, 0.0f);
  EXPECT_FLOAT_EQ(ShotQualityBounds::From(db).minForGood, 0.0f);
  db.timing.ranges = {band(Type::Green, 0.8f), band(Type::None, 0.1f), band(Type::Yellow, 0.4f),
                      band(Type::Green, 0.9f)};
  const ShotQualityBounds b = ShotQualityBounds::From(db);
  EXPECT_FLOAT_EQ(b.minForGreat, 0.9f);
  EXPECT_FLOAT_EQ(b.minForGood, 0.4f);
}

}  // namespace
