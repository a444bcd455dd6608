#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "save/testing/MemoryFileStore.h"
#include "services/backend-standin/BackendStandIn.h"
#include "services/backend/ServerRequest.h"

namespace services::testing {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// The target ("/path?...&sig=...") of the path with the pairs, signed as the client signs it (the
// body included when not empty).
std::string SignedTarget(const BackendStandIn& at, const std::string& path, const QueryPairs& pairs,
                         const std::string& body = "");
struct Reply {
  // 0 when no answer came.
  int status = 0;
  std::string body;
};
// Sends the request to the stand-in and waits for its answer.
Reply Fetch(const BackendStandIn& at, const std::string& method, const std::string& target,
            const std::string& body = "");
// A nonce the stand-in has issued.
std::string FreshNonce(const BackendStandIn& at);

// A fresh engine on files in memory, a stand-in on an ephemeral port of 127.0.0.1, the client's constants pointed at
// it and the network switched on.
class StandInTest : public engine::testing::EngineTest {
 public:
  static constexpr const char* kPrivateKey = "test-private-key";
  static constexpr const char* kPublicKey = "test-public-key";
  static constexpr const char* kAppName = "tt test";

 protected:
  void SetUp() override;
  void TearDown() override;

  // Steps frames, each as long as the real time since the last, until done() or the wall-clock
  // limit; true when done() came.
  static bool StepUntil(const std::function<bool()>& done, double limitSeconds = 20.0);
  // Runs the request on the back-end component and waits for its end; true when it ended.
  static bool Run(const std::shared_ptr<ZbServerRequestsBackend::ServerRequest>& request, double limitSeconds = 20.0);
  // A new process on the same files: the engine starts afresh, the files and the server stay.
  void Restart();
  // Points the client at another base address.
  static void PointAt(const std::string& base);

  std::unique_ptr<BackendStandIn> server;
  // The game's files, in memory.
  std::shared_ptr<MemoryFileStore> files = std::make_shared<MemoryFileStore>();

 private:
  void UseClientSettings();
};

}  // namespace services::testing
