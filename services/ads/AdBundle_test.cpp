#include "services/ads/AdBundle.h"

#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "services/ads/InAppAdLog.h"
#include "services/ads/InAppAdsConfig.h"
#include "services/ads/testing/AdArchiveFixtures.h"
#include "services/backend/ZbServerConstants.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using namespace ad_fixtures;
using engine::WallClock;

// Files in memory that keep the time of their last write (on the engine's wall clock).
class DatedFileStore : public MemoryFileStore {
 public:
  // Last write in ticks by path. Tests may set an entry directly to change a file's age without
  // touching its bytes.
  std::map<std::string, int64_t> written;
  // The time comes from the engine's clock, the one AdBundle measures with, so a moved clock dates
  // files consistently.
  bool Write(const std::string& path, const std::vector<uint8_t>& bytes) override {
    written[path] = WallClock::UtcNowTicks();
    return MemoryFileStore::Write(path, bytes);
  }
  bool Write(const std::string& path, const std::string& text) override {
    written[path] = WallClock::UtcNowTicks();
    return MemoryFileStore::Write(path, text);
  }
  int64_t LastWriteTimeUTC(const std::string& path) override {
    auto it = written.find(path);
    // A file placed straight into the store's map has no entry here; its 0 ticks lie before 1970,
    // so AdBundle reports its time as 0.
    return it == written.end() ? 0 : it->second;
  }
  using MemoryFileStore::Write;
};

// Counts the two calls separately, because a refresh that sends nothing still reports its end
// without having reported a start.
struct CountingListener : AdBundle::AdBundleLoadingListener {
  int started = 0;
  int completed = 0;
  void OnRequestStarted(const WebRequest&) override { ++started; }
  void OnBundleLoadingComplete() override { ++completed; }
};

class AdBundleTest : public services::testing::StandInTest {
 protected:
  void SetUp() override {
    dated = std::make_shared<DatedFileStore>();
    // The dated store has to be in place before the base SetUp runs, while the endpoint can be
    // built only afterwards, from the server's address.
    files = dated;
    StandInTest::SetUp();
    endpoint = server->baseUrl() + BackendStandIn::kAdBundlePath;
    setenv("TT_ADS_URL", endpoint.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("TT_ADS_URL");
    StandInTest::TearDown();
  }

  // Refreshes and steps until the refresh reports its end.
  std::shared_ptr<CountingListener> Refresh(bool force) {
    auto listener = std::make_shared<CountingListener>();
    AdBundle::instance()->TryToRefreshBundle(force, listener);
    // An EXPECT, since gtest's fatal ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(StepUntil([&] { return listener->completed > 0; }));
    return listener;
  }
  int Requests() const { return server->RequestCount(BackendStandIn::kAdBundlePath); }
  std::string CacheName() const { return std::string(InAppAdsConfig::kAssetName) + ".zip"; }
  // Makes the cached file older than anything the stand-in holds.
  void AgeCache() { dated->written[CacheName()] = WallClock::kUnixEpochTicks; }

  std::shared_ptr<DatedFileStore> dated;
  std::string endpoint;
};

TEST_F(AdBundleTest, WithoutANetworkTheDefaultServesAndNothingIsPolled) {
  LocalSupportMenuInUse()->SetNetworkConnected(false);
  auto bundle = AdBundle::instance();
  auto listener = std::make_shared<CountingListener>();
  // Forced on purpose: the network test comes before the force flag, so even this sends nothing.
  // The end is reported inside the call, with no stepping needed.
  bundle->TryToRefreshBundle(true, listener);
  EXPECT_EQ(listener->completed, 1);
  EXPECT_EQ(listener->started, 0);
  const AdBundle::Bundle& served = bundle->GetBundle();
  ASSERT_TRUE(served.model);
  EXPECT_EQ(served.model->serverURL, "") << "the authored default";
  EXPECT_EQ(served.model->adConfig.size(), 4u);
  ASSERT_TRUE(served.texture);
  ASSERT_TRUE(served.atlas);
  // Finding a sprite by name shows that the authored text was parsed into the atlas, not just
  // loaded.
  EXPECT_NE(served.atlas->GetSprite("icon-snooker"), nullptr);
  EXPECT_EQ(InAppAdLog::Instance().lastSuccessfullPollUnixTimestamp(), 0);
  EXPECT_EQ(Requests(), 0);
}

TEST_F(AdBundleTest, TheFirstPollDownloadsCachesAndThenTheServerSaysCurrent) {
  auto bundle = AdBundle::instance();
  // Not forced: no successful poll is stored yet, so the last one counts as 0 and the interval has
  // long passed.
  auto first = Refresh(false);
  EXPECT_EQ(first->started, 1);
  EXPECT_EQ(Requests(), 1);
  const AdBundle::Bundle& downloaded = bundle->GetBundle();
  ASSERT_TRUE(downloaded.model);
  EXPECT_EQ(downloaded.model->serverURL, endpoint) << "the stand-in's bundle names the stand-in";
  ASSERT_TRUE(downloaded.texture);
  // A copy, because the entry in the store may be rewritten by the refreshes below.
  const auto cached = files->files.at(CacheName());
  EXPECT_TRUE(AdBundle::BundleFromStream(cached).bundle) << "the reply is cached as it came";
  const int64_t polled = InAppAdLog::Instance().lastSuccessfullPollUnixTimestamp();
  EXPECT_GT(polled, 0);

  // Not due again for 12 h; a forced refresh asks, and the cached file is current.
  Refresh(false);
  // The count stays at 1 although Refresh saw an end: a poll that is not due completes the
  // listener at once.
  EXPECT_EQ(Requests(), 1);
  engine::LogCapture log;
  Refresh(true);
  EXPECT_EQ(Requests(), 2);
  EXPECT_TRUE(log.Has("Ad bundle is current"));
  EXPECT_EQ(files->files.at(CacheName()), cached);
  EXPECT_EQ(bundle->GetBundle().model->serverURL, endpoint);
}

TEST_F(AdBundleTest, AForcedRefreshTakesANewerBundle) {
  Refresh(true);
  // With the write time at the Unix epoch the next poll sends a "t" of 0, so the server answers
  // with its bundle instead of calling the cached one current.
  AgeCache();
  server->PutAdBundle(GoodBundle({"com.example.new"}));
  Refresh(true);
  const AdBundle::Bundle& now = AdBundle::instance()->GetBundle();
  ASSERT_TRUE(now.model);
  ASSERT_EQ(now.model->adConfig.size(), 1u);
  EXPECT_EQ(now.model->adConfig[0].actionLink, "com.example.new");
  EXPECT_EQ(files->files.at(CacheName()), GoodBundle({"com.example.new"}));
}

TEST_F(AdBundleTest, ARefusedArchiveLeavesTheBundleAndItsCachedFileByteForByte) {
  Refresh(true);
  const auto cached = files->files.at(CacheName());
  const int64_t polled = InAppAdLog::Instance().lastSuccessfullPollUnixTimestamp();
  std::vector<Refused> cases = RefusedArchives();
  cases.push_back({"an empty reply", {}});
  // This archive reads without error but yields an empty bundle, so it exercises the separate
  // empty check in FinishDownload.
  cases.push_back({"an archive without a known entry", Archive({Member("readme.md", Text("x"))})});
  for (const Refused& refused : cases) {
    SCOPED_TRACE(refused.label);
    AgeCache();
    const int before = Requests();
    server->PutAdBundle(refused.archive);
    // Each refusal starts a back-off; a forced refresh asks anyway.
    Refresh(true);
    // Exactly one more request for each case: the forced refresh passes the back-off left by the
    // case before, and a refusal does not retry by itself.
    EXPECT_EQ(Requests(), before + 1);
    EXPECT_EQ(files->files.at(CacheName()), cached);
    const AdBundle::Bundle& kept = AdBundle::instance()->GetBundle();
    ASSERT_TRUE(kept.model);
    EXPECT_EQ(kept.model->serverURL, endpoint);
    EXPECT_TRUE(kept.texture);
    EXPECT_EQ(InAppAdLog::Instance().lastSuccessfullPollUnixTimestamp(), polled) << "a failed poll is not stored";
  }
}

TEST_F(AdBundleTest, OneDownloadRunsAtATime) {
  // Holding the answers keeps the first request pending, so the second refresh meets the early
  // return in LoadFromURL.
  server->HoldAnswers(true);
  auto bundle = AdBundle::instance();
  auto first = std::make_shared<CountingListener>();
  auto second = std::make_shared<CountingListener>();
  bundle->TryToRefreshBundle(true, first);
  ASSERT_TRUE(bundle->inRequest());
  bundle->TryToRefreshBundle(true, second);
  EXPECT_EQ(second->completed, 1) << "a refresh during a download only reports its end";
  EXPECT_EQ(second->started, 0);
  EXPECT_EQ(first->completed, 0);
  server->HoldAnswers(false);
  ASSERT_TRUE(StepUntil([&] { return first->completed > 0; }));
  // The client's count and the server's must agree: the second refresh neither counted as a poll
  // nor reached the server.
  EXPECT_EQ(bundle->pollCount(), 1);
  EXPECT_EQ(Requests(), 1);
}

TEST_F(AdBundleTest, AFailedPollBacksOffFromThreeMinutesUpToTheInterval) {
  // The back-off is checked to the second, so time is moved by hand with Advance.
  engine::ScopedWallClock clock(WallClock::UtcNowTicks());
  server->SetFault(BackendStandIn::kAdBundlePath, BackendStandIn::Fault{500, "down"});
  auto bundle = AdBundle::instance();
  Refresh(false);
  EXPECT_EQ(Requests(), 1);
  EXPECT_EQ(InAppAdLog::Instance().lastSuccessfullPollUnixTimestamp(), 0);
  // The first failure sets a wait of 180: nothing after 179 seconds, a request one second later.
  // That failure doubles the wait to 360, the next to 720, each tested one second short and then
  // on time. Each advance adds to the ones before, and requests is the running total.
  const struct {
    int64_t advance;
    int requests;
  } steps[] = {{0, 1}, {179, 1}, {1, 2}, {359, 2}, {1, 3}, {719, 3}, {1, 4}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.requests);
    WallClock::Advance(step.advance * WallClock::kTicksPerSecond);
    Refresh(false);
    EXPECT_EQ(Requests(), step.requests);
  }
  // The wait never grows past the interval: with a bundle polled every 10 minutes it stops at 10.
  server->SetFault(BackendStandIn::kAdBundlePath, std::nullopt);
  // 600 is the interval this model names, and it caps the back-off in the second half.
  server->PutAdBundle(Archive({Member("config.bytes", Model({"com.example.a"}, endpoint, 600))}));
  // Forced, because the last failure left a wait of 1440 seconds. Success sets the wait back to 0,
  // so the next failure starts at 180 again.
  Refresh(true);
  ASSERT_EQ(bundle->GetBundle().model->secondsTillPoll, 600);
  server->SetFault(BackendStandIn::kAdBundlePath, BackendStandIn::Fault{500, "down"});
  const int before = Requests();
  // 600 seconds after the success a poll is due and fails, giving waits of 180, 360 and then 600,
  // where doubling would give 720. The wait after that is 600 too: 599 seconds send nothing and
  // one more does. Requests are counted from before.
  const struct {
    int64_t advance;
    int requests;
  } capped[] = {{600, 1}, {180, 2}, {360, 3}, {600, 4}, {599, 4}, {1, 5}};
  for (const auto& step : capped) {
    SCOPED_TRACE(step.requests);
    WallClock::Advance(step.advance * WallClock::kTicksPerSecond);
    Refresh(false);
    EXPECT_EQ(Requests(), before + step.requests);
  }
}

TEST_F(AdBundleTest, TheCachedBundleServesAfterARestartAndTheDefaultWhenItIsUnreadable) {
  Refresh(true);
  Restart();
  {
    // Capturing can start after the restart because the bundle is loaded only when GetBundle is
    // first called.
    engine::LogCapture log;
    const AdBundle::Bundle& cached = AdBundle::instance()->GetBundle();
    EXPECT_TRUE(log.Has("AdBundle loaded from Cache"));
    ASSERT_TRUE(cached.model);
    EXPECT_EQ(cached.model->serverURL, endpoint);
    EXPECT_GT(InAppAdLog::Instance().lastSuccessfullPollUnixTimestamp(), 0) << "the poll time survives";
  }
  files->files[CacheName()] = Text("not an archive at all, and not whole blocks");
  Restart();
  engine::LogCapture log;
  const AdBundle::Bundle& fallback = AdBundle::instance()->GetBundle();
  // Only the shared start of the cache warnings is checked, as the rest carries the reader's own
  // reason.
  EXPECT_TRUE(log.Contains("Exception "));
  ASSERT_TRUE(fallback.model);
  EXPECT_EQ(fallback.model->serverURL, "") << "the authored default";
}

// Needs only the engine, since building an address sends nothing.
class AdBundleUrl : public engine::testing::EngineTest {};

TEST_F(AdBundleUrl, HttpsIsUsedAndABundleMayMoveTheEndpointOnlyToHttps) {
  auto store = std::make_shared<MemoryFileStore>();
  engine::Services::Put<ZbFileIO>(store);
  ConfigBase& config = ConfigBase::instance();
  config.useHttpsForAdBundles = true;
  auto constants = std::make_shared<ZbServerConstants>();
  constants->urlBase = "http://backend.example/api/";
  ZbServerConstants::SetInstance(constants);
  auto bundle = AdBundle::instance();
  const std::string cacheName = bundle->adBundleCachedFilename();
  // The name goes in as it is, which holds only while the default name needs no escaping. The
  // closing "0" is a placeholder that the loop below replaces.
  const std::string query = "?app=" + config.inAppAdsName + "&t=0";
  const std::string fallback = "https://backend.example/api/inappads/adbundle.php";
  EXPECT_EQ(bundle->PollUrl(), fallback + query) << "the back end's host, raised to https; no cached file: t is 0";

  // What the bundle in use names, and what is asked.
  const struct {
    const char* named;
    std::string asked;
  } cases[] = {
      {"https://other.example/ads.php", "https://other.example/ads.php" + query},
      {"http://plain.example/ads.php", fallback + query},
      {"ftp://x.example/", fallback + query},
      {"http://127.0.0.1:8080/inappads/adbundle.php", "http://127.0.0.1:8080/inappads/adbundle.php" + query},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    store->files[cacheName] = Archive({Member("config.bytes", Model({"com.example.a"}, c.named))});
    // The reset discards the previous bundle object, so the next one reads the newly planted file.
    // Store, constants and the https flag must be set again before that object is used.
    engine::Runtime::Reset();
    engine::Services::Put<ZbFileIO>(store);
    ZbServerConstants::SetInstance(constants);
    ConfigBase::instance().useHttpsForAdBundles = true;
    auto fresh = AdBundle::instance();
    // Without this call bundle_ would still be unset and PollUrl would ignore the address the
    // planted bundle names.
    fresh->GetBundle();
    const std::string t = std::to_string(fresh->unixTimestampOfMyAdBundle());
    std::string expected = c.asked;
    // Swaps the final "0" of the expected address for the planted file's real time.
    expected.replace(expected.size() - 1, 1, t);
    EXPECT_EQ(fresh->PollUrl(), expected);
  }
  // With no cached file left, "t" is 0 again and no bundle can name an endpoint.
  store->files.clear();
  engine::Runtime::Reset();
  engine::Services::Put<ZbFileIO>(store);
  // Unescaped, the '&' would end the "app" value early; the expected address has %20 for the space
  // and %26 for the '&'.
  ConfigBase::instance().inAppAdsName = "Table Tennis&Ads";
  setenv("TT_ADS_URL", "http://ads.example/inappads/adbundle.php", 1);
  EXPECT_EQ(AdBundle::instance()->PollUrl(), "https://ads.example/inappads/adbundle.php?app=Table%20Tennis%26Ads&t=0")
      << "http is raised to https and the name is escaped";
  // Takes effect on the same object, because PollUrl reads the flag on each call.
  ConfigBase::instance().useHttpsForAdBundles = false;
  EXPECT_EQ(AdBundle::instance()->PollUrl(), "http://ads.example/inappads/adbundle.php?app=Table%20Tennis%26Ads&t=0");
  // The environment belongs to the process and would carry over into later tests.
  unsetenv("TT_ADS_URL");
}

}  // namespace
