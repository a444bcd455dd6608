/*
 * Checks the loss of mood over time, the saving on a change and the choice of sprite.
 * PlayerMoodTest runs on a bare PlayerModel under a fixed clock and counts save callbacks,
 * PlayerMoodSavedTest goes through the settings accessor and counts file writes, and the sprite
 * cases fill a MoodConfig by hand. Stored sets clock, mood and stamp together, so a case starts
 * afresh while the save count runs on.
 */
#include "progression/character/PlayerMood.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/Services.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/character/MoodConfig.h"
#include "progression/character/PlayerStatsManager.h"
#include "progression/testing/CountingFileStore.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"

namespace {

constexpr int64_t kHour = 3600 * engine::WallClock::kTicksPerSecond;
constexpr int64_t kNow = engine::WallClock::kUnixEpochTicks + 1'773'144'000 * engine::WallClock::kTicksPerSecond;

class PlayerMoodTest : public ::testing::Test {
 protected:
  // The fixed time is shared by the whole process and would otherwise reach later tests.
  void TearDown() override { engine::WallClock::UseSystemClock(); }
  // The mood stored at the hours before now (local time = UTC here).
  void Stored(float value, int64_t hoursAgo) {
    engine::WallClock::SetUtcTicks(kNow, 0);
    model.mood = value;
    model.lastTimeMoodBoost = kNow - hoursAgo * kHour;
  }

  PlayerModel model;
  int saves = 0;
  // Declared after the model, since members are built in order and the mood keeps a pointer to it.
  PlayerMood mood{model, [this] { ++saves; }};
};

TEST_F(PlayerMoodTest, TheMoodFallsByHalfADayFlooredAtZeroAndReadsWriteNothing) {
  const struct {
    float stored;
    int64_t hoursAgo;
    float read;
  } cases[] = {{0.5f, 24, 0.0f}, {0.5f, 12, 0.25f}, {0.5f, 0, 0.5f}, {0.9f, 48, 0.0f}, {0.2f, -48, 1.0f}};
  // Twelve hours at 0.5 a day take 0.25 from 0.5. A stamp 48 hours ahead would give 0.2 + 1.0 =
  // 1.2, which is held at 1.
  for (const auto& c : cases) {
    Stored(c.stored, c.hoursAgo);
    EXPECT_FLOAT_EQ(mood.GetMood(), c.read) << c.stored << " " << c.hoursAgo << " h ago";
    EXPECT_FLOAT_EQ(mood.GetMood(), c.read) << "the same again";
  }
  EXPECT_EQ(saves, 0);
  EXPECT_FLOAT_EQ(model.mood, 0.2f) << "a read stores nothing";
}

TEST_F(PlayerMoodTest, AChangeCommitsTheLossAddsWithinZeroAndOneStampsAndSaves) {
  Stored(0.9f, 0);
  mood.UpdateMood(0.3f);
  EXPECT_FLOAT_EQ(mood.GetMood(), 1.0f);
  EXPECT_EQ(saves, 1);

  // The loss comes first: 0.5 - 0.25 + 0.1 = 0.35.
  Stored(0.5f, 12);
  mood.UpdateMood(0.1f);
  EXPECT_FLOAT_EQ(model.mood, 0.35f);
  EXPECT_EQ(model.lastTimeMoodBoost, kNow);

  mood.UpdateMood(-2.0f);
  EXPECT_FLOAT_EQ(model.mood, 0.0f) << "a negative addition floors at 0";
  EXPECT_EQ(saves, 3);

  Stored(0.5f, 12);
  mood.LooseMoodWithTime();
  EXPECT_FLOAT_EQ(model.mood, 0.25f);
  EXPECT_EQ(model.lastTimeMoodBoost, kNow - 12 * kHour) << "the loss alone stamps nothing";
  EXPECT_EQ(saves, 3);
}

class PlayerMoodSavedTest : public SavedPlayerTest {};

TEST_F(PlayerMoodSavedTest, TheAccessorsMoodReadInEveryFrameDoesNotRewriteThePlayer) {
  auto store = std::make_shared<CountingFileStore>();
  engine::Services::Put<ZbFileIO>(store);
  PlayerMood* playerMood = ZbPlayerSettings::instance().statsManager()->playerMood();
  ASSERT_NE(playerMood, nullptr);
  // Counted after the accessor has been fetched, so writes made while setting up the player do not
  // matter.
  const int writes = store->WritesOf(ZbPlayerSettings::PlayerFilename);
  for (int frame = 0; frame < 60; ++frame) EXPECT_NEAR(playerMood->GetMood(), 0.5f, 0.01f);
  EXPECT_EQ(store->WritesOf(ZbPlayerSettings::PlayerFilename), writes);
  playerMood->UpdateMood(0.25f);
  EXPECT_EQ(store->WritesOf(ZbPlayerSettings::PlayerFilename), writes + 1);
}

TEST(MoodConfigTest, TheSpriteIsTheStagesOrTheNearestEndsOrNoneInAGap) {
  MoodConfig config;
  // The mood 0.3 belongs to "mid" alone, and 1.0 lies in no stage, so its "high" comes from the
  // fallback.
  config.stages = {{"low", 0.0f, 0.3f}, {"mid", 0.3f, 0.7f}, {"high", 0.7f, 1.0f}};
  const struct {
    float mood;
    const char* sprite;
  } cases[] = {{1.2f, "high"}, {1.0f, "high"}, {-0.1f, "low"}, {0.0f, "low"}, {0.3f, "mid"}, {0.69f, "mid"}};
  for (const auto& c : cases) EXPECT_EQ(config.GetSpriteForMood(c.mood), c.sprite) << c.mood;

  MoodConfig gaps;
  // Listed from high to low, with nothing between 0.4 and 0.6.
  gaps.stages = {{"high", 0.6f, 1.0f}, {"low", 0.0f, 0.4f}};
  EXPECT_EQ(gaps.GetSpriteForMood(0.5f), "") << "between stages";
  EXPECT_EQ(gaps.GetSpriteForMood(-1.0f), "low") << "the lowest stage, wherever it is listed";
  EXPECT_EQ(gaps.GetSpriteForMood(2.0f), "high");
}

}  // namespace
