#include "progression/SavedMultiplayerAccount.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "match/player/testing/HumanPlayerKit.h"
#include "match/setup/MatchParameters.h"
#include "multiplayer/lobby/MultiplayerRooms.h"
#include "multiplayer/lobby/PlayedGamesManager.h"
#include "progression/economy/WalletManager.h"
#include "progression/testing/SavedPlayerTest.h"
#include "save/records/PlayerModel.h"

namespace {

constexpr int64_t kNow = 638'700'000'000'000'000;
constexpr int64_t kHour = 3600 * engine::WallClock::kTicksPerSecond;
constexpr int kStartCoins = 1000;
constexpr int kFee = 100;
constexpr int kPrize = 500;

// An online match that ended with the given winner and records what the rooms asset told it.
class EndedMatch : public body_testing::RecordingMatch {
 public:
  int winnerTag = 0;
  int doneMarks = 0;
  int results = 0;
  bool lastWon = false;
  bool lastUpdate = false;

  MatchOutcome Outcome() override {
    MatchOutcome outcome;
    outcome.kind = MatchOutcome::Kind::Classic;
    outcome.isGameWon = true;
    outcome.winnerTeamTag = winnerTag;
    return outcome;
  }
  void MarkGameDone() override { ++doneMarks; }
  void OnMultiplayerGameWon(bool won, bool update) override {
    ++results;
    lastWon = won;
    lastUpdate = update;
  }
};

MultiplayerRooms::RoomInfo Room(MultiplayerRoomType type, int fee, int prize) {
  MultiplayerRooms::RoomInfo room;
  room.room = type;
  room.fee = fee;
  room.prize = prize;
  return room;
}

class SettlementTest : public SavedPlayerTest {
 protected:
  void SetUp() override {
    SavedPlayerTest::SetUp();
    auto rooms = std::make_shared<MultiplayerRooms>();
    rooms->rooms = {Room(MultiplayerRoomType::Pro, kFee, kPrize), Room(MultiplayerRoomType::PeeWee, 0, 0)};
    MultiplayerRooms::KFactorRange range;
    range.k = 32;
    rooms->kFactorRanges = {range};
    MultiplayerRooms::SetInstance(rooms);
    Seam<MultiplayerRooms::Account>::Emplace<SavedMultiplayerAccount>();
  }
  void TearDown() override {
    Seam<MultiplayerRooms::Account>::Reset();
    SavedPlayerTest::TearDown();
  }

  // The saved player as a case starts it.
  void PreparePlayer(float rating, int wins, int losses) {
    ZbPlayerSettings& settings = ZbPlayerSettings::instance();
    PlayerModel& model = settings.Model();
    model.eloRating = rating;
    model.multiplayerWins = wins;
    model.multiplayerLoses = losses;
    WalletManager& wallet = *settings.walletManager();
    wallet.BuyItem(wallet.CurrencyCount(CurrencyType::coins), CurrencyType::coins);
    wallet.AddCurrency(CurrencyType::coins, kStartCoins);
    PlayedGamesManager::instance().model.playedGames.clear();
  }

  static int Coins() { return ZbPlayerSettings::instance().walletManager()->CurrencyCount(CurrencyType::coins); }

  engine::ScopedWallClock clock{kNow};
};

TEST_F(SettlementTest, OneTableOfSettlements) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    float rating;
    float opponent;
    bool won;
    MultiplayerRoomType room;
    int version;
    std::string pid1, pid2;
    std::optional<int64_t> playedAgo;  // an earlier game with pid2
    int wins, losses;
    // Expected.
    float ratingAfter;
    int coins;
    bool update;
    size_t records;
    int winsAfter, lossesAfter;
  } cases[] = {
      {"even win",
       1500,
       1500,
       true,
       MultiplayerRoomType::Pro,
       4,
       "100001",
       "100002",
       {},
       0,
       0,
       1516,
       kStartCoins - kFee + kPrize,
       true,
       1,
       1,
       0},
      {"even loss",
       1500,
       1500,
       false,
       MultiplayerRoomType::Pro,
       4,
       "100001",
       "100002",
       {},
       0,
       0,
       1484,
       kStartCoins - kFee,
       true,
       1,
       0,
       1},
      {"win over 1900",
       1500,
       1900,
       true,
       MultiplayerRoomType::Pro,
       4,
       "100001",
       "100002",
       {},
       2,
       3,
       1529.09f,
       kStartCoins - kFee + kPrize,
       true,
       1,
       3,
       3},
      {"win over 1100",
       1500,
       1100,
       true,
       MultiplayerRoomType::Pro,
       4,
       "100001",
       "100002",
       {},
       0,
       0,
       1502.91f,
       kStartCoins - kFee + kPrize,
       true,
       1,
       1,
       0},
      {"free room",
       1500,
       1500,
       true,
       MultiplayerRoomType::PeeWee,
       4,
       "100001",
       "100002",
       {},
       0,
       0,
       1516,
       kStartCoins,
       true,
       0,
       1,
       0},
      {"room without a record",
       1500,
       1500,
       true,
       MultiplayerRoomType::Ninja,
       4,
       "100001",
       "100002",
       {},
       0,
       0,
       1516,
       kStartCoins,
       true,
       0,
       1,
       0},
      {"same opponent within a day", 1500, 1500, true, MultiplayerRoomType::Pro, 4, "100001", "100002", kHour, 0, 0,
       1516, kStartCoins - kFee + kPrize, false, 1, 1, 0},
      {"same opponent a day ago", 1500, 1500, true, MultiplayerRoomType::Pro, 4, "100001", "100002", 25 * kHour, 0, 0,
       1516, kStartCoins - kFee + kPrize, true, 1, 1, 0},
      {"peer of version 1",
       1500,
       1500,
       true,
       MultiplayerRoomType::Pro,
       1,
       "100001",
       "100001",
       {},
       0,
       0,
       1516,
       kStartCoins - kFee + kPrize,
       true,
       0,
       1,
       0},
      {"same account",
       1500,
       1500,
       true,
       MultiplayerRoomType::Pro,
       4,
       "100001",
       "100001",
       {},
       0,
       0,
       1500,
       kStartCoins - kFee,
       true,
       0,
       1,
       0},
      {"empty ids are never equal",
       1500,
       1500,
       true,
       MultiplayerRoomType::Pro,
       4,
       "",
       "",
       {},
       0,
       0,
       1516,
       kStartCoins - kFee + kPrize,
       true,
       0,
       1,
       0},
      {"malformed ids are never equal",
       1500,
       1500,
       false,
       MultiplayerRoomType::Pro,
       4,
       "1 OR 1",
       "1 OR 1",
       {},
       0,
       0,
       1484,
       kStartCoins - kFee,
       true,
       0,
       0,
       1},
      {"a lying rating is held to the cap",
       1500,
       1e9f,
       true,
       MultiplayerRoomType::Pro,
       4,
       "100001",
       "100002",
       {},
       0,
       0,
       1532,
       kStartCoins - kFee + kPrize,
       true,
       1,
       1,
       0},
      {"a NaN rating is the floor",
       1500,
       nan,
       false,
       MultiplayerRoomType::Pro,
       4,
       "100001",
       "100002",
       {},
       0,
       0,
       1468.03f,
       kStartCoins - kFee,
       true,
       1,
       0,
       1},
      {"negative counts read as 0",
       1500,
       1500,
       true,
       MultiplayerRoomType::Pro,
       4,
       "100001",
       "100002",
       {},
       -3,
       -2,
       1516,
       kStartCoins - kFee + kPrize,
       true,
       1,
       1,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparePlayer(c.rating, c.wins, c.losses);
    if (c.playedAgo) {
      PlayedGamesManager::instance().model.playedGames.push_back({c.pid2, 0, false, kNow - *c.playedAgo, 2});
    }
    auto& mp = MatchParameters::InitParameters()->multiplayerParams;
    mp = {};
    mp.roomType = c.room;
    mp.multiplayerVersion = c.version;
    mp.player1Pid = c.pid1;
    mp.player2Pid = c.pid2;
    mp.eloRank = c.opponent;

    auto match = engine::GameObject::Create("Match")->AddComponent<EndedMatch>();
    match->winnerTag = c.won ? 0 : 1;
    MultiplayerRooms& rooms = *MultiplayerRooms::instance();
    rooms.StartMatch(*match);
    rooms.StartMatch(*match);  // charged once
    rooms.MatchComplete(*match);

    const PlayerModel& model = ZbPlayerSettings::instance().Model();
    EXPECT_NEAR(model.eloRating, c.ratingAfter, 0.01f);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(match->results, 1);
    EXPECT_EQ(match->doneMarks, 1);
    EXPECT_EQ(match->lastWon, c.won);
    EXPECT_EQ(match->lastUpdate, c.update);
    EXPECT_EQ(PlayedGamesManager::instance().model.playedGames.size(), c.records);
    EXPECT_EQ(model.multiplayerWins, c.winsAfter);
    EXPECT_EQ(model.multiplayerLoses, c.lossesAfter);
    EXPECT_TRUE(std::isfinite(rooms.lastSettlement().opponentRating));

    // A forfeit after the last point, a disconnect after the end or the result screen: the same
    // match completes again and nothing changes.
    match->winnerTag = c.won ? 1 : 0;
    rooms.MatchComplete(*match);
    EXPECT_NEAR(model.eloRating, c.ratingAfter, 0.01f);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(match->results, 1);
    EXPECT_EQ(PlayedGamesManager::instance().model.playedGames.size(), c.records);
    EXPECT_EQ(model.multiplayerWins, c.winsAfter);
    EXPECT_EQ(model.multiplayerLoses, c.lossesAfter);
    engine::Object::DestroyImmediate(match->gameObject());
  }
}

TEST_F(SettlementTest, ARematchChargesItsOwnFeeAndSettlesAgain) {
  PreparePlayer(1500, 0, 0);
  auto& mp = MatchParameters::InitParameters()->multiplayerParams;
  mp.roomType = MultiplayerRoomType::Pro;
  mp.multiplayerVersion = 4;
  mp.player1Pid = "100001";
  mp.player2Pid = "100002";
  mp.eloRank = 1500;
  MultiplayerRooms& rooms = *MultiplayerRooms::instance();
  for (int game = 0; game < 2; ++game) {
    auto match = engine::GameObject::Create("Match")->AddComponent<EndedMatch>();
    rooms.StartMatch(*match);
    rooms.MatchComplete(*match);
    EXPECT_EQ(match->lastUpdate, game == 0) << "the second game within the day keeps the leaderboards";
    engine::Object::DestroyImmediate(match->gameObject());
  }
  EXPECT_EQ(Coins(), kStartCoins - 2 * kFee + 2 * kPrize);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().multiplayerWins, 2);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().multiplayerLoses, 0);
  EXPECT_GT(ZbPlayerSettings::instance().Model().eloRating, 1516.0f);
}

TEST_F(SettlementTest, AStartedMatchThatNeverEndsStaysALossAndTheFeeStopsAtZero) {
  PreparePlayer(1500, 4, 1);
  ZbPlayerSettings::instance().walletManager()->BuyItem(kStartCoins - 30, CurrencyType::coins);
  MatchParameters::InitParameters()->multiplayerParams.roomType = MultiplayerRoomType::Pro;
  auto match = engine::GameObject::Create("Match")->AddComponent<EndedMatch>();
  MultiplayerRooms::instance()->StartMatch(*match);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().multiplayerLoses, 2);
  EXPECT_EQ(ZbPlayerSettings::instance().MultiplayerMatchesPlayed(), 6);
}

TEST_F(SettlementTest, OnlyAClassicMatchIsSettled) {
  PreparePlayer(1500, 0, 0);
  MatchParameters::InitParameters()->multiplayerParams.roomType = MultiplayerRoomType::Pro;
  auto match = engine::GameObject::Create("Match")->AddComponent<body_testing::RecordingMatch>();
  MultiplayerRooms::instance()->MatchComplete(*match);
  EXPECT_EQ(ZbPlayerSettings::instance().Model().eloRating, 1500);
  EXPECT_FALSE(MultiplayerRooms::instance()->lastSettlement().settled);
}

}  // namespace
