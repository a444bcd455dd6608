#include "services/backend/testing/StandInFixture.h"

#include <thread>

#include "engine/Runtime.h"
#include "engine/Services.h"
#include "platform/local/LocalSupportMenu.h"
#include "services/backend/ZbServerConstants.h"
#include "services/backend/ZbServerRequestsBackend.h"

namespace services::testing {

void StandInTest::SetUp() {
  EngineTest::SetUp();
  server = std::make_unique<BackendStandIn>(BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey));
  std::string reason;
  ASSERT_TRUE(server->Start(&reason)) << reason;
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
  ASSERT_NE(LocalSupportMenu::Current(), nullptr);
  LocalSupportMenu::Current()->SetNetworkConnected(true);
}

void StandInTest::Restart() {
  engine::Runtime::Reset();
  UseClientSettings();
}

void StandInTest::TearDown() {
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
    const auto after = Clock::now();
    const float dt = std::chrono::duration<float>(after - last).count();
    last = after;
    engine::Runtime::Step(dt);
  }
  return true;
}

bool StandInTest::Run(const std::shared_ptr<ZbServerRequestsBackend::ServerRequest>& request, double limitSeconds) {
  bool ended = false;
  ZbServerRequestsBackend::instance()->ExecuteRequest(request, [&ended](auto&) { ended = true; });
  return StepUntil([&] { return ended; }, limitSeconds);
}

}  // namespace services::testing
