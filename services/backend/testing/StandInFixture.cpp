#include "services/backend/testing/StandInFixture.h"

#include <httplib.h>

#include <thread>

#include "engine/Runtime.h"
#include "engine/Services.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "services/backend/UrlBuilder.h"
#include "services/backend/ZbServerConstants.h"
#include "services/backend/ZbServerRequestsBackend.h"

namespace services::testing {

std::string SignedTarget(const BackendStandIn& at, const std::string& path, const QueryPairs& pairs,
                         const std::string& body) {
  ZbServerRequestsBackend::UrlBuilder builder(at.baseUrl());
  builder.addPath(path);
  for (const auto& [key, value] : pairs) builder.addParams(key, value);
  if (!body.empty()) builder.addData(body);
  // The builder signs the full URL, but httplib wants only the target, so the base is cut off and
  // the leading slash put back.
  return "/" + builder.SignAndToString(StandInTest::kPublicKey, StandInTest::kPrivateKey).substr(at.baseUrl().size());
}

Reply Fetch(const BackendStandIn& at, const std::string& method, const std::string& target, const std::string& body) {
  httplib::Client client("127.0.0.1", at.port());
  client.set_read_timeout(10, 0);
  httplib::Result answer =
      method == "POST" ? client.Post(target.c_str(), body, "text/plain") : client.Get(target.c_str());
  // The result is false only when the transfer itself failed. An HTTP error such as 500 is still
  // an answer and keeps its status and body.
  return answer ? Reply{answer->status, answer->body} : Reply{};
}

std::string FreshNonce(const BackendStandIn& at) {
  const Reply reply = Fetch(at, "GET", "/client/nonce");
  return reply.status == 200 ? reply.body : std::string();
}

void StandInTest::SetUp() {
  EngineTest::SetUp();
  server = std::make_unique<BackendStandIn>(BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey));
  std::string reason;
  ASSERT_TRUE(server->Start(&reason)) << reason;
  // Comes after Start because the port in the base URL is chosen there.
  UseClientSettings();
}

void StandInTest::UseClientSettings() {
  engine::Services::Put<ZbFileIO>(files);
  auto constants = std::make_shared<ZbServerConstants>();
  constants->publicKey = kPublicKey;
  constants->privateKey = kPrivateKey;
  constants->appName = kAppName;
  constants->urlBase = server->baseUrl();
  ZbServerConstants::SetInstance(constants);
  ASSERT_NE(LocalSupportMenuInUse(), nullptr);
  LocalSupportMenuInUse()->SetNetworkConnected(true);
}

void StandInTest::Restart() {
  engine::Runtime::Reset();
  UseClientSettings();
}

void StandInTest::TearDown() {
  // Null when SetUp ended before the server was created.
  if (server) {
    server->HoldAnswers(false);
    server->Stop();
  }
  EngineTest::TearDown();
}

void StandInTest::PointAt(const std::string& base) { ZbServerConstants::instance()->urlBase = base; }

bool StandInTest::StepUntil(const std::function<bool()>& done, double limitSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto last = start;
  while (!done()) {
    const auto now = Clock::now();
    if (std::chrono::duration<double>(now - start).count() > limitSeconds) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Taken after the sleep, and last is set before Step, so the time a frame takes counts towards
    // the next one: a 4 ms step and a 1 ms sleep give a dt of about 0.005.
    const auto after = Clock::now();
    const float dt = std::chrono::duration<float>(after - last).count();
    last = after;
    engine::Runtime::Step(dt);
  }
  return true;
}

// True also for a request that ended in failure; the caller reads its status for the outcome.
bool StandInTest::Run(const std::shared_ptr<ZbServerRequestsBackend::ServerRequest>& request, double limitSeconds) {
  bool ended = false;
  ZbServerRequestsBackend::instance()->ExecuteRequest(request, [&ended](auto&) { ended = true; });
  return StepUntil([&] { return ended; }, limitSeconds);
}

}  // namespace services::testing
