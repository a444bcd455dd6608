/*
 * Exercises a RoomSpace in memory, with no network or server between: joining and leaving by name,
 * the matching rules of a random join, and the order in which acceptable rooms are taken. Each
 * test builds its own space, and its steps depend on the player counts left by the steps before,
 * so reordering calls changes the expected results.
 */
#include "multiplayer/network/RoomSpace.h"

#include <gtest/gtest.h>

namespace {

RoomOptions ForTwo(bool visible = true) {
  RoomOptions o;
  o.isVisible = visible;
  o.maxPlayers = 2;
  return o;
}

const TypedLobby kSql{"appRookie", LobbyType::SqlLobby};

RoomOptions FilterRoom(double skill) {
  RoomOptions o;
  o.maxPlayers = 2;
  o.customProperties = {{"levelName", std::string("appRookie")}, {"C0", skill}};
  o.propertiesListedInLobby = {"C0"};
  return o;
}

// Agrees with FilterRoom on the level and the maximum of 2, so a test room is refused only for
// what the test changes in it.
RandomJoinRequest Ranked(std::string filter) {
  return {kSql, {{"levelName", std::string("appRookie")}}, 2, MatchmakingMode::FillRoom, std::move(filter)};
}

TEST(RoomSpaceTest, CreateJoinAndLeaveByName) {
  RoomSpace space;
  EXPECT_EQ(space.Create("a", ForTwo(), {}).actor, 1);
  EXPECT_EQ(space.Create("a", {}, {}).error, RoomError::RoomExists);
  EXPECT_EQ(space.Join("missing").error, RoomError::RoomMissing);
  EXPECT_EQ(space.Join("a").actor, 2);
  EXPECT_EQ(space.Join("a").error, RoomError::RoomFull);
  space.Leave("a", 1);
  EXPECT_EQ(space.Join("a").actor, 3);  // actor numbers are never handed out twice
  space.Leave("a", 2);
  space.Leave("a", 3);
  EXPECT_EQ(space.Find("a"), nullptr);  // an empty room goes

  EXPECT_EQ(space.JoinOrCreate("b", ForTwo(), {}).actor, 1);
  // The default options would mean no limit, but an existing room keeps its own: b still holds
  // two, so the third join fails.
  EXPECT_EQ(space.JoinOrCreate("b", {}, {}).actor, 2);
  EXPECT_EQ(space.JoinOrCreate("b", {}, {}).error, RoomError::RoomFull);

  RoomOptions closed;
  closed.isOpen = false;
  space.Create("c", closed, {});
  EXPECT_EQ(space.Join("c").error, RoomError::RoomClosed);

  const RoomSpace::Joined unnamed = space.Create("", {}, {});
  EXPECT_FALSE(unnamed.room.empty());
  EXPECT_NE(space.Create("", {}, {}).room, unnamed.room);
}

TEST(RoomSpaceTest, RandomJoinTakesOnlyMatchingRoomsOfItsLobby) {
  RoomSpace space;
  // Each room up to the first random join breaks one condition, so an unexpected match would show
  // by its name which rule was lost.
  space.Create("other lobby", FilterRoom(1300), {"appPro", LobbyType::SqlLobby});
  RoomOptions hidden = FilterRoom(1300);
  hidden.isVisible = false;
  space.Create("hidden", hidden, kSql);
  RoomOptions closed = FilterRoom(1300);
  closed.isOpen = false;
  space.Create("closed", closed, kSql);
  space.Create("no lobby", FilterRoom(1300), TypedLobby::NoLobby());
  space.Create("too low", FilterRoom(1100), kSql);
  RoomOptions wrongLevel = FilterRoom(1300);
  wrongLevel.customProperties["levelName"] = std::string("appPro");
  space.Create("wrong level", wrongLevel, kSql);
  RoomOptions three = FilterRoom(1300);
  three.maxPlayers = 3;
  space.Create("three", three, kSql);

  EXPECT_EQ(space.JoinRandom(Ranked("C0 > 1200 AND C0 < 1400")).error, RoomError::NoMatchFound);
  // A filter that does not parse is reported as such, even though no room would match anyway.
  EXPECT_EQ(space.JoinRandom(Ranked("C0 > ")).error, RoomError::BadFilter);

  space.Create("fits", FilterRoom(1300), kSql);
  const RoomSpace::Joined joined = space.JoinRandom(Ranked("C0 > 1200 AND C0 < 1400"));
  EXPECT_EQ(joined.room, "fits");
  EXPECT_EQ(joined.actor, 2);
  EXPECT_EQ(space.JoinRandom(Ranked("C0 > 1200 AND C0 < 1400")).error, RoomError::NoMatchFound);  // full now
}

TEST(RoomSpaceTest, FillRoomTakesTheFullestThenTheOldest) {
  RoomSpace space;
  RoomOptions four = FilterRoom(1300);
  four.maxPlayers = 4;
  space.Create("old", four, kSql);
  space.Create("newer", four, kSql);
  space.Create("newest", four, kSql);
  space.Join("newer");

  RandomJoinRequest fill = Ranked("");
  // Any size: the rooms here allow 4, and the 2 from Ranked would refuse them all.
  fill.expectedMaxPlayers = 0;
  EXPECT_EQ(space.JoinRandom(fill).room, "newer");
  RandomJoinRequest serial = fill;
  serial.mode = MatchmakingMode::SerialMatching;
  EXPECT_EQ(space.JoinRandom(serial).room, "old");
  // old and newer now hold 2 and 3: fill keeps going to newer until it is full.
  EXPECT_EQ(space.JoinRandom(fill).room, "newer");
  // newer is full at 4, so old with 2 goes ahead of newest with 1.
  EXPECT_EQ(space.JoinRandom(fill).room, "old");
}

}  // namespace
