/*
 * Checks the shot table in two stages: first its arithmetic on small hand-built tables, then the
 * authored data itself. The early tests build bands, windows and JSON in place and compare against
 * values worked out by hand, passing the database explicitly so that the loaded asset plays no
 * part. Tests of random behaviour swap the raw random source through a counter object, which has
 * to be alive while the draws are made. The last fixtures load the authored table and follow a
 * stroke from timing to band, quality, shot parameters, launch search and flight, so editing the
 * data can fail them as well as editing the code.
 */
#include "match/shot/HitParamsDB.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/math/GaussDistribution.h"
#include "engine/JsonFields.h"
#include "engine/Random.h"
#include "match/flight/BallFlightConstants.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/shot/FlightInitialConditionsSearch.h"
#include "match/table/Table.h"

namespace {

using Type = HitParamsDB::TimingRangeModifierType;

// The ends are stored in the order given, so a caller can build a reversed window such as (0.6,
// 0.2) on purpose.
HitParamsDB::TimingRange Band(float lo, float hi, Type minType, Type maxType, FloatRange quality = {0, 1},
                              std::string message = "") {
  HitParamsDB::TimingRange r;
  r.timingRange = FloatRange(lo, hi);
  r.minModifierType = minType;
  r.maxModifierType = maxType;
  r.quality = quality;
  r.message = std::move(message);
  return r;
}

// Replaces the modifier list with green first and yellow second; the lookup test relies on yellow
// being at index 1. All four rates differ, so mixing up colours or bonus and reduction changes the
// result.
void AddModifiers(HitParamsDB& db, bool greenFactor, bool yellowFactor) {
  HitParamsDB::TimingRangeModifier green;
  green.type = Type::Green;
  green.bonusPerSkillDifferencePoint = 0.1f;
  green.reductionPerSkillDifferencePoint = 0.25f;
  green.hasMinToMaxFactor = greenFactor;
  HitParamsDB::TimingRangeModifier yellow;
  yellow.type = Type::Yellow;
  yellow.bonusPerSkillDifferencePoint = 0.5f;
  yellow.reductionPerSkillDifferencePoint = 1.0f;
  yellow.hasMinToMaxFactor = yellowFactor;
  db.timingModifiers = {green, yellow};
}

// A positive difference d multiplies an end by 1 + bonus x d, while zero or a negative d divides
// it by 1 + reduction x |d|. The min-to-max cap and the clamp to [-1, 1] are covered by the later
// cases.
TEST(HitParamsDBTimingRange, SkillDifferenceScalesTheWindowEnds) {
  struct Case {
    const char* what;
    FloatRange window;
    Type minType, maxType;
    bool greenFactor, yellowFactor;
    float d;
    FloatRange expected;
  };
  // With d = 2, green gives 1 + 0.1 x 2 = 1.2 and yellow 1 + 0.5 x 2 = 2. With d = -2 the divisors
  // are 1 + 0.25 x 2 = 1.5 and 1 + 1 x 2 = 3. The capped cases use 1.2 times the other end: for
  // (-0.2, 0.9) the late end drops to 0.24, while the early end stays because its cap is 1.08.
  const Case cases[] = {
      {"no modifiers", {-0.3f, 0.4f}, Type::None, Type::None, false, false, 5.0f, {-0.3f, 0.4f}},
      {"zero difference divides by one", {-0.3f, 0.4f}, Type::Green, Type::Yellow, false, false, 0.0f, {-0.3f, 0.4f}},
      {"positive widens with the bonus",
       {-0.3f, 0.4f},
       Type::Green,
       Type::Yellow,
       false,
       false,
       2.0f,
       {-0.3f * 1.2f, 0.4f * 2.0f}},
      {"negative narrows with the reduction",
       {-0.3f, 0.4f},
       Type::Green,
       Type::Yellow,
       false,
       false,
       -2.0f,
       {-0.3f / 1.5f, 0.4f / 3.0f}},
      {"ends are clamped to one", {-0.8f, 0.9f}, Type::Yellow, Type::Yellow, false, false, 4.0f, {-1.0f, 1.0f}},
      {"min-to-max factor on both ends", {-0.2f, 0.9f}, Type::Green, Type::Yellow, true, true, 0.0f, {-0.2f, 0.24f}},
      {"factor caps the min end by the max end",
       {-0.9f, 0.2f},
       Type::Green,
       Type::Yellow,
       true,
       false,
       0.0f,
       {-0.24f, 0.2f}},
      {"factor off leaves the ends", {-0.2f, 0.9f}, Type::Green, Type::Yellow, false, false, 0.0f, {-0.2f, 0.9f}},
      {"zero min end stays", {0.0f, 0.5f}, Type::Green, Type::Yellow, true, false, 0.0f, {0.0f, 0.5f}},
      {"a zero min end collapses a capped max end",
       {0.0f, 0.5f},
       Type::Green,
       Type::Green,
       true,
       false,
       0.0f,
       {0.0f, 0.0f}},
      {"capped max end keeps its sign", {0.1f, -0.5f}, Type::Green, Type::Yellow, false, true, 0.0f, {0.1f, -0.12f}},
  };
  for (const Case& c : cases) {
    HitParamsDB db;
    // Each end is capped under the flag of its own modifier, so the two flags are set separately:
    // with only green on, a yellow end keeps its length.
    AddModifiers(db, c.greenFactor, c.yellowFactor);
    FloatRange w =
        Band(c.window.min, c.window.max, c.minType, c.maxType).GetSkillDifferenceModifiedTimingRange(c.d, db);
    EXPECT_NEAR(w.min, c.expected.min, 1e-6f) << c.what;
    EXPECT_NEAR(w.max, c.expected.max, 1e-6f) << c.what;
  }
}

// Modify gives 0.2 x (1 + 0.5 x 2) = 0.4 for a positive difference and 0.2 / (1 + 1 x 1) = 0.1 for
// a negative one. A zero difference takes the dividing branch with divisor 1, so the value is
// unchanged.
TEST(HitParamsDBTimingRange, ModifierHelpers) {
  HitParamsDB::TimingRangeModifier m;
  m.bonusPerSkillDifferencePoint = 0.5f;
  m.reductionPerSkillDifferencePoint = 1.0f;
  EXPECT_FLOAT_EQ(m.Modify(0.2f, 2.0f), 0.4f);
  EXPECT_FLOAT_EQ(m.Modify(0.2f, -1.0f), 0.1f);
  EXPECT_FLOAT_EQ(m.Modify(-0.2f, 0.0f), -0.2f);
  EXPECT_FLOAT_EQ(m.ApplyMinToMaxFactorConstraint(-0.9f, 0.1f), -0.9f);
  // minToMaxFactor is still 0 here, yet the cap below is 1.2 x 0.1 = 0.12, which shows that the
  // constant is used and not the field. The sign comes from the first argument, and 0.05 is
  // already under its cap.
  m.hasMinToMaxFactor = true;
  EXPECT_FLOAT_EQ(m.ApplyMinToMaxFactorConstraint(-0.9f, 0.1f), -0.12f);
  EXPECT_FLOAT_EQ(m.ApplyMinToMaxFactorConstraint(0.05f, -0.1f), 0.05f);
}

// Quality runs from quality.min at the window's min end to quality.max at its max end, so a
// falling pair such as {3, 2} is valid: 0.05 in (0, 0.2) is a quarter of the way and gives 2.75.
// Past the end, 0.4 is clamped to 3. In the widened case yellow doubles -0.2 to -0.4, which puts
// -0.2 halfway, at 2.5.
TEST(HitParamsDBTimingRange, QualityIsLinearInTheModifiedWindow) {
  HitParamsDB db;
  AddModifiers(db, false, false);
  struct Case {
    HitParamsDB::TimingRange band;
    float n, d, expected;
  };
  const Case cases[] = {
      {Band(-0.2f, 0.0f, Type::None, Type::None, {2, 3}), -0.2f, 0, 2.0f},
      {Band(-0.2f, 0.0f, Type::None, Type::None, {2, 3}), -0.1f, 0, 2.5f},
      {Band(-0.2f, 0.0f, Type::None, Type::None, {2, 3}), 0.0f, 0, 3.0f},
      {Band(-0.2f, 0.0f, Type::None, Type::None, {2, 3}), 0.4f, 0, 3.0f},
      {Band(0.0f, 0.2f, Type::None, Type::None, {3, 2}), 0.05f, 0, 2.75f},
      // Equal ends: the inverse lerp is 0, so the band's min quality.
      {Band(0.3f, 0.3f, Type::None, Type::None, {1, 2}), 0.3f, 0, 1.0f},
      // The window widened by the skill difference moves the quality.
      {Band(-0.2f, 0.0f, Type::Yellow, Type::None, {2, 3}), -0.2f, 2.0f, 2.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.band.GetQuality(c.n, c.d, db), c.expected, 1e-5f) << c.n;
  }
}

TEST(HitParamsDBTiming, NormalisedTimingAgainstTheCappedWindow) {
  HitParamsDB::Timing t;
  t.timingInSecs = FloatRange(-0.3f, 0.2f);
  struct Case {
    float maxTimeMult, maxTiming, timing, expected;
  };
  const Case cases[] = {
      {1, 1, 0, 0},
      {1, 1, -0.15f, -0.5f},
      {1, 1, 0.1f, 0.5f},
      {1, 1, -0.6f, -1},
      {1, 1, 0.5f, 1},
      // The time available caps both bounds: (-0.1, 0.1).
      {1, 0.1f, -0.15f, -1},
      {1, 0.1f, 0.05f, 0.5f},
      {1, -0.1f, -0.05f, -0.5f},
      {2, 0.1f, -0.1f, -0.5f},
  };
  for (const Case& c : cases) {
    t.maxTimeMult = c.maxTimeMult;
    EXPECT_NEAR(t.GetNormTiming(c.timing, c.maxTiming), c.expected, 1e-6f)
        << c.maxTimeMult << " " << c.maxTiming << " " << c.timing;
  }
  // The last case leaves the multiplier at 2, which would make the cap 0.2 and not the 0.1
  // expected below.
  t.maxTimeMult = 1;
  EXPECT_EQ(t.GetRealRangeInSec(0.1f), FloatRange(-0.1f, 0.1f));
  EXPECT_EQ(t.GetRealRangeInSec(5.0f), FloatRange(-0.3f, 0.2f));
}

TEST(HitParamsDBTiming, BandIsTheFirstThatHoldsTheTimingElseTheLast) {
  HitParamsDB db;
  AddModifiers(db, false, false);
  HitParamsDB::Timing& t = db.timing;
  // A half-width of 0.2 s and a maxTiming of 10 that caps nothing make the normalised value five
  // times the timing: -0.05 s becomes -0.25.
  t.timingInSecs = FloatRange(-0.2f, 0.2f);
  // List order decides between bands that share an edge, so reordering these entries changes the
  // expected results. The last entry also catches whatever no band holds, wherever its own window
  // lies.
  t.ranges = {Band(-0.2f, 0.0f, Type::Green, Type::None, {2, 3}, "early perfect"),
              Band(0.0f, 0.2f, Type::None, Type::Green, {3, 2}, "late perfect"),
              Band(-0.6f, -0.2f, Type::None, Type::Green, {1, 2}, "early good"),
              Band(0.6f, 0.2f, Type::None, Type::Green, {1, 2}, "late good, ends reversed"),
              Band(0.9f, 0.95f, Type::None, Type::None, {0, 0}, "fallback")};
  struct Case {
    float timing, d;
    const char* expected;
  };
  const Case cases[] = {
      {0.0f, 0, "early perfect"},                                           // boundary: first band in list order
      {0.02f, 0, "late perfect"},   {-0.04f, 0, "early perfect"},           // n = -0.2, shared edge of two bands
      {-0.05f, 0, "early good"},    {0.1f, 0, "late good, ends reversed"},  // inside whichever end is larger
      {0.19f, 0, "fallback"},                                               // n = 0.95
      {0.25f, 0, "fallback"},                                               // beyond every band: the last
      {-0.05f, 3, "early perfect"},  // widened by the skill difference: -0.2 x 1.3 = -0.26
      {-0.2f, 0, "fallback"},        // n = -1 lies in no band
  };
  // The skill difference can move a timing into another band. At -0.05 s, n = -0.25 misses (-0.2,
  // 0) and falls to "early good"; with d = 3 the green early end reaches -0.26, so the first band
  // takes it.
  for (const Case& c : cases) {
    const HitParamsDB::TimingRange* r = t.GetTimingRange(c.timing, c.d, 10.0f, db);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->message, c.expected) << c.timing << " d " << c.d;
  }
  // The fallback to the last band needs at least one band, so an empty list gives null and callers
  // have to allow for it.
  HitParamsDB empty;
  EXPECT_EQ(empty.timing.GetTimingRange(0, 0, 1, empty), nullptr);
}

// The early bound is limited by 0.8 x the start time and the late bound by 0.5 x the duration,
// each side on its own. With both limits at 0 a late timing gives 0 and not 1.
TEST(HitParamsDBHit, NormalisedTimingCappedByTheStage) {
  HitParamsDB::Hit h;
  h.timingInSecs = FloatRange(-0.3f, 0.3f);
  // The template reads just startTime and duration, so a plain local struct can stand in for a
  // flight stage.
  struct Stage {
    float startTime;
    float duration;
  };
  struct Case {
    Stage stage;
    float timing, expected;
  };
  const Case cases[] = {
      {{1.0f, 1.0f}, -0.15f, -0.5f},                              // no cap
      {{0.25f, 1.0f}, -0.1f, -0.5f},                              // early bound 0.8 x 0.25 = 0.2
      {{1.0f, 0.4f}, 0.1f, 0.5f},                                 // late bound 0.5 x 0.4 = 0.2
      {{1.0f, 0.4f}, 0.3f, 1.0f},    {{0.0f, 0.0f}, 0.1f, 0.0f},  // both bounds 0
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(h.GetNormTiming(c.timing, c.stage), c.expected, 1e-6f) << c.timing;
  }
}

// Every lookup scans in order and takes the first match. Neighbouring ranges here share an edge
// value so that a tie shows which one wins.
TEST(HitParamsDBLookups, FirstMatchElseLastElseNone) {
  HitParamsDB::HitRange hr;
  EXPECT_EQ(hr.GetQualityRange(1), nullptr);
  HitParamsDB::QualityRange a, b;
  a.qualityRange = FloatRange(0, 1);
  b.qualityRange = FloatRange(1, 2);
  hr.ranges = {a, b};
  EXPECT_EQ(hr.GetQualityRange(1.0f), &hr.ranges[0]);
  EXPECT_EQ(hr.GetQualityRange(1.5f), &hr.ranges[1]);
  // Quality 7 lies in neither band, so the last one is returned.
  EXPECT_EQ(hr.GetQualityRange(7.0f), &hr.ranges[1]);
  // The result points into hr.ranges, so it is valid only while that vector lives and is not
  // reallocated.
  EXPECT_EQ(hr.GetHitParams(0, 1, 0).range, &hr.ranges[0]);

  HitParamsDB::Hit hit;
  EXPECT_EQ(hit.GetRange(0), nullptr);
  // Without ranges the parameters come back at their defaults with a null range, so a caller has
  // to test range before following it.
  EXPECT_EQ(hit.GetHitParams(0, 0, 0).range, nullptr);
  HitParamsDB::HitRange r1, r2;
  r1.timingRange = FloatRange(-1, 0);
  r2.timingRange = FloatRange(0, 1);
  hit.ranges = {r1, r2};
  EXPECT_EQ(hit.GetRange(0.0f), &hit.ranges[0]);
  EXPECT_EQ(hit.GetRange(0.5f), &hit.ranges[1]);
  // The fallback is the last range and not the nearest: -3 lies beside the first range but still
  // gets the second.
  EXPECT_EQ(hit.GetRange(-3.0f), &hit.ranges[1]);

  HitParamsDB db;
  AddModifiers(db, false, false);
  EXPECT_EQ(db.GetModifier(Type::Yellow), &db.timingModifiers[1]);
  // A band end of type None finds no entry here, which is how it is left unmodified.
  EXPECT_EQ(db.GetModifier(Type::None), nullptr);
  HitParamsDB::Hit serve;
  serve.type = HitParamsDB::HitType::Serve;
  // Two hits of one type show that the lookup returns the first, and below that Init names the
  // duplicate too.
  db.hits = {serve, serve};
  EXPECT_EQ(db.GetHit(HitParamsDB::HitType::Serve), &db.hits[0]);
  EXPECT_EQ(db.GetHit(HitParamsDB::HitType::Smash), nullptr);
  db.Init();
  EXPECT_EQ(db.hits[1].name, "Serve");

  HitParamsDB::QualityRange clips;
  EXPECT_EQ(clips.GetClip(), nullptr);
  // With a single clip the random pick has one possible outcome, so the text can be compared.
  clips.hitClips = {"a"};
  ASSERT_NE(clips.GetClip(), nullptr);
  EXPECT_EQ(*clips.GetClip(), "a");
}

// Keys that are absent keep the member initialisers of the struct. The innermost {} therefore
// yields one band made wholly of defaults, several of which are not zero.
TEST(HitParamsDBReading, NamesOrNumbersAndDefaultsForMissingKeys) {
  HitParamsDB::Hit hit;
  from_json(nlohmann::json::parse(R"({"type": "Smash", "skillType": 1, "ranges": [{"ranges": [{}]}]})"), hit);
  EXPECT_EQ(hit.type, HitParamsDB::HitType::Smash);
  EXPECT_EQ(hit.skillType, PlayerSkillType::Defence);
  ASSERT_EQ(hit.ranges.size(), 1u);
  ASSERT_EQ(hit.ranges[0].ranges.size(), 1u);
  const HitParamsDB::QualityRange& band = hit.ranges[0].ranges[0];
  EXPECT_TRUE(band.canMissSide);
  EXPECT_EQ(band.xRange, FloatRange(-1, 1));
  EXPECT_EQ(band.xRange2, FloatRange(1, 1));
  EXPECT_EQ(band.strength, FloatRange(-0.5f, 1));
  EXPECT_EQ(band.skillPointsReductionFactor, FloatRange(1, 1));
  EXPECT_FLOAT_EQ(band.highHeight, 1.1f);

  HitParamsDB::TimingRange r;
  // One end is given by name and the other by number to show that the forms can be mixed in one
  // object. The fourth hex pair of the colour is alpha: 80 is 128, and 128 / 255 is about 0.502.
  from_json(nlohmann::json::parse(R"({"minModifierType": "Yellow", "maxModifierType": 1, "color": "#FF000080"})"), r);
  EXPECT_EQ(r.minModifierType, Type::Yellow);
  EXPECT_EQ(r.maxModifierType, Type::Green);
  EXPECT_FLOAT_EQ(r.color.r, 1.0f);
  EXPECT_NEAR(r.color.a, 128.0f / 255.0f, 1e-6f);

  HitParamsDB::Hit bad;
  EXPECT_THROW(from_json(nlohmann::json::parse(R"({"type": "Lob"})"), bad), engine::json::SchemaError);
}

TEST(HitParamsDBReading, EveryEnumerationKeyTakesANameOrANumber) {
  const struct {
    const char* text;
    HitParamsDB::HitType type;
    PlayerSkillType skill;
    Type modifier;
  } cases[] = {
      {R"({"hits": [{"type": "Serve", "skillType": "Serve"}], "timingModifiers": [{"type": "Green"}],
          "timing": {"ranges": [{"minModifierType": "Green"}]}})",
       HitParamsDB::HitType::Serve, PlayerSkillType::Serve, Type::Green},
      {R"({"hits": [{"type": 6, "skillType": 6}], "timingModifiers": [{"type": 1}],
          "timing": {"ranges": [{"minModifierType": 1}]}})",
       HitParamsDB::HitType::Serve, PlayerSkillType::Serve, Type::Green},
      {R"({"hits": [{"type": 5.0, "skillType": "Topspin"}], "timingModifiers": [{"type": 2.0}],
          "timing": {"ranges": [{"minModifierType": "Yellow"}]}})",
       HitParamsDB::HitType::Smash, PlayerSkillType::Topspin, Type::Yellow},
  };
  for (const auto& c : cases) {
    HitParamsDB db;
    from_json(nlohmann::json::parse(c.text), db);
    // The size checks are ASSERTs because the lines after them index element 0, which must not
    // happen on an empty vector.
    ASSERT_EQ(db.hits.size(), 1u) << c.text;
    EXPECT_EQ(db.hits[0].type, c.type) << c.text;
    EXPECT_EQ(db.hits[0].skillType, c.skill) << c.text;
    ASSERT_EQ(db.timingModifiers.size(), 1u) << c.text;
    EXPECT_EQ(db.timingModifiers[0].type, c.modifier) << c.text;
    ASSERT_EQ(db.timing.ranges.size(), 1u) << c.text;
    EXPECT_EQ(db.timing.ranges[0].minModifierType, c.modifier) << c.text;
    // None of the texts sets maxModifierType, so a reader that copied the min key into both ends
    // would fail here.
    EXPECT_EQ(db.timing.ranges[0].maxModifierType, Type::None) << c.text;
  }
}

// The full message is compared, so its path, wording and list of names are part of what must stay
// stable. A path names each key and index down to the bad value. A pair written as an array is
// still reported by end: the -3 in [-3, 0.2] appears as heightAboveNet.min. The number 3000000000
// is whole but exceeds the 32-bit signed maximum of 2147483647.
TEST(HitParamsDBReading, MisspeltKeysUnknownNamesAndWrongValuesAreRefusedWithTheirPath) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"hits": [{"type": "Smash"}, {"type": "Lob"}]})",
       "hits[1].type: unknown name \"Lob\" (one of TopspinHit, TopspinBackhand, SaveHit, Backspin, BackspinSave, "
       "Smash, Serve, or its number)"},
      {R"({"hits": [{"skillType": true}]})", "hits[0].skillType: expected a whole number, got boolean true"},
      {R"({"hits": [{"ranges": [{"ranges": [{"spinn": {"min": 1}}]}]}]})",
       "hits[0].ranges[0].ranges[0].spinn: unknown key"},
      {R"({"hits": [{"ranges": [{"ranges": [{"hitClips": ["a", 2]}]}]}]})",
       "hits[0].ranges[0].ranges[0].hitClips[1]: expected a text, got number 2"},
      {R"({"hits": [{"timingInSecs": {"min": -0.2, "maxx": 0.2}}]})", "hits[0].timingInSecs.maxx: unknown key"},
      {R"({"timing": {"ranges": [{"color": "red"}]}})",
       "timing.ranges[0].color: colour text is not RRGGBB or RRGGBBAA hex"},
      {R"({"timing": {"maxTimeMul": 1}})", "timing.maxTimeMul: unknown key"},
      {R"({"timingModifiers": [{"type": "Blue"}]})",
       "timingModifiers[0].type: unknown name \"Blue\" (one of None, Green, Yellow, or its number)"},
      {R"({"timingModifiers": [{"type": 3000000000}]})", "timingModifiers[0].type: out of range: number 3000000000"},
      {R"({"timingModifiers": [{"hasMinToMaxFactor": 0}]})",
       "timingModifiers[0].hasMinToMaxFactor: expected true or false, got number 0"},
      // Values the rating or the launch search cannot work with.
      {R"({"timing": {"maxTimeMult": 0}})", "timing.maxTimeMult: expected a number from 0.01 to 100, got 0"},
      {R"({"timing": {"timingInSecs": {"min": 0.1, "max": 0.25}}})",
       "timing.timingInSecs.min: expected a number from -5 to 0, got 0.1"},
      {R"({"hits": [{"ranges": [{"ranges": [{"spin": {"min": 30, "max": 5000}}]}]}]})",
       "hits[0].ranges[0].ranges[0].spin.max: expected a number from -150 to 150, got 5000"},
      {R"({"hits": [{"ranges": [{"ranges": [{"strength": {"min": 0.5, "max": 40}}]}]}]})",
       "hits[0].ranges[0].ranges[0].strength.max: expected a number from -1 to 2, got 40"},
      {R"({"hits": [{"ranges": [{"ranges": [{"heightAboveNet": [-3, 0.2]}]}]}]})",
       "hits[0].ranges[0].ranges[0].heightAboveNet.min: expected a number from 0 to 5, got -3"},
  };
  // ADD_FAILURE is reached only if reading did not throw. Another exception type, for example from
  // malformed JSON in a case, is not caught here and fails the test through the framework.
  for (const auto& c : cases) {
    HitParamsDB db;
    try {
      from_json(nlohmann::json::parse(c.text), db);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const engine::json::SchemaError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

// Counts raw draws of the uniform generator so tests can tell which random draws were made.
class DrawCounter {
 public:
  // Construct it before the call under test and keep it in scope, since the source stays swapped
  // until the destructor runs.
  DrawCounter() {
    count_ = 0;
    state_ = 12345u;
    engine::Random::SetRawSourceForTesting(&Next);
    // Leaves the shared Gaussian generator without a cached spare value.
    int before = count_;
    // The Gaussian generator can hold a spare value from an earlier call. If this call made raw
    // draws, it has just computed new values and may have kept one, so a second call uses that up.
    // If it made none, it handed out the spare, and nothing is left.
    GaussDistribution::instance().Next();
    if (count_ != before) GaussDistribution::instance().Next();
    // The warm-up draws are dropped from the count, so count() covers just what the test itself
    // causes.
    count_ = 0;
  }
  // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
  ~DrawCounter() { engine::Random::SetRawSourceForTesting(nullptr); }
  int count() const { return count_; }

 private:
  // A 32-bit xorshift step. The state must not be zero, because zero maps to itself and every
  // later value would be zero; the seed 12345 avoids that. The function is static because the hook
  // takes its plain address.
  static std::uint32_t Next() {
    ++count_;
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Count and state belong to the class, so a second counter created while one is alive would
  // reset the first one's count. Use one at a time.
  static inline int count_ = 0;
  static inline std::uint32_t state_ = 1;
};

// Timing 0 falls in the middle of this window, which gives a blend of 0.5. The sole band is also
// the fallback, so it is used for any quality.
HitParamsDB::HitRange RangeWithBand(const HitParamsDB::QualityRange& band) {
  HitParamsDB::HitRange r;
  r.timingRange = FloatRange(-0.5f, 0.5f);
  r.ranges = {band};
  return r;
}

// Sets no chance of a miss, scatter or a high ball, so tests add just the one they need. Height
// and defence points fall as quality rises, to catch code that assumes min < max, and canMissSide
// is the opposite of its default so that copying it can be seen.
HitParamsDB::QualityRange PlainBand() {
  HitParamsDB::QualityRange b;
  b.qualityRange = FloatRange(1, 3);
  b.heightAboveNet = FloatRange(0.4f, 0.1f);
  b.spin = FloatRange(10, 30);
  b.strength = FloatRange(0.2f, 0.8f);
  b.xRange = FloatRange(0.1f, 0.3f);
  b.xRange2 = FloatRange(0.5f, 1.0f);
  b.skillPointsReductionFactor = FloatRange(0.5f, 1.0f);
  b.opponentDefensePoints = FloatRange(2, 0);
  b.returnSpeed = FloatRange(1, 2);
  b.returnZAdjust = FloatRange(0.2f, 0.4f);
  b.returnXAdjust = FloatRange(0.5f, 0.7f);
  b.racketInfluenceGreen = 0.25f;
  b.racketInfluenceYellow = 0.75f;
  b.canMissSide = false;
  return b;
}

// Two separate blends are at work. Strength and spin follow the position of the timing in the
// range: 0.2 + 0.75 x 0.6 = 0.65 and 10 + 0.75 x 20 = 25. The other ranges follow the quality in
// its band: height is 0.4 - 0.25 x 0.3 = 0.325. The two factors differ, so using the wrong one
// fails.
TEST(HitParamsDBHitParams, SpinAndStrengthFollowTheRangeTheRestTheBand) {
  DrawCounter draws;
  HitParamsDB::HitRange r = RangeWithBand(PlainBand());
  // lambda t = 0.75 (timing 0.25 in (-0.5, 0.5)), lambda q = 0.25 (quality 1.5 in (1, 3)).
  HitParamsDB::HitParams p = r.GetHitParams(0.25f, 1.5f, 10);
  EXPECT_FLOAT_EQ(p.strength, 0.65f);
  EXPECT_FLOAT_EQ(p.spin, 25.0f);
  EXPECT_FLOAT_EQ(p.heightAboveNet, 0.325f);
  EXPECT_FLOAT_EQ(p.xRange, 0.15f);
  EXPECT_FLOAT_EQ(p.xRange2, 0.625f);
  EXPECT_FLOAT_EQ(p.skillPointsReductionFactor, 0.625f);
  EXPECT_FLOAT_EQ(p.opponentDefensePoints, 1.5f);
  EXPECT_FLOAT_EQ(p.returnSpeed, 1.25f);
  EXPECT_FLOAT_EQ(p.returnZAdjust, 0.25f);
  EXPECT_FLOAT_EQ(p.returnXAdjust, 0.55f);
  EXPECT_FLOAT_EQ(p.racketInfluenceGreen, 0.25f);
  EXPECT_FLOAT_EQ(p.racketInfluenceYellow, 0.75f);
  EXPECT_FALSE(p.canMissSide);
  EXPECT_FALSE(p.shouldMissShot);
  EXPECT_EQ(p.range, &r.ranges[0]);
  EXPECT_FLOAT_EQ(p.xRandomRange, 0.0f);  // no scatter in the band
}

// A miss needs both the drawn chance and at least shotsTillMiss shots in the point, with the limit
// itself counting: 2 shots are too few, 3 are enough.
TEST(HitParamsDBHitParams, MissNeedsEnoughShotsButAlwaysDraws) {
  HitParamsDB::QualityRange band = PlainBand();
  band.missShotRange = FloatRange(100, 100);
  band.shotsTillMiss = FloatRange(3, 3);
  band.canGoHigh = true;
  // A certain high ball makes the height tell the two outcomes apart: 1.7 when no miss is planned,
  // and the band's own 0.25 (halfway from 0.4 to 0.1) when one is.
  band.chanceToGoHigh = FloatRange(100, 100);
  band.highHeight = 1.7f;
  HitParamsDB::HitRange r = RangeWithBand(band);

  struct Case {
    float missPercent;
    int shots;
    bool expectMiss;
  };
  const Case cases[] = {{100, 2, false}, {100, 3, true}, {100, 9, true}, {0, 9, false}};
  for (const Case& c : cases) {
    // Equal ends make the percentage independent of quality.
    r.ranges[0].missShotRange = FloatRange(c.missPercent, c.missPercent);
    DrawCounter draws;
    HitParamsDB::HitParams p = r.GetHitParams(0.0f, 2.0f, c.shots);
    EXPECT_EQ(p.shouldMissShot, c.expectMiss) << c.shots;
    if (p.shouldMissShot) {
      // A planned miss flies beyond the fastest landing speed and is never a high ball.
      EXPECT_FLOAT_EQ(p.strength, HitParamsDB::kMissStrength);
      EXPECT_FLOAT_EQ(p.heightAboveNet, 0.25f);
    } else {
      EXPECT_FLOAT_EQ(p.strength, 0.5f);
      EXPECT_FLOAT_EQ(p.heightAboveNet, 1.7f);
    }
  }
}

// The chance is drawn before the shot count is looked at, so a short rally uses up as much
// randomness as a long one. Testing the count first would shift the later draws of scatter and
// high ball.
TEST(HitParamsDBHitParams, MissDrawIsConsumedEvenWhenTheShotCountForbidsIt) {
  HitParamsDB::QualityRange band = PlainBand();
  band.missShotRange = FloatRange(100, 100);
  band.shotsTillMiss = FloatRange(5, 5);
  HitParamsDB::HitRange r = RangeWithBand(band);
  // Each call gets a fresh counter, so one measurement does not inherit a spare Gaussian value
  // from the one before.
  auto drawsFor = [&](float missPercent, int shots, bool& missed) {
    r.ranges[0].missShotRange = FloatRange(missPercent, missPercent);
    DrawCounter draws;
    missed = r.GetHitParams(0.0f, 2.0f, shots).shouldMissShot;
    // Same number of Gaussian values handed out afterwards: count the raw draws they needed.
    return draws.count();
  };
  // The flags start at the opposite of what is expected, so a lambda that failed to set them would
  // be noticed.
  bool forbiddenMissed = true, allowedMissed = false, noChanceMissed = true;
  int forbidden = drawsFor(100, 0, forbiddenMissed);
  int allowed = drawsFor(100, 5, allowedMissed);
  int noChance = drawsFor(0, 5, noChanceMissed);
  EXPECT_FALSE(forbiddenMissed);
  EXPECT_TRUE(allowedMissed);
  EXPECT_FALSE(noChanceMissed);
  EXPECT_EQ(forbidden, allowed);
  // Without a miss chance the first draw is skipped, so fewer raw values are used.
  EXPECT_LT(noChance, forbidden);
}

// The band value is a share of the half-width: at quality 2 it is halfway from 0.2 to 0.6, so no
// scatter may exceed 0.4 half-widths in metres. Of 400 fair signs about 200 fall on each side with
// a standard deviation of 10, so the floor of 150 leaves five deviations.
TEST(HitParamsDBHitParams, ScatterStaysInsideTheBandWithAFairSign) {
  HitParamsDB::QualityRange band = PlainBand();
  band.xRandomRange = FloatRange(0.2f, 0.6f);
  HitParamsDB::HitRange r = RangeWithBand(band);
  DrawCounter draws;
  const float limit = 0.4f * Table::halfwidth;  // lambda q = 0.5 at quality 2
  int negatives = 0, positives = 0;
  for (int i = 0; i < 400; ++i) {
    float x = r.GetHitParams(0.0f, 2.0f, 0).xRandomRange;
    EXPECT_LE(std::fabs(x), limit + 1e-6f);
    (x < 0 ? negatives : positives)++;
  }
  EXPECT_GT(negatives, 150);
  EXPECT_GT(positives, 150);
}

// The authored asset: every hit type present, bands that cover the timings, and better timing
// giving lower, safer and more decisive shots.
class HitParamsAsset : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so db() is not reached with a null
  // pointer.
  void SetUp() override {
    shared = HitParamsDB::instance();
    ASSERT_TRUE(shared);
  }
  // Holding the shared pointer keeps the database alive for the whole test, along with the band
  // and hit pointers taken from it.
  std::shared_ptr<HitParamsDB> shared;
  const HitParamsDB& db() const { return *shared; }
};

TEST_F(HitParamsAsset, EveryHitTypeHasRangesAndBands) {
  // The cast relies on the enumeration running from 0 to kHitTypeCount - 1 without gaps; a new
  // type needs the count raised to be covered here.
  for (int t = 0; t < HitParamsDB::kHitTypeCount; ++t) {
    auto type = static_cast<HitParamsDB::HitType>(t);
    const HitParamsDB::Hit* hit = db().GetHit(type);
    ASSERT_NE(hit, nullptr) << t;
    EXPECT_EQ(hit->name, HitParamsDB::HitTypeName(type));
    ASSERT_FALSE(hit->ranges.empty());
    for (const auto& range : hit->ranges) EXPECT_FALSE(range.ranges.empty()) << hit->name << " " << range.name;
  }
  ASSERT_FALSE(db().timing.ranges.empty());
  EXPECT_NE(db().GetModifier(Type::Green), nullptr);
  EXPECT_NE(db().GetModifier(Type::Yellow), nullptr);
}

TEST_F(HitParamsAsset, BetterTimingGivesBetterShots) {
  const float maxTiming = 0.8f;
  struct Case {
    float timing;
    const char* band;
  };
  // Seconds against the perfect moment, from perfect to badly late or early.
  const Case cases[] = {{0.0f, "Perfect"}, {0.02f, "Perfect"}, {-0.07f, "Good"},
                        {0.09f, "Good"},   {-0.2f, "Early"},   {0.24f, "Late"}};
  // Starts above the qualities being tested, so the first case passes. After that each quality may
  // equal the last but not exceed it, which is why the cases must stay sorted from best to worst
  // timing.
  float lastQuality = 10.0f;
  for (const Case& c : cases) {
    const HitParamsDB::TimingRange* band = db().timing.GetTimingRange(c.timing, 0.0f, maxTiming, db());
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->name, c.band) << c.timing;
    float q = band->GetQuality(db().timing.GetNormTiming(c.timing, maxTiming), 0.0f, db());
    EXPECT_LE(q, lastQuality + 1e-5f) << c.timing;
    lastQuality = q;
  }
  for (const HitParamsDB::Hit& hit : db().hits) {
    for (const auto& range : hit.ranges) {
      const HitParamsDB::QualityRange* best = range.GetQualityRange(3.0f);
      const HitParamsDB::QualityRange* worst = range.GetQualityRange(0.0f);
      // Different bands at quality 3 and 0 are required first, because comparing a band with
      // itself would say nothing about progress.
      ASSERT_NE(best, worst) << hit.name;
      // Compares the max-quality end of the best band with the min-quality end of the worst, so
      // the authored ranges may overlap in between. Strength is compared by average because it
      // varies with timing and not with quality.
      EXPECT_LT(best->heightAboveNet.Lerp(1), worst->heightAboveNet.Lerp(0)) << hit.name;
      EXPECT_LT(best->missShotRange.Lerp(1), worst->missShotRange.Lerp(0)) << hit.name;
      EXPECT_LT(best->xRandomRange.Lerp(1), worst->xRandomRange.Lerp(0)) << hit.name;
      EXPECT_GT(best->strength.avg(), worst->strength.avg()) << hit.name;
      for (const HitParamsDB::QualityRange* b : {best, worst}) {
        // Strength is also the aim depth as a share of the half length: on the table.
        EXPECT_GT(std::min(b->strength.min, b->strength.max), 0.0f) << hit.name;
        EXPECT_LE(std::max(b->strength.min, b->strength.max), 1.0f) << hit.name;
      }
    }
  }
}

}  // namespace

namespace {

// The authored shot table through the search, as a stroke uses them: well-timed shots land and
// fly faster and lower than badly timed ones.
class AuthoredShotsTest : public ::testing::Test {
 protected:
  using Search = FlightInitialConditionsSearch;
  using Class = Search::SimResultClasification;
  using Optimum = Search::OptimumSearchType;
  using Vector3 = engine::Vector3;

  void SetUp() override {
    // The authored flight constants, as in the game.
    BallFlightConstants::ResetInstance();
    ASSERT_TRUE(BallFlightConstants::instance());
    // The search takes over ownership of the flight model, so the fixture keeps no pointer to it.
    s.SetOwnedFlight(std::make_unique<MagnusForceAndAirResistanceSquaredBallFlight>());
    s.velocityMagnitudeBoundaries = {0, 25, 0};
    s.heightBoundaries = {0, 10, 0};
    s.symDeltaTime = 0.1f;
  }
  Search s;
  struct Shot {
    bool landed = false;
    float speed = 0.0f;
    float heightOverNet = 0.0f;
  };
  // Net clearance tries h, 2h, 3h, then the speed blend of the shot's strength.
  Shot Strike(const HitParamsDB::HitParams& hp, Vector3 start, bool isServe = false) {
    // Set on every call because the search object is shared by all strikes of a test, and a
    // serve's finer step would otherwise carry over to the next return.
    s.symDeltaTime = isServe ? 0.01f : 0.1f;
    s.Setup({0, 0, 1}, start);
    float h0 = hp.heightAboveNet, h = h0, angle = 0;
    Search::MaxResult r;
    for (int i = 0; i < 3; ++i) {
      angle = Search::GetAngle(h, 0.02f, start);
      r = s.FindMaxAcceptableVelocity(angle, hp.spin, Optimum::SearchMin, isServe);
      if (r.simResult.resultClasification == Class::In) break;
      // Starting from 0.1, the tries use 0.1, 0.2 and 0.3. fabs makes each try higher even for a
      // negative start. After a third failure h grows once more, but angle keeps the value of the
      // third try.
      h = h0 + std::fabs(h0) * static_cast<float>(1 << i);
    }
    float vmin = r.magnitude;
    // Uses the angle the loop ended on, so both speeds bound the same trajectory family.
    float vmax = s.FindMaxAcceptableVelocity(angle, hp.spin, Optimum::SearchMax, isServe).magnitude;
    Shot shot;
    // Strength 0 gives the slowest speed and 1 the fastest. With 4 and 6 m/s, 0.5 gives 5, while a
    // planned miss at 1.3 gives 6.6, beyond the fastest.
    shot.speed = vmin + hp.strength * (vmax - vmin);
    Search::SimResult flown = isServe ? s.FindVelocityResultForServe(shot.speed, angle, hp.spin)
                                      : s.FindVelocityResultForReturn(shot.speed, angle, hp.spin);
    // Landing is judged by flying the blended speed, not by the search result, so a window that
    // was not found shows up as a shot that did not land.
    shot.landed = flown.resultClasification == Class::In;
    shot.heightOverNet = flown.simResult.heightOverNet;
    return shot;
  }
};

// A human stroke's parameters for a swipe `timing` seconds off the perfect moment: the band and
// quality from the global window; the power is the timing itself (0 perfect, negative early).
struct HumanStroke {
  // Seconds off the perfect moment, passed on as the stroke's first argument; it picks the hit
  // range and drives strength and spin.
  float power = 0.0f;
  float quality = 0.0f;
  HitParamsDB::HitParams params;
};
// The timing is used twice: normalised in the global window it picks the band and quality, and
// unscaled it is the power. The skill difference is fixed at 0. The database must have at least
// one timing band, because the band pointer is followed without a check. The stage is passed
// through the template overload, which ignores its values.
HumanStroke Human(const HitParamsDB& db, const HitParamsDB::Hit& hit, float timing, int shotsInPoint) {
  struct Stage {
    float startTime = 0.6f;
    float duration = 0.9f;
  } stage;
  const float maxTiming = 0.6f;
  HumanStroke out;
  out.power = timing;
  const HitParamsDB::TimingRange* band = db.timing.GetTimingRange(timing, 0.0f, maxTiming, db);
  out.quality = band->GetQuality(db.timing.GetNormTiming(timing, maxTiming), 0.0f, db);
  out.params = hit.GetHitParams(out.power, out.quality, stage, shotsInPoint);
  return out;
}

TEST_F(AuthoredShotsTest, GoodTimingGivesFasterLowerShotsThatLand) {
  auto db = HitParamsDB::instance();
  ASSERT_TRUE(db);
  engine::Random::InitState(7);
  const Vector3 starts[] = {{0, 1.0f, -1.6f}, {0.4f, 0.95f, -2.1f}, {-0.3f, 1.1f, -1.2f}};
  using HT = HitParamsDB::HitType;
  // Serve is left out because Strike judges these shots by the rules for returns.
  for (HT type : {HT::TopspinHit, HT::TopspinBackhand, HT::SaveHit, HT::Backspin, HT::BackspinSave, HT::Smash}) {
    const HitParamsDB::Hit* hit = db->GetHit(type);
    ASSERT_NE(hit, nullptr);
    for (Vector3 start : starts) {
      // Perfect: on time. Poor: 0.2 s late or early.
      HumanStroke perfect = Human(*db, *hit, 0.0f, 0);
      for (float off : {0.2f, -0.2f}) {
        std::string what = std::string(HitParamsDB::HitTypeName(type)) + " from z " + std::to_string(start.z) +
                           " off " + std::to_string(off);
        HumanStroke poor = Human(*db, *hit, off, 0);
        // A planned miss would replace the strength with 1.3 and spoil the comparison, so both
        // strokes must be free of one; the shot count of 0 is passed for that purpose.
        ASSERT_FALSE(perfect.params.shouldMissShot) << what;
        ASSERT_FALSE(poor.params.shouldMissShot) << what;
        EXPECT_GT(perfect.params.strength, poor.params.strength) << what;
        Shot good = Strike(perfect.params, start);
        Shot bad = Strike(poor.params, start);
        EXPECT_TRUE(good.landed) << what;
        EXPECT_GT(good.speed, bad.speed) << what;
        // A poor shot may fail to land, so heights are compared only when both balls reach the
        // table.
        if (bad.landed) {
          EXPECT_LT(good.heightOverNet, bad.heightOverNet) << what;
        }
      }
    }
  }
}

TEST_F(AuthoredShotsTest, PerfectPowerGetsTheFastestBlendOfItsBand) {
  auto db = HitParamsDB::instance();
  ASSERT_TRUE(db);
  engine::Random::InitState(3);
  // The blend of a shot that is not a planned miss (a poor serve may miss from the first shot).
  auto blend = [](const HitParamsDB::Hit& hit, float power, float quality) {
    HitParamsDB::HitParams p;
    // A planned miss hides the real blend behind 1.3, so the stroke is drawn again, up to 50
    // times. If every draw misses, the check below reports it.
    for (int i = 0; i < 50; ++i) {
      p = hit.GetHitParams(power, quality, 0);
      if (!p.shouldMissShot) break;
    }
    // EXPECT is needed because ASSERT returns without a value, which does not compile in a lambda
    // that returns a float.
    EXPECT_FALSE(p.shouldMissShot) << hit.name;
    return p.strength;
  };
  for (const HitParamsDB::Hit& hit : db->hits) {
    for (float quality : {0.5f, 2.0f, 3.0f}) {
      // Quality is held fixed while the power varies, so a difference in blend can come only from
      // the timing range and the position in it.
      float perfect = blend(hit, 0.0f, quality);
      // Seconds early or late; 100 is a serve struck without a swipe.
      for (float power : {-0.3f, -0.2f, -0.03f, 0.03f, 0.2f, 0.3f, 100.0f}) {
        EXPECT_LE(blend(hit, power, quality), perfect + 1e-6f)
            << hit.name << " power " << power << " quality " << quality;
      }
    }
  }
}

// Ten shots are passed as already played, so that the miss chance can take effect. The fixed seed
// keeps the counts repeatable while data and draw order stay the same.
TEST_F(AuthoredShotsTest, PoorTimingMissesMoreOftenOnceThePointIsOn) {
  auto db = HitParamsDB::instance();
  ASSERT_TRUE(db);
  engine::Random::InitState(5);
  for (const HitParamsDB::Hit& hit : db->hits) {
    int perfectMisses = 0, poorMisses = 0;
    for (int i = 0; i < 200; ++i) {
      if (Human(*db, hit, 0.0f, 10).params.shouldMissShot) ++perfectMisses;
      HumanStroke poor = Human(*db, hit, 0.22f, 10);
      if (poor.params.shouldMissShot) {
        ++poorMisses;
        EXPECT_FLOAT_EQ(poor.params.strength, HitParamsDB::kMissStrength) << hit.name;
      }
    }
    // Even a perfect stroke misses about one shot in ten; a poor one several times as often. A
    // poorly timed serve faults far less often than a poorly timed rally stroke misses.
    EXPECT_LE(perfectMisses, 50) << hit.name;
    // With no perfect misses at all, twice their number would be 0 and prove nothing, so the next
    // line adds a floor: 40 of 200 is 20 percent for rally strokes, and 10 is 5 percent for
    // serves.
    EXPECT_GE(poorMisses, 2 * perfectMisses) << hit.name;
    EXPECT_GE(poorMisses, hit.type == HitParamsDB::HitType::Serve ? 10 : 40) << hit.name;
  }
}

TEST_F(AuthoredShotsTest, WellTimedServesLand) {
  auto db = HitParamsDB::instance();
  ASSERT_TRUE(db);
  const HitParamsDB::Hit* serve = db->GetHit(HitParamsDB::HitType::Serve);
  ASSERT_NE(serve, nullptr);
  engine::Random::InitState(11);
  for (Vector3 start : {Vector3(0.1f, 1.2f, -1.7f), Vector3(-0.4f, 1.25f, -1.6f), Vector3(0.5f, 1.15f, -1.75f)}) {
    for (float timing : {-0.03f, 0.0f, 0.03f}) {
      HitParamsDB::HitParams hp = Human(*db, *serve, timing, 0).params;
      // Checked before striking, because a planned miss is meant to fly too fast to land.
      ASSERT_FALSE(hp.shouldMissShot);
      EXPECT_TRUE(Strike(hp, start, true).landed) << start.x << " " << timing;
    }
  }
}

}  // namespace
