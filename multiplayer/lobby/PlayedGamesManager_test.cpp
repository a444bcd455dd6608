/*
 * Runs the opponent record against a temporary data directory and a fixed wall clock, so the ages
 * of games are exact to the tick. Tests either put entries straight into the model or go through
 * OnGamePlayed, and use Saved() to compare the file with what the manager holds in memory.
 */
#include "multiplayer/lobby/PlayedGamesManager.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "engine/testing/TempDataDir.h"
#include "save/records/ProtoSerializer.h"
#include "save/store/ProtoIO.h"

namespace {

constexpr int64_t kNow = 638'700'000'000'000'000;
const int64_t kDay = PlayedGamesManager::TimeSpanTillResetPlayedGame();

class PlayedGamesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Runtime::Reset(); }
  void TearDown() override { engine::Runtime::Reset(); }
  TempDataDir dir;
  // Reads the file anew, so a check on the result proves that the manager wrote it and did not
  // merely change its model.
  PlayedGamesTracker Saved() {
    std::optional<PlayedGamesTracker> saved;
    EXPECT_TRUE(ProtoIO::LoadFromFileLocal(PlayedGamesManager::kFileName, saved));
    return saved.value_or(PlayedGamesTracker{});
  }
  engine::ScopedWallClock clock{kNow};
};

TEST_F(PlayedGamesManagerTest, MissingOrDamagedFileIsReplacedByAnEmptyRecord) {
  for (bool damaged : {false, true}) {
    if (damaged) {
      // The stream is a temporary, closed at the end of this statement, so the bytes are in the
      // file before Init reads it. They overwrite the valid file left by the first pass.
      std::ofstream(dir.File("mp.bytes"), std::ios::binary) << "\x0a\xff";
    }
    PlayedGamesManager manager;
    manager.Init();
    EXPECT_TRUE(manager.model.playedGames.empty());
    EXPECT_TRUE(Saved().playedGames.empty()) << damaged;
    EXPECT_EQ(std::filesystem::exists(dir.File("mp.bytes.unreadable")), damaged);
  }
}

TEST_F(PlayedGamesManagerTest, TheOneDayWindowAndItsEdge) {
  PlayedGamesManager manager;
  manager.Init();
  struct Case {
    int64_t age;
    bool played;
  };
  // At age kDay the time played plus the window equals now, which is not later than now, so the
  // game no longer counts; one tick younger still does.
  const Case cases[] = {{0, true}, {kDay - 1, true}, {kDay, false}, {kDay + 1, false}};
  for (const Case& c : cases) {
    manager.model.playedGames = {{"p1", 0, false, kNow - c.age, 0}};
    EXPECT_EQ(manager.IsGamePlayed("p1"), c.played) << c.age;
  }
  EXPECT_FALSE(manager.IsGamePlayed("p2"));
  EXPECT_EQ(manager.GetGameForOpponentId(""), nullptr);
}

TEST_F(PlayedGamesManagerTest, RecordingMovesTheOpponentsTimeAndDropsStaleOthersOnlyThen) {
  PlayedGamesManager manager;
  manager.Init();
  manager.model.playedGames = {{"old", 0, false, kNow - 2 * kDay, 0}, {"p1", 0, false, kNow - 100, 0}};
  EXPECT_FALSE(manager.IsGamePlayed("old"));
  EXPECT_EQ(manager.model.playedGames.size(), 2u);  // stale entries wait for the next record

  // Moving the clock on separates the new time from the old one, kNow - 100, so the check below
  // proves the existing entry was updated.
  engine::WallClock::SetUtcTicks(kNow + 500);
  manager.OnGamePlayed("p1", MultiplayerRoomType::Pro);
  ASSERT_EQ(manager.model.playedGames.size(), 1u);
  EXPECT_EQ(manager.model.playedGames[0].timePlayed, kNow + 500);
  EXPECT_EQ(manager.model.playedGames[0].room, static_cast<int32_t>(MultiplayerRoomType::Pro));

  manager.OnGamePlayed("p2", MultiplayerRoomType::Rookie);
  const PlayedGamesTracker saved = Saved();
  ASSERT_EQ(saved.playedGames.size(), 2u);
  // A new opponent is appended, so p1 keeps index 0.
  EXPECT_EQ(saved.playedGames[1].opponentId, "p2");
  EXPECT_TRUE(manager.IsGamePlayed("p2"));
}

}  // namespace
