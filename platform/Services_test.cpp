/*
 * Tests the service bridges and reports against local backends: age signals, keyboard input, ads,
 * the picture cache, the support menu and analytics. Most tests drive a bridge as the platform
 * would, then compare what the callbacks heard, what the local backend recorded or what was
 * logged. Configuration, services and seams are shared between tests, so a test that replaces one
 * puts it back at its end. Tables of cases hold the edge values, with the case's label or input
 * printed on failure.
 */
#include "engine/Services.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/testing/EngineTest.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"
#include "platform/ZbAmazonAds.h"
#include "platform/ZbImageRequestCache.h"
#include "platform/ZbKeyboardInput.h"
#include "platform/ZbSignalsApi.h"
#include "platform/ZbSupportMenu.h"
#include "platform/local/LocalAmazonAds.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"

namespace {

class ServicesTest : public engine::testing::EngineTest {};

// A request ends with its first answer. The later OnError and OnResult calls find no request open,
// so the counts stay at one success and no error.
TEST_F(ServicesTest, AgeSignalsAnswerExactlyOneCallbackOnce) {
  auto api = ZbSignalsApi::instance();
  ASSERT_TRUE(api);
  int successes = 0;
  int errors = 0;
  AgeSignalsResultData seen;
  api->RequestAgeSignals([&](const AgeSignalsResultData& r) { ++successes, seen = r; },
                         [&](const AgeSignalsError&) { ++errors; });
  EXPECT_TRUE(api->requestPending());
  AgeSignalsResultData result;
  result.userStatus = AgeSignalsVerificationStatus::SUPERVISED;
  api->OnResult(result);
  api->OnError({});
  api->OnResult(result);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(seen.IsSupervised());
  EXPECT_FALSE(api->requestPending());

  // The success callback may be null when the answer is an error. A retryable error adds 1 and
  // another adds 100, so the final count of 1 proves both a single call and the right
  // classification.
  api->RequestAgeSignals(nullptr, [&](const AgeSignalsError& e) { errors += e.IsRetryable() ? 1 : 100; });
  AgeSignalsError error;
  error.errorCode = AgeSignalsErrorCode::NETWORK_ERROR;
  api->OnError(error);
  EXPECT_EQ(errors, 1);
}

// ShowInput goes out through a seam that one handler fills, while the typed text comes back
// through a signal with many listeners. Either side may be missing without harm to the caller.
TEST_F(ServicesTest, KeyboardInputReachesEveryListenerAndNeedsAHandlerToShow) {
  ZbKeyboardInput::ShowInput("Name", "Anna");  // no handler: nothing happens
  std::string shown;
  Seam<ZbKeyboardInput::TextInputShower>::Emplace(
      [&](const std::string& header, const std::string& text) { shown = header + ":" + text; });
  ZbKeyboardInput::ShowInput("Name", "Anna");
  EXPECT_EQ(shown, "Name:Anna");
  // The handler captures the local string shown, so it must leave the seam before the test ends.
  Seam<ZbKeyboardInput::TextInputShower>::Reset();

  ZbKeyboardInput::NotifyOfTextInput("nobody listens", true);
  std::vector<std::string> heard;
  engine::ScopedConnection first = ZbKeyboardInput::onInput().Connect(
      [&](const std::string& t, bool ok) { heard.push_back("1" + t + (ok ? "+" : "-")); });
  engine::ScopedConnection second =
      ZbKeyboardInput::onInput().Connect([&](const std::string& t, bool) { heard.push_back("2" + t); });
  ZbKeyboardInput::NotifyOfTextInput("Bob", true);
  first.Disconnect();
  ZbKeyboardInput::NotifyOfTextInput("Eve", false);
  second.Disconnect();
  // The listeners run in the order they connected. Eve reaches only the second one, since the
  // first had disconnected by then.
  EXPECT_EQ(heard, (std::vector<std::string>{"1Bob+", "2Bob", "2Eve"}));
}

// ShowInterstitial uses the Amazon ad only when a key is configured and that ad is ready;
// otherwise the second network shows its own. The end of the test covers loading, creating and the
// banner state, then the picture cache.
TEST_F(ServicesTest, InterstitialsPreferAReadyAmazonAdAndImageCacheEmpties) {
  const struct {
    const char* label;
    const char* amazonKey;
    bool amazonReady;
    int amazonShows;
    bool networkShows;
  } cases[] = {
      {"no Amazon key", "", true, 0, true},
      {"Amazon not ready", "key-1", false, 0, true},
      {"Amazon ready", "key-1", true, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh configuration and a fresh backend per case keep the show and load counts from adding
    // up across cases.
    auto config = std::make_shared<ConfigBase>();
    config->amazonAppKey = c.amazonKey;
    ConfigBase::SetInstance(config);
    auto fresh = std::make_shared<LocalAmazonAds>();
    engine::Services::Put<ZbAmazonAds>(fresh);
    LocalAmazonAds& amazon = *fresh;
    amazon.ready = c.amazonReady;
    Ads ads;
    engine::LogCapture log;
    ads.ShowInterstitial();
    EXPECT_EQ(amazon.shows, c.amazonShows);
    EXPECT_EQ(log.Has("Show Interstitial"), c.networkShows);
    EXPECT_TRUE(amazon.loads.empty());  // the second network is always ready: nothing loads
    EXPECT_FALSE(log.Has("Load Interstitial"));
  }

  // The configuration of the last case is still installed, which is where the key-1 expected below
  // comes from. LoadInterstitial must ask both networks.
  auto amazon = std::make_shared<LocalAmazonAds>();
  engine::Services::Put<ZbAmazonAds>(amazon);
  Ads ads;
  engine::LogCapture log;
  ads.LoadInterstitial();
  EXPECT_EQ(amazon->loads, (std::vector<std::string>{"key-1"}));
  EXPECT_TRUE(log.Has("Load Interstitial"));

  ConfigBase::instance().interstitialAdId = "unit-9";
  ads.CreateInterstitial();
  // The second call must not create the interstitial again, so the log holds a single creation
  // line.
  ads.CreateInterstitial();
  int creations = 0;
  for (const auto& line : log.lines()) creations += line.text == "Create Interstitial unit-9" ? 1 : 0;
  EXPECT_EQ(creations, 1);
  EXPECT_TRUE(ads.interstitialCreated);

  EXPECT_FALSE(ads.adsShown());
  // Hiding comes before the banner exists, and adsShown() must still turn true once createBanner
  // has run.
  ads.hideBanner(true);
  ads.createBanner();
  EXPECT_TRUE(ads.adsShown());
  // Puts back the shared configuration and takes out the backend, so that later tests do not see
  // key-1 or this Amazon ad.
  ConfigBase::ResetInstance();
  engine::Services::Remove<ZbAmazonAds>();

  auto& cache = ZbImageRequestCache::Instance();
  // One pixel of four bytes is the smallest picture that can be stored. Its time to live is
  // unlimited, so only ClearCache can explain the empty result afterwards.
  cache.Put("https://example.org/a.png",
            std::make_shared<const engine::Texture2D>(1, 1, std::vector<uint8_t>{1, 2, 3, 4}),
            ZbImageRequestCache::InfiniteTimeToLive(), false);
  ASSERT_NE(cache.Get("https://example.org/a.png"), nullptr);
  cache.ClearCache();
  EXPECT_EQ(cache.Get("https://example.org/a.png"), nullptr);
}

TEST(AgeSignalsErrorTest, RetryableCodesAreTheServiceFailuresAndTheInternalError) {
  // The retryable codes are -1 to -8 and -100. The others sit just outside those edges, such as 0,
  // -9, -99 and -101, or have the opposite sign.
  const struct {
    int code;
    bool retryable;
  } cases[] = {{-1, true},   {-2, true},    {-3, true},   {-4, true},  {-5, true},  {-6, true},
               {-7, true},   {-8, true},    {-100, true}, {0, false},  {-9, false}, {-50, false},
               {-99, false}, {-101, false}, {1, false},   {100, false}};
  for (const auto& c : cases) {
    AgeSignalsError error;
    error.errorCode = static_cast<AgeSignalsErrorCode>(c.code);
    EXPECT_EQ(error.IsRetryable(), c.retryable) << c.code;
  }
}

// Here the answers come in as JSON text. Each call to request opens a new one, and heard collects
// one line per answer, so a reply that went to the wrong callback or arrived twice would change
// the list.
TEST_F(ServicesTest, AgeSignalsJsonAnswersReachTheRightCallbackOnce) {
  auto api = ZbSignalsApi::instance();
  ASSERT_TRUE(api);
  std::vector<std::string> heard;
  auto request = [&] {
    api->RequestAgeSignals(
        [&](const AgeSignalsResultData& r) {
          // Joins status, age range and supervision into one line: status 2 with ages 13 and 15
          // gives "ok 2 13-15 supervised".
          heard.push_back("ok " + std::to_string(static_cast<int>(r.userStatus)) + " " + std::to_string(r.ageLower) +
                          "-" + std::to_string(r.ageUpper) + (r.IsSupervised() ? " supervised" : ""));
        },
        [&](const AgeSignalsError& e) {
          // Keeps the first 21 characters, exactly the length of "JSON parsing failed: ", because
          // the parser's own wording follows. A shorter message such as "offline" stays whole.
          heard.push_back("error " + std::to_string(static_cast<int>(e.errorCode)) + " " + e.message.substr(0, 21));
        });
  };

  request();
  api->Callback_OnSuccess(
      R"({"userStatus": 2, "ageLower": 13, "ageUpper": 15, "installId": "i", "mostRecentApprovalDate": 0})");
  api->Callback_OnSuccess(R"({"userStatus": 0})");  // answered already: nobody is called
  request();
  // Ages left out of the reply read as 0, hence "ok 3 0-0".
  api->Callback_OnSuccess(R"({"userStatus": 3})");
  request();
  api->Callback_OnSuccess("not json");
  request();
  api->Callback_OnError(R"({"errorCode": -3, "message": "offline"})");
  request();
  // An error reply that cannot be parsed still ends the request, with code -100 in place of the
  // code it failed to deliver.
  api->Callback_OnError("{");
  EXPECT_EQ(heard, (std::vector<std::string>{"ok 2 13-15 supervised", "ok 3 0-0", "error -100 JSON parsing failed: ",
                                             "error -3 offline", "error -100 JSON parsing failed: "}));
  EXPECT_FALSE(api->requestPending());
}

// A reply can be valid JSON and still hold unusable values. Such a success reply must go to the
// error callback, never to the success one, and the reason must appear both in the error's message
// and in the log.
TEST_F(ServicesTest, AgeSignalsRepliesWithBadValuesGiveALoggedErrorAndTheErrorCallback) {
  auto api = ZbSignalsApi::instance();
  ASSERT_TRUE(api);
  const struct {
    bool success;
    const char* text;
    // The part of the message that names the field and the reason. An array has no field to name,
    // so its text starts with the expected type.
    const char* refused;
  } cases[] = {
      {true, R"({"ageLower": 1e300})", "ageLower: out of range: number 1e+300"},
      {true, R"({"ageUpper": -1e300})", "ageUpper: out of range: number -1e+300"},
      {true, R"({"mostRecentApprovalDate": 1e19})", "mostRecentApprovalDate: out of range"},
      {true, R"({"userStatus": 9})", "userStatus: not a verification status: 9"},
      {true, R"({"userStatus": true})", "userStatus: expected a whole number, got boolean true"},
      {true, R"({"installId": false})", "installId: expected a text, got boolean false"},
      {true, R"([1, 2])", "expected an object, got array"},
      {false, R"({"errorCode": 1e300})", "errorCode: out of range: number 1e+300"},
      {false, R"({"message": true})", "message: expected a text, got boolean true"},
  };
  for (const auto& c : cases) {
    int successes = 0;
    std::vector<AgeSignalsError> errors;
    api->RequestAgeSignals([&](const AgeSignalsResultData&) { ++successes; },
                           [&](const AgeSignalsError& e) { errors.push_back(e); });
    // Captured anew for each case, so the count of one error line below belongs to this reply
    // alone.
    engine::LogCapture log;
    if (c.success) {
      api->Callback_OnSuccess(c.text);
    } else {
      api->Callback_OnError(c.text);
    }
    EXPECT_EQ(successes, 0) << c.text;
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0].errorCode, AgeSignalsErrorCode::INTERNAL_ERROR) << c.text;
    EXPECT_NE(errors[0].message.find(c.refused), std::string::npos) << c.text << ": " << errors[0].message;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << c.text;
    EXPECT_TRUE(log.Contains(c.refused)) << c.text;
    EXPECT_FALSE(api->requestPending());
  }
  // Nobody waiting: a bad reply is still only logged.
  engine::LogCapture log;
  api->Callback_OnSuccess(R"({"ageLower": 1e300})");
  EXPECT_TRUE(log.Contains("ZbSignalsApi: refused the result reply"));
}

// The local menu keeps a list of requests, so the test compares with the size before the call
// instead of assuming an empty list.
TEST_F(ServicesTest, RateRequestsAreRecordedWithTheirProviderAndLogged) {
  LocalSupportMenu* local = LocalSupportMenuInUse();
  ASSERT_NE(local, nullptr);
  LocalSupportMenu& menu = *local;
  const size_t before = menu.rateRequests().size();
  engine::LogCapture log;
  menu.showRateApp(ConfigBase::instance().rateProvider);
  ASSERT_EQ(menu.rateRequests().size(), before + 1);
  EXPECT_EQ(menu.rateRequests().back(), ConfigBase::instance().rateProvider);
  // The log line appears only when the configuration has debug on; the request is recorded either
  // way.
  EXPECT_EQ(log.Contains("show rate"), ConfigBase::instance().debug);
}

TEST_F(ServicesTest, LevelEventNamesTheLevelReached) {
  auto analytics = Analytics::instance();
  ASSERT_TRUE(analytics);
  EXPECT_EQ(analytics->gameObject()->name(), "Analytics");
  analytics->PlayerReachedNewLevel(7);
  analytics->PlayerReachedNewLevel(12);
  EXPECT_EQ(analytics->composedEvents(), (std::vector<std::string>{"User:Share:Level:7", "User:Share:Level:12"}));
}

// Some report hooks compose no event. Comparing the size before and after shows that the first
// three calls add nothing and that the count of paid clothes adds exactly one.
TEST_F(ServicesTest, TheOutfitAndSettingsReportsComposeOnlyTheCostMoneyCount) {
  auto analytics = Analytics::instance();
  const size_t before = analytics->composedEvents().size();
  analytics->DemoEnter();
  analytics->DemoEnd();
  analytics->ReportNotificationsOff();
  EXPECT_EQ(analytics->composedEvents().size(), before) << "hooks without an id";
  analytics->DemoUsedClothesThatCostMoney(2);
  ASSERT_EQ(analytics->composedEvents().size(), before + 1);
  EXPECT_EQ(analytics->composedEvents().back(), "Demo:CostMoney:2");
}

// The ids are built from the arguments in order. The flag of SkillEnd becomes "won" or "lost"
// after "complete", while a start has no outcome to report.
TEST_F(ServicesTest, TrainingSkillAndStoryEventsComposeTheirIds) {
  auto analytics = Analytics::instance();
  ASSERT_TRUE(analytics);
  analytics->TrainingLevel(4);
  analytics->SkillStarted("LoopShot1", "Warm Up");
  analytics->SkillEnd("LoopShot1", "Warm Up", true);
  analytics->SkillEnd("LoopShot1", "Final", false);
  analytics->SkillUnlocked("LoopShot1");
  analytics->ReportStoryAchivementComplete(3);
  EXPECT_EQ(analytics->composedEvents(),
            (std::vector<std::string>{"Trainings:Levels:4", "Skill:LoopShot1:Warm Up:start",
                                      "Skill:LoopShot1:Warm Up:complete:won", "Skill:LoopShot1:Final:complete:lost",
                                      "SkillUnlocked:LoopShot1", "Story:Complete:3"}));
}

// Runs each online report through a table and checks the id and the value it composed. Durations
// are sent as whole minutes, cut down: 59.9 s gives 0 and 185 s gives 3. Lobby waits are sent in
// steps of five seconds.
TEST_F(ServicesTest, OnlineMatchReportsComposeTheirIdsAndValues) {
  auto analytics = Analytics::instance();
  ASSERT_TRUE(analytics);
  struct Case {
    const char* label;
    std::function<void(Analytics&)> report;
    const char* id;
    // Empty for reports that carry no number, which differs from a reported 0.
    std::optional<float> value;
  };
  const Case cases[] = {
      {"lobby opens", [](Analytics& a) { a.ReportMultiplayerEvent("OpenLobby"); }, "Multiplayer:OpenLobby", {}},
      {"matched", [](Analytics& a) { a.ReportMultiplayerEvent("Matched"); }, "Multiplayer:Matched", {}},
      {"friends match",
       [](Analytics& a) { a.ReportMultiplayerGameMatch("FriendRoom"); },
       "Stages:Start:FriendRoom",
       {}},
      {"match end", [](Analytics& a) { a.ReportMultiplayerMatchEnd("Pro"); }, "GameEnd:OnlineMultiplayer:Pro", {}},
      {"rematch sent",
       [](Analytics& a) { a.ReportMultiplayerRematch("Pro", false); },
       "GameEnd:OnlineMultiplayer:Rematch:Pro:sent",
       {}},
      {"rematch accepted",
       [](Analytics& a) { a.ReportMultiplayerRematch("Pro", true); },
       "GameEnd:OnlineMultiplayer:Rematch:Pro:accepted",
       {}},
      {"duration 59.9 s", [](Analytics& a) { a.ReportMultiplayerDuration("Rookie", 59.9f); },
       "Multiplayer:Durations:Rookie", 0.0f},
      {"duration 185 s", [](Analytics& a) { a.ReportMultiplayerDuration("Rookie", 185.0f); },
       "Multiplayer:Durations:Rookie", 3.0f},
      {"lobby success",
       [](Analytics& a) { a.ReportLobbyComplete(true, "King"); },
       "Multiplayer:Lobby2:King:success",
       {}},
      {"lobby fail", [](Analytics& a) { a.ReportLobbyComplete(false, "King"); }, "Multiplayer:Lobby2:King:fail", {}},
      {"found after 12.5 s", [](Analytics& a) { a.ReportMultiplayerLobbyMatchFound("King", 12.5f); },
       "Multiplayer:Lobby2:King:success:", 10.0f},
      {"found after 17.5 s", [](Analytics& a) { a.ReportMultiplayerLobbyMatchFound("King", 17.5f); },
       "Multiplayer:Lobby2:King:success:", 20.0f},
      {"quit after 13 s", [](Analytics& a) { a.ReportMultiplayerLobbyQuit("King", 13.0f); },
       "Multiplayer:Lobby2:King:fail:", 15.0f},
      {"quit after 2.4 s", [](Analytics& a) { a.ReportMultiplayerLobbyQuit("King", 2.4f); },
       "Multiplayer:Lobby2:King:fail:", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const size_t before = analytics->composedEvents().size();
    c.report(*analytics);
    ASSERT_EQ(analytics->composedEvents().size(), before + 1);
    EXPECT_EQ(analytics->composedEvents().back(), c.id);
    // Events and values are recorded side by side, so the last value belongs to the last id.
    EXPECT_EQ(analytics->composedValues().back(), c.value);
  }
  const size_t before = analytics->composedEvents().size();
  analytics->ReportMultiplayerMatchStart();
  EXPECT_EQ(analytics->composedEvents().size(), before) << "a hook without an id";

  engine::LogCapture log;
  analytics->ReportMultiplayerLobbyQuit("PeeWee", 2.4f);
  EXPECT_TRUE(log.Has("0")) << "the quit logs its rounded time";

  // Rounds to the nearest multiple of five, with a tie going to the even multiple: 12.5 / 5 = 2.5
  // goes to 2 and gives 10, while 17.5 / 5 = 3.5 goes to 4 and gives 20.
  EXPECT_EQ(Analytics::RoundTime(12.5f), 10);
  EXPECT_EQ(Analytics::RoundTime(17.5f), 20);
  EXPECT_EQ(Analytics::RoundTime(13.0f), 15);
  EXPECT_EQ(Analytics::RoundTime(2.4f), 0);
  EXPECT_EQ(Analytics::RoundTime(2.5f), 0);
  EXPECT_EQ(Analytics::RoundTime(7.5f), 10);
  // Negative times, NaN and infinity give 0, so no report carries a meaningless wait.
  EXPECT_EQ(Analytics::RoundTime(-3.0f), 0);
  EXPECT_EQ(Analytics::RoundTime(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Analytics::RoundTime(std::numeric_limits<float>::infinity()), 0);
  EXPECT_EQ(Analytics::RoundTime(1e30f), 365 * 24 * 3600) << "held to a year, never overflowing";
}

// Follows one key on a clock the test moves by hand. The expiry is inclusive, and a new Put under
// the same key replaces both the picture and its expiry.
TEST(ZbImageRequestCacheTest, PicturesLiveForTheirTimeAndAreReplacedByNewerPuts) {
  using engine::WallClock;
  using std::chrono::seconds;
  engine::ScopedWallClock clock(WallClock::kUnixEpochTicks, 3600 * WallClock::kTicksPerSecond);
  auto& cache = ZbImageRequestCache::Instance();
  // The cache is shared by the whole process, so pictures from other tests must go before the
  // sizes are checked.
  cache.ClearCache();
  // The first byte marks the picture, so the checks can tell which one the cache returned.
  auto picture = [](uint8_t b) {
    return std::make_shared<const engine::Texture2D>(1, 1, std::vector<uint8_t>{b, b, b, 255});
  };

  cache.Put("a", picture(1), seconds(10), false);
  cache.Put("none", nullptr, seconds(10), false);  // a missing picture is not stored
  EXPECT_EQ(cache.size(), 1u);
  WallClock::Advance(10 * WallClock::kTicksPerSecond);
  ASSERT_NE(cache.Get("a"), nullptr);  // the expiry itself is still valid
  EXPECT_EQ(cache.Get("a")->pixels().front(), 1);

  // The clock stands at 10 s, so the new expiry is 15 s. The next advance lands exactly on it, and
  // one tick more passes it.
  cache.Put("a", picture(2), seconds(5), true);  // new picture, new expiry
  WallClock::Advance(5 * WallClock::kTicksPerSecond);
  ASSERT_NE(cache.Get("a"), nullptr);
  EXPECT_EQ(cache.Get("a")->pixels().front(), 2);
  WallClock::Advance(1);
  EXPECT_EQ(cache.Get("a"), nullptr);
  EXPECT_EQ(cache.size(), 0u);  // the expired entry is gone
  EXPECT_EQ(cache.Get("never stored"), nullptr);
}

}  // namespace
