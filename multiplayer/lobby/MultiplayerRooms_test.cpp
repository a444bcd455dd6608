/*
 * Checks how the room asset picks rating ranges and rooms, and what its JSON reader accepts or
 * refuses. Each test builds its own MultiplayerRooms in memory, so none depends on another or on
 * the loaded asset. The lookup tests fill the public lists directly, while the reader tests pass
 * parsed text through from_json and look at the resulting fields or at the text of the SchemaError
 * it throws.
 */
#include "multiplayer/lobby/MultiplayerRooms.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"

namespace {

// Leaves the match-count fields at their defaults, so a range built here is picked by rating alone
// until a test switches the count bounds on.
MultiplayerRooms::KFactorRange Range(float minRating, float maxRating, float k, int priority = 0,
                                     bool isDefault = false) {
  MultiplayerRooms::KFactorRange r;
  r.minRating = minRating;
  r.maxRating = maxRating;
  r.k = k;
  r.priority = priority;
  r.isDefault = isDefault;
  return r;
}

TEST(MultiplayerRoomsTest, KFactorIsTheFirstFittingRangeOfTheHighestPriority) {
  MultiplayerRooms rooms;
  // With no ranges there is not even a first one to fall back on.
  EXPECT_EQ(rooms.GetKFactorRange(1500, 0), nullptr);
  rooms.kFactorRanges = {Range(0, 2000, 32, 1), Range(0, 2000, 30, 1), Range(1000, 3000, 24, 0),
                         Range(1800, 2000, 20, 2), Range(5000, 6000, 10, 0, true)};
  // 1500 fits three ranges, and the earlier of the two with priority 1 gives 32. 1900 and the
  // inclusive upper bound 2000 reach priority 2 and give 20. 2500 fits only the priority 0 range,
  // 24. 3500 fits none, so the default gives 10 although its own bounds start at 5000.
  const struct {
    float rating;
    float k;
  } cases[] = {{1500, 32}, {1900, 20}, {2000, 20}, {2500, 24}, {3500, 10}};
  for (const auto& c : cases) {
    const auto* range = rooms.GetKFactorRange(c.rating, 0);
    ASSERT_NE(range, nullptr) << c.rating;
    EXPECT_EQ(range->k, c.k) << c.rating;
  }
  // Neither range is a default and 500 fits neither, so the first in the list is used.
  rooms.kFactorRanges = {Range(0, 100, 12), Range(100, 200, 14)};
  EXPECT_EQ(rooms.GetKFactorRange(500, 0)->k, 12);
}

TEST(MultiplayerRoomsTest, MatchCountBoundsApplyOnlyWhenAsked) {
  auto r = Range(0, 3000, 40);
  r.minMatchesPlayed = 2;
  r.maxMatchesPlayed = 10;
  // 50 matches lie outside 2 to 10, but the bounds are ignored while the flag is off.
  EXPECT_TRUE(r.CanUse(1000, 50));
  r.useMultiplayerMatchesRange = true;
  EXPECT_FALSE(r.CanUse(1000, 1));
  EXPECT_TRUE(r.CanUse(1000, 2));
  EXPECT_TRUE(r.CanUse(1000, 10));
  EXPECT_FALSE(r.CanUse(1000, 11));
  // The count 5 fits here, so the refusal comes from the rating alone: both conditions must hold.
  EXPECT_FALSE(r.CanUse(3000.5f, 5));
}

TEST(MultiplayerRoomsTest, RoomsAreFoundByType) {
  MultiplayerRooms rooms;
  rooms.rooms.resize(3);
  rooms.rooms[0].room = MultiplayerRoomType::Rookie;
  rooms.rooms[0].roomName = "first rookie";
  rooms.rooms[1].room = MultiplayerRoomType::Rookie;
  rooms.rooms[2].room = MultiplayerRoomType::Training;
  // Comparing addresses shows that the earlier of two Rookie rooms is returned, and as the list's
  // own element, not a copy. Such a pointer lasts only until the list is resized or replaced.
  EXPECT_EQ(rooms.FindRoomByType(MultiplayerRoomType::Rookie), &rooms.rooms[0]);
  EXPECT_EQ(rooms.FindRoomByType(MultiplayerRoomType::Training), &rooms.rooms[2]);
  EXPECT_EQ(rooms.FindRoomByType(MultiplayerRoomType::Ninja), nullptr);
}

TEST(MultiplayerRoomsTest, RoomsAndRangesAreReadWithTheirDefaultsAndPairOrObjectBounds) {
  MultiplayerRooms rooms;
  // An entry with values unlike the defaults, so that anything left over from it would show in the
  // checks below.
  rooms.kFactorRanges = {Range(0, 1, 99)};
  from_json(nlohmann::json::parse(R"({"multiplayerCurrencyType": 2,
      "rooms": [{"room": 1, "fee": 20, "ribbonColor": "FF0000"}, {"maxSkillDifference": [-50, 50]},
                {"maxSkillDifference": {"max": 200}}],
      "kFactorRanges": [{"minRating": 100, "k": 24, "priority": 1}]})"),
            rooms);
  EXPECT_EQ(rooms.multiplayerCurrencyType, CurrencyType::diamonds);
  ASSERT_EQ(rooms.rooms.size(), 3u);
  EXPECT_EQ(rooms.rooms[0].room, MultiplayerRoomType::Rookie);
  EXPECT_EQ(rooms.rooms[0].fee, 20);
  EXPECT_EQ(rooms.rooms[0].ribbonColor, engine::Color(1, 0, 0, 1));
  EXPECT_TRUE(rooms.rooms[0].useRibbonSprite);
  EXPECT_EQ(rooms.rooms[0].maxSkillDifference, FloatRange(-1000, 1000));
  EXPECT_EQ(rooms.rooms[1].maxSkillDifference, FloatRange(-50, 50));
  // Only the upper bound was given, so the lower one stays at -1000.
  EXPECT_EQ(rooms.rooms[2].maxSkillDifference, FloatRange(-1000, 200));
  // The list replaces the one before; missing keys keep the defaults.
  ASSERT_EQ(rooms.kFactorRanges.size(), 1u);
  EXPECT_EQ(rooms.kFactorRanges[0].minRating, 100.0f);
  EXPECT_EQ(rooms.kFactorRanges[0].maxRating, 10000.0f);
  EXPECT_EQ(rooms.kFactorRanges[0].k, 24.0f);
  EXPECT_EQ(rooms.kFactorRanges[0].priority, 1);
}

TEST(MultiplayerRoomsTest, MisspeltKeysWrongTypesAndOutOfRangeNumbersAreRefusedWithTheirPath) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"rooms": [{"fee": 5}, {"feee": 5}]})", "rooms[1].feee: unknown key"},
      {R"({"rooms": [{"fee": 1.5}]})", "rooms[0].fee: expected a whole number, got number 1.5"},
      {R"({"rooms": [{"prize": 3000000000}]})", "rooms[0].prize: out of range: number 3000000000"},
      {R"({"rooms": [{"room": "Rookie"}]})", "rooms[0].room: expected a whole number, got string \"Rookie\""},
      {R"({"rooms": [{"maxSkillDifference": [1, 2, 3]}]})",
       "rooms[0].maxSkillDifference: a range needs two numbers, got 3"},
      {R"({"kFactorRanges": [{"prority": 1}]})", "kFactorRanges[0].prority: unknown key"},
      {R"({"kFactorRanges": {"k": 32}})", "kFactorRanges: expected a list, got object {\"k\":32}"},
      {R"({"kFactorRanges": [{"isDefault": "yes"}]})",
       "kFactorRanges[0].isDefault: expected true or false, got string \"yes\""},
      {R"({"multiplayerCurrency": 2})", "multiplayerCurrency: unknown key"},
  };
  for (const auto& c : cases) {
    // A fresh object for each case, so nothing read before a refusal reaches the next one.
    MultiplayerRooms rooms;
    try {
      from_json(nlohmann::json::parse(c.text), rooms);
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const engine::json::SchemaError& e) {
      // The whole text is compared, so rewording a reader message means changing the table too.
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

}  // namespace
