// The prizes client against the running stand-in: the winnings of a competition ended by the
// stand-in's clock are stored, acknowledged, announced once and paid once, also across a crash
// between the player's save and the winnings' save.
#include "social/leaderboards/ZbPrizesBackend.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "progression/ZbPlayerSettings.h"
#include "progression/economy/WalletManager.h"
#include "save/records/PlayerModel.h"
#include "save/store/ProtoIO.h"
#include "services/backend/ZbServerConstants.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/backend/testing/StandInFixture.h"
#include "social/leaderboards/LeaderboardsAdapter.h"

namespace {

using services::testing::StandInTest;

struct Crash {};

class PrizesTest : public StandInTest {
 protected:
  ZbPrizesBackend& prizes() { return *ZbPrizesBackend::instance(); }
  WalletManager& wallet() { return *ZbPlayerSettings::instance().walletManager(); }
  PlayerModel& player() { return ZbPlayerSettings::instance().Model(); }

  // The client's player id, asked of the stand-in.
  std::string Pid() {
    auto backend = ZbServerRequestsBackend::instance();
    bool done = false;
    backend->StartCoroutine(backend->GetPlayerId([&done](ZbServerRequestsBackend::ServerRequest&) { done = true; }));
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return backend->cachedPlayerId();
  }

  // The player second on the world board and alone on the Irish one, then the week over.
  void FinishCompetitionSecond() {
    pid = Pid();
    ASSERT_FALSE(pid.empty());
    ASSERT_TRUE(server->AddScore(kAppName, {"leader", "Lea", "france", 900}));
    ASSERT_TRUE(server->AddScore(kAppName, {pid, "Ann", "ireland", 500}));
    ASSERT_TRUE(server->AddScore(kAppName, {"third", "Tom", "france", 100}));
    server->AdvanceClock(std::chrono::hours(24 * 7 + 1));
  }

  // Checks, then steps until the winnings are stored and acknowledged.
  bool StoreAndAcknowledge() {
    prizes().CheckPrizes(1200, "ireland");
    return StepUntil([this] { return prizes().WinningsModel().ackReceived; });
  }

  std::string pid;
};

TEST_F(PrizesTest, AFinishedCompetitionIsStoredAcknowledgedAnnouncedOnceAndPaidOnce) {
  FinishCompetitionSecond();
  int refreshed = 0;
  std::vector<std::shared_ptr<LeaderboardsAdapter>> announced;
  auto r = prizes().onRefreshed().Connect([&] { ++refreshed; });
  auto f = prizes().onCompFinished().Connect([&](std::shared_ptr<LeaderboardsAdapter> a) { announced.push_back(a); });
  EXPECT_EQ(prizes().GetPrizesIfCompFinished(), nullptr);
  ASSERT_TRUE(StoreAndAcknowledge());
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(prizes().WinningsModel().winningsLead);
  // Saved as it stands.
  std::optional<WinningsDAO> saved;
  ASSERT_TRUE(ProtoIO::LoadFromFile(ZbPrizesBackend::WinningsFilename, saved) && saved);
  EXPECT_TRUE(saved->ackReceived);
  // Announced in the next frames, once.
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.016f);
  ASSERT_EQ(announced.size(), 1u);
  const auto waiting = prizes().GetPrizesIfCompFinished();
  ASSERT_TRUE(waiting);
  ASSERT_EQ(waiting->leaderboards.size(), 2u);
  // World: second place, the podium tier; Ireland: first place.
  EXPECT_EQ(waiting->leaderboards[0]->player()->leaderboardIndex, 1);
  EXPECT_EQ(waiting->leaderboards[0]->winnings()->coins, 2500);
  EXPECT_EQ(waiting->leaderboards[1]->winnings()->coins, 1000);
  // Nothing more is asked while acknowledged winnings wait.
  const int asked = server->RequestCount("comp/getPrizes");
  prizes().CheckPrizes(1200, "ireland");
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(server->RequestCount("comp/getPrizes"), asked);

  const int32_t coins = wallet().CurrencyCount(CurrencyType::coins);
  const int32_t cash = wallet().CurrencyCount(CurrencyType::zbdollars);
  prizes().ApplyWinnings(*waiting, wallet());
  EXPECT_EQ(wallet().CurrencyCount(CurrencyType::coins), coins + 3500);
  EXPECT_EQ(wallet().CurrencyCount(CurrencyType::zbdollars), cash + 30);
  EXPECT_FALSE(prizes().WinningsModel().winningsLead);
  // Applying again, with the same adapter, pays nothing: only the stored record is paid.
  prizes().ApplyWinnings(*waiting, wallet());
  EXPECT_EQ(wallet().CurrencyCount(CurrencyType::coins), coins + 3500);
  // The next check asks again and finds the new competition running.
  prizes().CheckPrizes(1200, "ireland");
  EXPECT_TRUE(StepUntil([this] { return prizes().HasActiveCompTimestamp(); }));
  EXPECT_FALSE(prizes().WinningsModel().winningsLead);
  const auto left = prizes().TimeToCompEnd();
  // The new week began at the old one's end, an hour ago: 167 h left, less the reply's whole
  // seconds and the frames since.
  EXPECT_GT(left, std::chrono::hours(24 * 7 - 1) - std::chrono::seconds(5));
  EXPECT_LT(left, std::chrono::hours(24 * 7) + std::chrono::minutes(3));
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(PrizesTest, ARunningCompetitionIsRememberedUntilItsEndThenAskedAgainByItself) {
  pid = Pid();
  engine::ScopedWallClock clock(engine::WallClock::UtcNowTicks(), 0);
  prizes().CheckPrizes(1200, "ireland");
  ASSERT_TRUE(StepUntil([this] { return prizes().HasActiveCompTimestamp(); }));
  EXPECT_EQ(prizes().cachedSR(), 1200);
  EXPECT_EQ(prizes().cachedCountry(), "ireland");
  const int asked = server->RequestCount("comp/getPrizes");
  prizes().CheckPrizes(1200, "ireland");
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(server->RequestCount("comp/getPrizes"), asked);
  // Past the end (and the random delay) the per-frame step asks by itself.
  engine::WallClock::Advance(int64_t{24 * 7 * 3600 + 200} * engine::WallClock::kTicksPerSecond);
  EXPECT_FALSE(prizes().HasActiveCompTimestamp());
  EXPECT_TRUE(StepUntil([&] { return server->RequestCount("comp/getPrizes") > asked; }));
}

TEST_F(PrizesTest, AFailedAcknowledgementIsResentByTheNextCheckWithoutAskingAgain) {
  FinishCompetitionSecond();
  server->SetFault("comp/ackPrizes", BackendStandIn::Fault{500, "down", "text/plain"});
  prizes().CheckPrizes(1200, "ireland");
  ASSERT_TRUE(StepUntil([this] { return server->RequestCount("comp/ackPrizes") == 1; }));
  for (int i = 0; i < 10; ++i) engine::Runtime::Step(0.016f);
  EXPECT_TRUE(prizes().WinningsModel().winningsLead);
  EXPECT_FALSE(prizes().WinningsModel().ackReceived);
  EXPECT_EQ(prizes().GetPrizesIfCompFinished(), nullptr);
  // A restart keeps the unacknowledged record; the first check resends the acknowledgement only.
  server->SetFault("comp/ackPrizes", std::nullopt);
  Restart();
  EXPECT_TRUE(prizes().WinningsModel().winningsLead);
  const int asked = server->RequestCount("comp/getPrizes");
  prizes().CheckPrizes(1200, "ireland");
  ASSERT_TRUE(StepUntil([this] { return prizes().WinningsModel().ackReceived; }));
  EXPECT_EQ(server->RequestCount("comp/getPrizes"), asked);
  EXPECT_EQ(server->RequestCount("comp/ackPrizes"), 2);
}

TEST_F(PrizesTest, ACrashBetweenThePlayersSaveAndTheWinningsSaveNeitherPaysTwiceNorLosesThePrize) {
  FinishCompetitionSecond();
  ASSERT_TRUE(StoreAndAcknowledge());
  const int32_t coins = wallet().CurrencyCount(CurrencyType::coins);

  // First crash: before the player's save. Nothing was paid; the winnings wait.
  {
    auto& settings = ZbPlayerSettings::instance();
    settings.SetWalletManager(std::make_unique<WalletManager>(settings.Model(), [] { throw Crash{}; }));
    const auto waiting = prizes().GetPrizesIfCompFinished();
    ASSERT_TRUE(waiting);
    EXPECT_THROW(prizes().ApplyWinnings(*waiting, wallet()), Crash);
  }
  Restart();
  EXPECT_EQ(wallet().CurrencyCount(CurrencyType::coins), coins);
  ASSERT_TRUE(prizes().GetPrizesIfCompFinished());

  // Second crash: after the player's save, before the winnings' save. Paid once, kept.
  {
    auto& settings = ZbPlayerSettings::instance();
    ZbPlayerSettings* kept = &settings;
    settings.SetWalletManager(std::make_unique<WalletManager>(settings.Model(), [kept] {
      kept->Save();
      throw Crash{};
    }));
    const auto waiting = prizes().GetPrizesIfCompFinished();
    ASSERT_TRUE(waiting);
    EXPECT_THROW(prizes().ApplyWinnings(*waiting, wallet()), Crash);
  }
  Restart();
  EXPECT_EQ(wallet().CurrencyCount(CurrencyType::coins), coins + 3500);
  // The record is still there, but the player holds its mark: it is cleared, not paid or shown.
  EXPECT_TRUE(prizes().WinningsModel().winningsLead);
  int announced = 0;
  auto f = prizes().onCompFinished().Connect([&](std::shared_ptr<LeaderboardsAdapter>) { ++announced; });
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(prizes().GetPrizesIfCompFinished(), nullptr);
  EXPECT_FALSE(prizes().WinningsModel().winningsLead);
  EXPECT_EQ(wallet().CurrencyCount(CurrencyType::coins), coins + 3500);
}

TEST_F(PrizesTest, ThrowingListenersAreCaughtAndAFailedRequestChangesNothing) {
  server->SetFault("comp/getPrizes", BackendStandIn::Fault{500, "down", "text/plain"});
  int refreshed = 0;
  auto r = prizes().onRefreshed().Connect([&] {
    ++refreshed;
    throw std::runtime_error("listener");
  });
  prizes().CheckPrizes(1200, "ireland");
  ASSERT_TRUE(StepUntil([&] { return refreshed == 1; }));
  EXPECT_FALSE(prizes().HasActiveCompTimestamp());
  EXPECT_FALSE(prizes().WinningsModel().winningsLead);

  server->SetFault("comp/getPrizes", std::nullopt);
  FinishCompetitionSecond();
  auto f =
      prizes().onCompFinished().Connect([](std::shared_ptr<LeaderboardsAdapter>) { throw std::runtime_error("x"); });
  ASSERT_TRUE(StoreAndAcknowledge());
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.016f);
  // Announced (and the throw caught); the winnings still wait to be paid.
  EXPECT_TRUE(prizes().GetPrizesIfCompFinished());
}

TEST_F(PrizesTest, AMissingOrUnreadableRecordIsReplacedByAnEmptyOne) {
  files->files["winningsDao.bytes"] = {0xff, 0xff, 0xff};
  EXPECT_FALSE(prizes().WinningsModel().winningsLead);
  EXPECT_EQ(prizes().GetPrizesIfCompFinished(), nullptr);
  // Written again at once: an empty record has no bytes.
  EXPECT_TRUE(files->files["winningsDao.bytes"].empty());
}

}  // namespace
