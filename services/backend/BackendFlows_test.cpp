// The request flows of the back-end component: player id, nonce, the score update, the social
// login, the entry points with their memory caches and the active competition, against the
// running stand-in.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "save/records/ProtoSerializer.h"
#include "services/backend-standin/StandInText.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/CompetitionRequests.h"
#include "services/backend/SocialRequests.h"
#include "services/backend/ZbServerConstants.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using Backend = ZbServerRequestsBackend;
using Status = Backend::ServerRequest::RequestStatus;
using services::testing::StandInTest;

class FlowTest : public StandInTest {
 protected:
  Backend& backend() { return *ZbServerRequestsBackend::instance(); }

  // What a completion saw of its request (flows own some requests only while they run).
  struct Seen {
    Backend::ServerRequest* request = nullptr;
    Status status = Status::NotSent;
    std::string errorMessage;
    std::optional<std::string> pid;  // of an id request
    Backend::CacheStategy cache = Backend::CacheStategy::DontCache;
  };

  // Starts a flow with a completion that counts its calls; steps until it came and a few frames
  // more, and checks it came once.
  Seen RunFlow(const std::function<void(Backend::OnComplete)>& start) {
    Seen seen;
    calls_ = 0;
    start([this, &seen](Backend::ServerRequest& request) {
      ++calls_;
      seen.request = &request;
      seen.status = request.status;
      seen.errorMessage = request.errorMessage();
      seen.cache = request.cache;
      if (auto* id = dynamic_cast<Backend::IdRequest*>(&request)) seen.pid = id->GetPid();
    });
    EXPECT_TRUE(StepUntil([this] { return calls_ > 0; }));
    for (int i = 0; i < 3; ++i) engine::Runtime::Step(0.016f);
    EXPECT_EQ(calls_, 1);
    return seen;
  }

  Seen PlayerId() {
    return RunFlow([this](Backend::OnComplete done) { backend().StartCoroutine(backend().GetPlayerId(done)); });
  }
  Seen Login() {
    return RunFlow([this](Backend::OnComplete done) { backend().StartCoroutine(backend().GetFacebookLogin(done)); });
  }

  static std::shared_ptr<Backend::UpdateRequest> Update() {
    auto update = std::make_shared<Backend::UpdateRequest>(1200, "Ann", "poland");
    update->SetScore(40);
    return update;
  }

  // A stand-in with other options in place of the fixture's; its log lines are kept.
  void RestartServer(BackendStandIn::Options options) {
    server->Stop();
    options.log = [this](const std::string& line) {
      std::lock_guard lock(serverLogMutex_);
      serverLog_ += line + "\n";
    };
    server = std::make_unique<BackendStandIn>(std::move(options));
    std::string reason;
    ASSERT_TRUE(server->Start(&reason)) << reason;
    PointAt(server->baseUrl());
  }
  std::string serverLog() {
    std::lock_guard lock(serverLogMutex_);
    return serverLog_;
  }

 private:
  std::mutex serverLogMutex_;
  std::string serverLog_;

  int calls_ = 0;
};

TEST_F(FlowTest, AKnownIdAnswersEveryFlowWithoutATransfer) {
  backend().SetCachedPlayerId("42");
  const Seen known = PlayerId();
  EXPECT_EQ(known.status, Status::Success);
  EXPECT_EQ(known.pid, std::optional<std::string>("42"));

  // The cloud download and a request with the id go out with the known id, and no id request.
  auto download = std::make_shared<Backend::GetCloudSyncDataRequest>();
  ASSERT_EQ(RunFlow([&](Backend::OnComplete done) { backend().GetCSData(download, done); }).request, download.get());
  EXPECT_EQ(download->status, Status::Success) << download->errorMessage();
  EXPECT_EQ(download->pid, "42");
  EXPECT_EQ(server->RequestCount("users/getId"), 0);

  // Cleared, the memory id is asked for again; the answer then replaces memory and file.
  backend().ClearMemoryCachedPlayerId();
  const Seen again = PlayerId();
  EXPECT_EQ(again.status, Status::Success);
  const std::optional<std::string> fresh = again.pid;
  ASSERT_TRUE(fresh);
  EXPECT_NE(*fresh, "42");
  EXPECT_EQ(server->RequestCount("users/getId"), 1);
  EXPECT_EQ(backend().cachedPlayerId(), *fresh);
  EXPECT_EQ(backend().storage().lastKnownPid, fresh);
}

// Kept as the flows expect: offline, a stored id answers the failed id request as a success,
// while the nonce fails, so a request that needs both is not sent.
TEST_F(FlowTest, OfflineTheStoredIdAnswersAsASuccessButTheUpdateIsNotSent) {
  backend().SetCachedPlayerId("42");
  Restart();
  LocalSupportMenuInUse()->SetNetworkConnected(false);

  Seen got = PlayerId();
  EXPECT_EQ(got.status, Status::Success);
  EXPECT_EQ(got.pid, std::optional<std::string>("42"));
  EXPECT_EQ(got.errorMessage, Backend::ServerRequest::kNotConnectedMessage);

  auto update = Update();
  ASSERT_EQ(RunFlow([&](Backend::OnComplete done) { backend().UpdateUser(update, done); }).request, update.get());
  EXPECT_EQ(update->status, Status::NotSent);
  EXPECT_TRUE(update->hasEnded());

  // With no stored id either, the id flow fails with the offline text.
  files->files.clear();
  Restart();
  LocalSupportMenuInUse()->SetNetworkConnected(false);
  got = PlayerId();
  EXPECT_EQ(got.status, Status::Error);
  EXPECT_EQ(got.errorMessage, Backend::ServerRequest::kNotConnectedMessage);
  EXPECT_EQ(server->RequestCount("users/getId"), 0);
}

TEST_F(FlowTest, AFailedNonceLeavesTheNonceFlowsRequestNotSent) {
  server->SetFault("client/nonce", BackendStandIn::Fault{500, "down"});
  auto update = Update();
  ASSERT_EQ(RunFlow([&](Backend::OnComplete done) { backend().UpdateUser(update, done); }).request, update.get());
  EXPECT_EQ(update->status, Status::NotSent);
  EXPECT_FALSE(update->nonce);

  auto like = std::make_shared<Backend::LikeUserChallengeRequest>();
  like->challengeId = "c1";
  ASSERT_EQ(RunFlow([&](Backend::OnComplete done) { backend().ExecuteRequestWithNonce(like, done); }).request,
            like.get());
  EXPECT_EQ(like->status, Status::NotSent);
  EXPECT_EQ(server->RequestCount("(other)"), 0);
  EXPECT_EQ(server->RequestCount("client/nonce"), 2);
}

TEST_F(FlowTest, TheScoreUpdateCarriesTheIdTheNonceAndTheScore) {
  auto options = BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey);
  std::string reason;
  options.table = StandInTable::Parse(R"({"boards": [{"name": "World", "rankRanges": []}]})", &reason);
  ASSERT_TRUE(options.table) << reason;
  RestartServer(options);
  engine::LogCapture log;
  auto update = Update();
  ASSERT_EQ(RunFlow([&](Backend::OnComplete done) { backend().UpdateUser(update, done); }).request, update.get());
  ASSERT_EQ(update->status, Status::Success) << update->errorMessage();
  ASSERT_NE(update->response(), nullptr);
  EXPECT_TRUE(update->response()->success);
  // The stand-in takes a nonce once only, so a success shows a fresh one went out with the id.
  const std::string pid = backend().cachedPlayerId();
  ASSERT_FALSE(pid.empty());
  EXPECT_EQ(update->pid, pid);
  ASSERT_TRUE(update->nonce);
  EXPECT_EQ(server->openNonces(), 0);
  EXPECT_TRUE(log.Has("UpdateUser"));
  EXPECT_TRUE(log.Has("Update success Success"));

  // A second update fetches a fresh nonce and reuses the known id; the board holds both scores.
  auto second = Update();
  ASSERT_EQ(RunFlow([&](Backend::OnComplete done) { backend().UpdateUser(second, done); }).request, second.get());
  ASSERT_EQ(second->status, Status::Success) << second->errorMessage();
  EXPECT_NE(second->nonce, update->nonce);
  EXPECT_EQ(server->RequestCount("users/getId"), 1);
  EXPECT_EQ(server->RequestCount("client/nonce"), 2);
  auto board = std::make_shared<Backend::LeaderboardsRequest>(1200, "poland");
  ASSERT_EQ(RunFlow([&](Backend::OnComplete done) { backend().GetCompetitionLeaderboards(board, done); }).request,
            board.get());
  ASSERT_EQ(board->status, Status::Success) << board->errorMessage();
  ASSERT_FALSE(board->response()->leaderboards.empty());
  ASSERT_TRUE(board->response()->leaderboards[0].player);
  EXPECT_EQ(board->response()->leaderboards[0].player->playerId, pid);
  EXPECT_EQ(board->response()->leaderboards[0].player->score, "80");
}

// Kept as its callers expect: the all-interfaces flow sends its request after a failed id or
// nonce step, without the missing value; the nonce flow does not.
TEST_F(FlowTest, TheAllInterfacesFlowSendsAfterAFailedStep) {
  server->SetFault("users/getId", BackendStandIn::Fault{500, "no id"});
  server->SetFault("client/nonce", BackendStandIn::Fault{500, "no nonce"});
  StatusMessage ok;
  ok.success = true;
  server->SetFault("setlikelevel", BackendStandIn::Fault{200, standin::Encode(ok)});
  server->SetFault("createchallengereport", BackendStandIn::Fault{200, "reported", "text/plain"});

  auto like = std::make_shared<Backend::LikeUserChallengeRequest>();
  like->challengeId = "c1";
  ASSERT_EQ(
      RunFlow([&](Backend::OnComplete done) { backend().ExecuteRequestAllInterfacesRequest(like, done); }).request,
      like.get());
  EXPECT_EQ(like->status, Status::Success) << like->errorMessage();
  EXPECT_EQ(like->nonce, "");
  EXPECT_EQ(server->RequestCount("setlikelevel"), 1);
  EXPECT_EQ(server->RequestCount("users/getId"), 0);  // not a request that takes the id

  auto report = std::make_shared<Backend::ReportChallenge>();
  report->challengeId = "c1";
  report->message = "m";
  ASSERT_EQ(
      RunFlow([&](Backend::OnComplete done) { backend().ExecuteRequestAllInterfacesRequest(report, done); }).request,
      report.get());
  EXPECT_EQ(report->status, Status::Success) << report->errorMessage();
  EXPECT_EQ(server->RequestCount("users/getId"), 1);
  EXPECT_EQ(server->RequestCount("createchallengereport"), 1);
  EXPECT_EQ(report->playerId, "");

  // The same failures stop the pid flow before its request.
  auto players = std::make_shared<Backend::FacebookPlayingFriends>();
  ASSERT_EQ(RunFlow([&](Backend::OnComplete done) { backend().GetFacebookPlayers(players, done); }).request,
            players.get());
  EXPECT_EQ(players->status, Status::NotSent);
  EXPECT_EQ(server->RequestCount("facebook/getPlayingFriends"), 0);
}

TEST_F(FlowTest, TwoActiveCompetitionRequestsMakeOneTransferUntilTheCompetitionEnds) {
  // A stand-in whose competitions last a minute, and a clock the test moves.
  server->Stop();
  auto options = BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey);
  options.competitionLength = std::chrono::seconds(60);
  server = std::make_unique<BackendStandIn>(options);
  ASSERT_TRUE(server->Start());
  PointAt(server->baseUrl());
  engine::ScopedWallClock clock(engine::WallClock::UtcNowTicks());

  auto ask = [this] {
    auto request = std::make_shared<Backend::ActiveCompetitionRequest>();
    request->cache = Backend::CacheStategy::GetFromCache;
    EXPECT_EQ(RunFlow([&](Backend::OnComplete done) { backend().GetActiveCompetition(request, done); }).request,
              request.get());
    EXPECT_EQ(request->status, Status::Success) << request->errorMessage();
    return request;
  };
  const auto first = ask();
  ASSERT_NE(first->response(), nullptr);
  ASSERT_TRUE(first->endTime);
  EXPECT_EQ(first->response()->competitionIndex, 1);
  const int64_t secondsLeft =
      (*first->endTime - engine::WallClock::LocalNowTicks()) / engine::WallClock::kTicksPerSecond;
  EXPECT_GT(secondsLeft, 50);
  EXPECT_LE(secondsLeft, 60);

  engine::WallClock::Advance(30 * engine::WallClock::kTicksPerSecond);
  const auto second = ask();
  EXPECT_EQ(server->RequestCount("comp/active"), 1);
  ASSERT_NE(second->response(), nullptr);
  EXPECT_EQ(*second->response(), *first->response());
  EXPECT_EQ(second->endTime, first->endTime);

  // Past the end the next request goes to the back end and sees the next competition.
  engine::WallClock::Advance(31 * engine::WallClock::kTicksPerSecond);
  server->AdvanceClock(std::chrono::seconds(61));
  const auto third = ask();
  EXPECT_EQ(server->RequestCount("comp/active"), 2);
  ASSERT_NE(third->response(), nullptr);
  EXPECT_EQ(third->response()->competitionIndex, 2);
}

TEST_F(FlowTest, AnUndecodableCompetitionKeepsItsEndTimeAndHoldsNoAnswer) {
  server->SetFault("comp/active", BackendStandIn::Fault{200, std::string("\xFF\xFF\xFF", 3)});
  auto request = std::make_shared<Backend::ActiveCompetitionRequest>();
  request->endTime = 1234;
  ASSERT_EQ(RunFlow([&](Backend::OnComplete done) { backend().GetActiveCompetition(request, done); }).request,
            request.get());
  EXPECT_EQ(request->status, Status::Error);
  EXPECT_EQ(request->response(), nullptr);
  EXPECT_EQ(request->endTime, std::optional<int64_t>(1234));
}

// The entry points with a memory cache: a second request within the lifetime makes no transfer,
// one after it does; each writes its log text.
TEST_F(FlowTest, TheFriendsAndMessagesCachesLastThirtySecondsAndTenMinutes) {
  engine::ScopedWallClock clock(engine::WallClock::UtcNowTicks());

  struct Case {
    const char* path;
    const char* log;
    int64_t lifetimeSeconds;
    std::function<engine::RoutineHandle(Backend&, Backend::OnComplete)> send;
  };
  const std::vector<Case> cases = {
      {"facebook/getPlayingFriends", "playersRequest", 30,
       [](Backend& b, Backend::OnComplete done) {
         return b.GetFacebookPlayers(std::make_shared<Backend::FacebookPlayingFriends>(), done);
       }},
      {"facebook/getInvitableFriends", "inviteRequest", 30,
       [](Backend& b, Backend::OnComplete done) {
         return b.GetFacebookInvites(std::make_shared<Backend::FacebookInviteFriends>(), done);
       }},
      {"messages/getMessages", "messagesRequest", 600,
       [](Backend& b, Backend::OnComplete done) {
         return b.GetMessagesForPlayer(std::make_shared<Backend::ZbServerPlayerMessages>(), done);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::LogCapture log;
    auto send = [&] {
      const Seen got = RunFlow([&](Backend::OnComplete done) { c.send(backend(), done); });
      EXPECT_EQ(got.status, Status::Success) << got.errorMessage;
      EXPECT_EQ(got.cache, Backend::CacheStategy::GetFromCache);
    };
    send();
    EXPECT_TRUE(log.Has(c.log));
    engine::WallClock::Advance((c.lifetimeSeconds - 1) * engine::WallClock::kTicksPerSecond);
    send();
    EXPECT_EQ(server->RequestCount(c.path), 1);
    engine::WallClock::Advance(2 * engine::WallClock::kTicksPerSecond);
    send();
    EXPECT_EQ(server->RequestCount(c.path), 2);
  }
  EXPECT_EQ(server->RequestCount("users/getId"), 1);
}

TEST_F(FlowTest, TheEntryPointsWithoutCacheSendEveryTimeWithTheirLogText) {
  struct Case {
    const char* path;
    const char* log;
    std::function<void(Backend&, Backend::OnComplete)> send;
  };
  const std::vector<Case> cases = {
      {"comp/lead", "GetLeaderboards",
       [](Backend& b, Backend::OnComplete done) {
         b.GetCompetitionLeaderboards(std::make_shared<Backend::LeaderboardsRequest>(1200, "pl"), done);
       }},
      {"comp/getPrizes", "GetPrizes",
       [](Backend& b, Backend::OnComplete done) {
         b.GetPrizes(std::make_shared<Backend::GetPrizesRequest>(1200, "pl"), done);
       }},
      {"comp/ackPrizes", "AckPrizes",
       [](Backend& b, Backend::OnComplete done) { b.AckPrizes(std::make_shared<Backend::AckPrizesRequest>(), done); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::LogCapture log;
    for (int i = 0; i < 2; ++i) {
      const Seen got = RunFlow([&](Backend::OnComplete done) { c.send(backend(), done); });
      EXPECT_EQ(got.status, Status::Success) << got.errorMessage;
    }
    EXPECT_TRUE(log.Has(c.log));
    EXPECT_EQ(server->RequestCount(c.path), 2);
  }
  EXPECT_EQ(server->RequestCount("users/getId"), 1);
}

TEST_F(FlowTest, TheSocialLoginSetsBothIdsAndKeepsItsTokenOutOfLogsAndCache) {
  auto options = BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey);
  options.testAccessToken = "secret-token-1";
  RestartServer(options);
  auto config = std::make_shared<ConfigBase>();
  config->canUseFacebook = true;
  config->facebookTestAccessToken = "secret-token-2";
  ConfigBase::SetInstance(config);
  backend().SetCachedPlayerId("42");

  // A refused login leaves both ids as they were.
  engine::LogCapture log;
  Seen got = Login();
  EXPECT_EQ(got.status, Status::Error);
  EXPECT_TRUE(log.Has("GetFacebookLogin"));
  EXPECT_TRUE(log.Has("ERROR the social network does not know this token"));
  EXPECT_EQ(backend().cachedPlayerId(), "42");
  EXPECT_EQ(backend().storage().lastKnownPid, std::optional<std::string>("42"));

  // The token the stand-in knows: both ids become the social player's, the same on a second login.
  config->facebookTestAccessToken = "secret-token-1";
  got = Login();
  EXPECT_EQ(got.status, Status::Success) << got.errorMessage;
  EXPECT_EQ(got.cache, Backend::CacheStategy::DontCache);
  EXPECT_TRUE(log.Has("Caching player id"));
  const std::string socialPid = backend().cachedPlayerId();
  EXPECT_NE(socialPid, "42");
  EXPECT_FALSE(socialPid.empty());
  EXPECT_EQ(backend().storage().lastKnownPid, std::optional<std::string>(socialPid));
  EXPECT_EQ(Login().status, Status::Success);
  EXPECT_EQ(backend().cachedPlayerId(), socialPid);
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
  EXPECT_EQ(serverLog().find("secret-token"), std::string::npos) << serverLog();
  EXPECT_NE(serverLog().find("GET /login/fb 200"), std::string::npos) << serverLog();
  EXPECT_EQ(Backend::ServerRequest::CacheKeyOf(Backend::FacebookLoginRequest().GetUrl()).find("secret-token"),
            std::string::npos);
  for (const auto& [name, bytes] : files->files) {
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("secret-token"), std::string::npos) << name;
  }

  // Without the social network no token goes out, and the stand-in refuses the empty one.
  config->canUseFacebook = false;
  EXPECT_EQ(Login().status, Status::Error);
  EXPECT_EQ(backend().cachedPlayerId(), socialPid);
  const std::string lines = serverLog();
  int refused = 0;
  for (size_t at = lines.find("GET /login/fb 401"); at != std::string::npos;
       at = lines.find("GET /login/fb 401", at + 1)) {
    ++refused;
  }
  EXPECT_EQ(refused, 2);
}

TEST_F(FlowTest, CallWhenRequestCompleteActsOnceTheRequestHasFinished) {
  int calls = 0;
  Backend::ServerRequest* seen = nullptr;
  auto count = [&](Backend::ServerRequest* request) {
    ++calls;
    seen = request;
  };
  backend().CallWhenRequestComplete(nullptr, count);
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, nullptr);

  // A request under way: the action waits for its end.
  server->HoldAnswers(true);
  auto id = std::make_shared<Backend::IdRequest>();
  backend().ExecuteRequest(id, nullptr);
  backend().CallWhenRequestComplete(id, count);
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(calls, 1);
  server->HoldAnswers(false);
  ASSERT_TRUE(StepUntil([&] { return calls == 2; }));
  EXPECT_EQ(seen, id.get());
  EXPECT_EQ(id->status, Status::Success);

  // A request a flow completed without sending also counts as finished.
  server->SetFault("client/nonce", BackendStandIn::Fault{500, "down"});
  auto update = Update();
  backend().UpdateUser(update, nullptr);
  backend().CallWhenRequestComplete(update, count);
  ASSERT_TRUE(StepUntil([&] { return calls == 3; }));
  EXPECT_EQ(update->status, Status::NotSent);
  for (int i = 0; i < 3; ++i) engine::Runtime::Step(0.016f);
  EXPECT_EQ(calls, 3);
}

// The component's object destroyed mid-flow (a quit) stops its routines outer first: the flow's
// own id request is freed before the request's routine goes, which must not touch it.
TEST_F(FlowTest, AFlowCutOffByItsObjectsEndLeavesNothingBehind) {
  server->HoldAnswers(true);
  int calls = 0;
  backend().UpdateUser(Update(), [&calls](Backend::ServerRequest&) { ++calls; });
  for (int i = 0; i < 5; ++i) engine::Runtime::Step(0.016f);
  Restart();
  server->HoldAnswers(false);
  engine::Runtime::Step(0.016f);
  EXPECT_EQ(calls, 0);
}

TEST_F(FlowTest, TheCompetitionEndIsNowPlusTheSecondsAndSaturates) {
  engine::ScopedWallClock clock(700'000'000'000'000'000, 2 * 3600 * engine::WallClock::kTicksPerSecond);
  const int64_t now = engine::WallClock::LocalNowTicks();
  EXPECT_EQ(Backend::GetDateTimeCompEnd(0), now);
  EXPECT_EQ(Backend::GetDateTimeCompEnd(3600), now + 3600 * engine::WallClock::kTicksPerSecond);
  EXPECT_EQ(Backend::GetDateTimeCompEnd(-60), now - 60 * engine::WallClock::kTicksPerSecond);
  EXPECT_GT(Backend::GetDateTimeCompEnd(INT64_MAX), Backend::GetDateTimeCompEnd(3600));
  EXPECT_LT(Backend::GetDateTimeCompEnd(INT64_MIN), now);
}

TEST_F(FlowTest, AReplayIsFetchedFromTheConfiguredStoreOrItsOwnAddress) {
  ZbServerConstants::instance()->replayStoreUrl = "http://store.example/";
  using Replay = Backend::LeaderboardDataRequest<CloudSyncData>;
  EXPECT_EQ(Replay("7", "r 1").url, "http://store.example/event_replays/tt+test/event_id_7/r 1");
  EXPECT_EQ(Replay("7", "http://other/a b").url, "http://other/a+b");
}

}  // namespace
