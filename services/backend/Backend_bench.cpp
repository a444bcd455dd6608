// Signed record requests against the back-end stand-in on loopback.
#include <curl/curl.h>

#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/local/LocalSupportMenu.h"
#include "platform/testing/LocalBackends.h"
#include "services/backend-standin/BackendStandIn.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/ZbRequestLimitter.h"
#include "services/backend/ZbServerConstants.h"

namespace {

using Backend = ZbServerRequestsBackend;
using Clock = std::chrono::steady_clock;

// The engine, a stand-in and the client pointed at it.
struct Setup {
  Setup() : server(BackendStandIn::Options::WithKeys("bench-private", "bench-public")) {
    engine::Runtime::Reset();
    server.Start();
    auto constants = std::make_shared<ZbServerConstants>();
    constants->publicKey = "bench-public";
    constants->privateKey = "bench-private";
    constants->appName = "bench";
    constants->urlBase = server.baseUrl();
    ZbServerConstants::SetInstance(constants);
    LocalSupportMenuInUse()->SetNetworkConnected(true);
  }
  ~Setup() {
    server.Stop();
    engine::Runtime::Reset();
  }
  BackendStandIn server;
};

// Four signed id requests at once through the limiter, frames stepped back to back until all four
// have completed. Counters: requests per second, and the frame thread's time per request inside
// the frame step (it never waits on a socket: the transfers move on only in non-blocking pumps).
void BM_SignedRecordRequestFourAtOnce(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  Setup setup;
  engine::Ref<ZbRequestLimitter> limiter = ZbRequestLimitter::instance();
  // What a frame costs with no request in flight, to take out of the frames' time below.
  engine::Runtime::Step();
  const auto idleStart = Clock::now();
  constexpr int kIdleFrames = 2000;
  for (int i = 0; i < kIdleFrames; ++i) engine::Runtime::Step();
  const double idleFrameSeconds = std::chrono::duration<double>(Clock::now() - idleStart).count() / kIdleFrames;
  int64_t requests = 0;
  int64_t frames = 0;
  double stepSeconds = 0.0;
  int failures = 0;
  for (auto _ : state) {
    int done = 0;
    for (int i = 0; i < 4; ++i) {
      auto request = std::make_shared<Backend::IdRequest>();
      request->onComplete = [&](Backend::ServerRequest& r) {
        ++done;
        if (r.status != Backend::ServerRequest::RequestStatus::Success) ++failures;
      };
      limiter->Add(request);
    }
    auto last = Clock::now();
    while (done < 4) {
      const auto before = Clock::now();
      engine::Runtime::Step(std::chrono::duration<float>(before - last).count());
      last = Clock::now();
      stepSeconds += std::chrono::duration<double>(last - before).count();
      ++frames;
    }
    requests += 4;
  }
  state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
  state.counters["frame_us_per_request"] = 1e6 * stepSeconds / static_cast<double>(requests);
  // The frames' time beyond idle frames: the client's own work per request on the frame thread.
  state.counters["client_us_per_request"] =
      1e6 * (stepSeconds - idleFrameSeconds * static_cast<double>(frames)) / static_cast<double>(requests);
  state.counters["idle_frame_us"] = 1e6 * idleFrameSeconds;
  // One frame's time with four requests in flight, against the 16.7 ms frame budget.
  state.counters["frame_us_in_flight"] = 1e6 * stepSeconds / static_cast<double>(frames);
  state.counters["frames_per_request"] = static_cast<double>(frames) / static_cast<double>(requests);
  state.counters["failures"] = failures;
}
BENCHMARK(BM_SignedRecordRequestFourAtOnce)->UseRealTime()->MinTime(2.0);

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// Reference: the same signed request as a plain blocking libcurl transfer, one after the other.
void BM_ReferenceBlockingCurl(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  Setup setup;
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1");
  int64_t requests = 0;
  for (auto _ : state) {
    Backend::IdRequest request;
    const std::string url = request.GetUrl();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_perform(easy);
    ++requests;
  }
  curl_easy_cleanup(easy);
  state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReferenceBlockingCurl)->UseRealTime()->MinTime(2.0);

}  // namespace
