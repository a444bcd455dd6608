#include "services/backend/ServerRequest.h"

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "core/config/ConfigBase.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/UrlBuilder.h"
#include "services/backend/ZbRequestFileCache.h"
#include "services/backend/ZbServerConstants.h"
#include "services/backend/ZbServerRequestsBackend.h"
#include "services/backend/testing/StandInFixture.h"

namespace {

using Backend = ZbServerRequestsBackend;
using Status = Backend::ServerRequest::RequestStatus;
using services::testing::StandInTest;

// The id request with its address changed after signing.
class TamperedIdRequest : public Backend::IdRequest {
 public:
  std::string GetUrl() override {
    std::string url = IdRequest::GetUrl();
    const size_t at = url.find("installId=");
    url.replace(at, 10, "installId=x");
    return url;
  }
};

// A cloud-save download with a nonce of its own.
std::shared_ptr<Backend::GetCloudSyncDataRequest> Download(const std::string& pid, const std::string& nonce) {
  auto request = std::make_shared<Backend::GetCloudSyncDataRequest>();
  request->SetPid(pid);
  request->nonce = nonce;
  return request;
}

using ServerRequestTest = StandInTest;

TEST_F(ServerRequestTest, SignedRequestsAreAcceptedAndATamperedOneRefused) {
  auto id = std::make_shared<Backend::IdRequest>();
  ASSERT_TRUE(Run(id));
  ASSERT_EQ(id->status, Status::Success) << id->errorMessage();
  EXPECT_EQ(id->GetPid(), std::optional<std::string>("100001"));
  EXPECT_EQ(server->refusals(), 0);

  auto tampered = std::make_shared<TamperedIdRequest>();
  ASSERT_TRUE(Run(tampered));
  EXPECT_EQ(tampered->status, Status::Error);
  EXPECT_EQ(tampered->errorMessage(), "bad signature");
  EXPECT_EQ(tampered->response(), nullptr);

  // Another private key signs differently.
  ZbServerConstants::instance()->privateKey = "guess";
  auto guessed = std::make_shared<Backend::IdRequest>();
  ASSERT_TRUE(Run(guessed));
  EXPECT_EQ(guessed->status, Status::Error);
  EXPECT_EQ(server->refusals(), 2);
}

TEST_F(ServerRequestTest, ANonceServesOneRequestOnly) {
  auto nonce = std::make_shared<Backend::NonceRequest>();
  ASSERT_TRUE(Run(nonce));
  ASSERT_EQ(nonce->status, Status::Success);
  ASSERT_FALSE(nonce->nonce().empty());

  auto first = Download("100001", nonce->nonce());
  ASSERT_TRUE(Run(first));
  EXPECT_EQ(first->status, Status::Success) << first->errorMessage();
  ASSERT_NE(first->response(), nullptr);  // nothing stored yet: an empty save
  EXPECT_TRUE(first->response()->files.empty());

  auto again = Download("100001", nonce->nonce());
  ASSERT_TRUE(Run(again));
  EXPECT_EQ(again->status, Status::Error);
  EXPECT_EQ(again->errorMessage(), "unknown or used nonce");

  auto invented = Download("100001", "00112233");
  ASSERT_TRUE(Run(invented));
  EXPECT_EQ(invented->status, Status::Error);
}

TEST_F(ServerRequestTest, AHeldAnswerTimesOutAndTheFileCacheCanStandIn) {
  // A reply cached on file first.
  auto cached = std::make_shared<Backend::IdRequest>();
  cached->cache = Backend::CacheStategy::CacheToFile;
  ASSERT_TRUE(Run(cached));
  ASSERT_EQ(cached->status, Status::Success);

  server->HoldAnswers(true);
  auto held = std::make_shared<Backend::NonceRequest>();
  held->timeoutSec = 0.3f;
  ASSERT_TRUE(Run(held, 10.0));
  EXPECT_EQ(held->status, Status::Error);
  EXPECT_EQ(held->errorMessage(), "The request timed out after 0.3 s");
  EXPECT_EQ(held->GetResponse<std::string>(), nullptr);

  auto fallback = std::make_shared<Backend::IdRequest>();
  fallback->timeoutSec = 0.3f;
  fallback->cache = Backend::CacheStategy::CacheToFile;
  fallback->cacheGetStrategy = Backend::CacheGetStrategy::GetFromCacheOnlyIfRequestFails;
  ASSERT_TRUE(Run(fallback, 10.0));
  EXPECT_EQ(fallback->status, Status::Success);
  EXPECT_TRUE(fallback->errorMessage().empty());
  EXPECT_EQ(fallback->GetPid(), cached->GetPid());
  server->HoldAnswers(false);
}

// A headless run steps frames as fast as it can: a server that never answers still gets the
// request's seconds of real time, whatever the frames' steps add up to.
TEST_F(ServerRequestTest, ATimeOutCountsRealTimeNotFrameTime) {
  server->HoldAnswers(true);
  engine::LogCapture log;
  auto held = std::make_shared<Backend::NonceRequest>();
  held->timeoutSec = 0.5f;
  bool ended = false;
  const auto start = std::chrono::steady_clock::now();
  Backend::instance()->ExecuteRequest(held, [&ended](auto&) { ended = true; });
  int frames = 0;
  while (!ended && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    engine::Runtime::Step(1.0f);  // a second of frame time per step
    ++frames;
  }
  const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(ended);
  EXPECT_GE(waited.count(), 0.5);
  EXPECT_GT(frames, 2) << "not ended by the frames' own clock";
  EXPECT_EQ(held->status, Status::Error);
  EXPECT_EQ(held->errorMessage(), "The request timed out after 0.5 s");
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning,
                      "Request to " + server->baseUrl() + "client/nonce failed: The request timed out after 0.5 s"));
  server->HoldAnswers(false);
}

// Every failed exchange says so as a warning, with the answer's status; the logged address keeps
// no query (no signature, no ids).
TEST_F(ServerRequestTest, FailedExchangesAreWarningsWithTheirStatus) {
  struct Case {
    const char* label;
    std::function<void()> arrange;
    std::string line;
  };
  const Case cases[] = {
      {"refused signature", [] { ZbServerConstants::instance()->privateKey = "guess"; },
       "users/getId failed with status 403: bad signature"},
      {"no key", [] { ZbServerConstants::instance()->privateKey.clear(); },
       "users/getId failed with status 403: bad signature"},
      {"server down", [this] { server->Stop(); }, "users/getId failed: "},
      {"no network", [] { LocalSupportMenuInUse()->SetNetworkConnected(false); },
       std::string("users/getId not sent: ") + Backend::ServerRequest::kNotConnectedMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.arrange();
    engine::LogCapture log;
    auto id = std::make_shared<Backend::IdRequest>();
    ASSERT_TRUE(Run(id));
    EXPECT_EQ(id->status, Status::Error);
    EXPECT_TRUE(log.Contains(c.line));
    bool warned = false;
    for (const auto& line : log.lines()) {
      if (line.level == engine::LogLevel::Warning && line.text.find(c.line) != std::string::npos) warned = true;
      EXPECT_EQ(line.text.find("sig="), std::string::npos) << line.text;
    }
    EXPECT_TRUE(warned);
  }
}

TEST_F(ServerRequestTest, TheMemoryCacheAnswersWithinTheLifetimeOnly) {
  engine::ScopedWallClock clock(engine::WallClock::UtcNowTicks());
  auto make = [] {
    auto request = std::make_shared<Backend::IdRequest>();
    request->cache = Backend::CacheStategy::GetFromCache;
    request->cacheTimeToLive = std::chrono::seconds(30);
    return request;
  };
  auto plain = std::make_shared<Backend::IdRequest>();  // default settings never cache
  ASSERT_TRUE(Run(plain));
  ASSERT_TRUE(Run(make()));
  EXPECT_EQ(server->RequestCount("users/getId"), 2);
  auto second = make();
  ASSERT_TRUE(Run(second));
  EXPECT_EQ(second->status, Status::Success);
  EXPECT_EQ(server->RequestCount("users/getId"), 2);  // no transfer
  engine::WallClock::Advance(30 * engine::WallClock::kTicksPerSecond);
  ASSERT_TRUE(Run(make()));  // the expiry itself is still valid
  EXPECT_EQ(server->RequestCount("users/getId"), 2);
  engine::WallClock::Advance(1);
  ASSERT_TRUE(Run(make()));
  EXPECT_EQ(server->RequestCount("users/getId"), 3);

  // Offline: the memory cache still answers; without a cache the request fails at once.
  LocalSupportMenuInUse()->SetNetworkConnected(false);
  auto offline = make();
  ASSERT_TRUE(Run(offline));
  EXPECT_EQ(offline->status, Status::Success);
  auto uncached = std::make_shared<Backend::IdRequest>();
  ASSERT_TRUE(Run(uncached));
  EXPECT_EQ(uncached->status, Status::Error);
  EXPECT_EQ(uncached->errorMessage(), Backend::ServerRequest::kNotConnectedMessage);
  EXPECT_EQ(server->RequestCount("users/getId"), 3);
}

TEST_F(ServerRequestTest, TheFileCacheAnswersAfterARestart) {
  auto stored = std::make_shared<Backend::IdRequest>();
  stored->cache = Backend::CacheStategy::CacheToFile;
  ASSERT_TRUE(Run(stored));
  ASSERT_EQ(stored->status, Status::Success);
  EXPECT_EQ(ZbRequestFileCache::Instance().Count(), 1u);
  const auto& entry = ZbRequestFileCache::Instance().cache.requests.front();
  // The key keeps no stamp or signature value.
  EXPECT_EQ(entry.key->find("sig="), std::string::npos);
  EXPECT_NE(entry.key->find("timestamp&"), std::string::npos);

  // A new process: the engine (and with it every cache in memory) starts afresh; the file stays.
  Restart();

  auto again = std::make_shared<Backend::IdRequest>();
  again->cache = Backend::CacheStategy::CacheToFile;
  ASSERT_TRUE(Run(again));
  EXPECT_EQ(again->status, Status::Success);
  EXPECT_EQ(again->GetPid(), stored->GetPid());
  EXPECT_EQ(server->RequestCount("users/getId"), 1);
}

TEST_F(ServerRequestTest, BadAnswersFailWithAMessageAndChangeNothingSaved) {
  const RequestCache fileBefore = ZbRequestFileCache::Instance().cache;
  const RequestsBackendStorage storageBefore = ZbServerRequestsBackend::instance()->storage();

  const struct {
    const char* name;
    int status;
    std::string body;
    const char* message;
  } cases[] = {
      {"403", 403, "forbidden here", "forbidden here"},
      {"409 without text", 409, "", "HTTP 409"},
      {"empty body", 200, "", "The answer holds no player id"},
      {"undecodable body", 200, "\xff\xff\xff", "The answer could not be read"},
      {"far too large", 200, std::string(WebRequest::kMaxBodyBytes + 1, 'x'),
       "The answer is larger than 8388608 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server->SetFault("users/getId", BackendStandIn::Fault{c.status, c.body});
    auto request = std::make_shared<Backend::IdRequest>();
    request->cache = Backend::CacheStategy::CacheToFile;
    request->cacheGetStrategy = Backend::CacheGetStrategy::GetFromCacheOnlyIfRequestFails;
    ASSERT_TRUE(Run(request));
    EXPECT_EQ(request->status, Status::Error);
    EXPECT_EQ(request->errorMessage(), c.message);
    EXPECT_EQ(request->response(), nullptr);
  }
  server->SetFault("users/getId", std::nullopt);

  // A refused connection: a server that is gone.
  BackendStandIn gone(BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey));
  ASSERT_TRUE(gone.Start());
  const std::string goneUrl = gone.baseUrl();
  gone.Stop();
  PointAt(goneUrl);
  auto refused = std::make_shared<Backend::NonceRequest>();
  ASSERT_TRUE(Run(refused));
  EXPECT_EQ(refused->status, Status::Error);
  EXPECT_FALSE(refused->errorMessage().empty());

  // No bad answer was cached.
  EXPECT_EQ(ZbRequestFileCache::Instance().cache, fileBefore);
  EXPECT_EQ(ZbServerRequestsBackend::instance()->storage(), storageBefore);
}

TEST_F(ServerRequestTest, ServerTimeIsReadAsMillisecondsSince1970) {
  auto time = std::make_shared<Backend::ServerTimeRequest>();
  ASSERT_TRUE(Run(time));
  ASSERT_EQ(time->status, Status::Success);
  EXPECT_TRUE(time->isTimeValid);
  EXPECT_NEAR(static_cast<double>(time->currentTime - engine::WallClock::UtcNowTicks()), 0.0,
              60.0 * engine::WallClock::kTicksPerSecond);

  server->SetFault("client/time", BackendStandIn::Fault{200, "0"});
  auto epoch = std::make_shared<Backend::ServerTimeRequest>();
  ASSERT_TRUE(Run(epoch));
  EXPECT_EQ(epoch->currentTime, engine::WallClock::kUnixEpochTicks);
  server->SetFault("client/time", BackendStandIn::Fault{200, "soon"});
  auto words = std::make_shared<Backend::ServerTimeRequest>();
  ASSERT_TRUE(Run(words));
  EXPECT_FALSE(words->isTimeValid);
}

}  // namespace
