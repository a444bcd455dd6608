// Feeds arbitrary requests to the back-end stand-in's request handling (no socket): the first line
// is the method, the second the path, then one "key=value" pair a line up to an empty line, then
// the body. A path starting with "!" goes out unsigned as it stands; otherwise the pairs are
// signed as the game signs them, and a pair "nonce=@" carries a fresh nonce, so that inputs reach
// the handlers behind the signature. Every input gets an answer, never a crash, and the boards
// keep their ranks whole.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "services/backend-standin/BackendStandIn.h"
#include "services/backend/UrlBuilder.h"

namespace {

constexpr const char* kPrivateKey = "fuzz-private-key";
constexpr const char* kPublicKey = "fuzz-public-key";
constexpr const char* kBase = "http://127.0.0.1:1/";

BackendStandIn& Server() {
  static BackendStandIn* server = [] {
    auto options = BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey);
    std::string reason;
    options.table = StandInTable::Parse(R"({"boards": [
        {"name": "World", "rankRanges": [{"name": "Top", "minRank": 1, "maxRank": 3, "coins": 10}]},
        {"name": "Country", "perCountry": true, "rankRanges": []}],
        "exchangeRates": {"EUR": 1.1}})",
                                        &reason);
    options.testAccessToken = "fuzz-token";
    options.storeReceiptKey = "fuzz-store-key";
    options.workers = 1;
    auto* own = new BackendStandIn(options);
    if (!own->Start(&reason)) __builtin_trap();
    std::vector<BackendStandIn::Entry> seeded;
    for (int i = 1; i <= 20; ++i) seeded.push_back({std::to_string(i), "P" + std::to_string(i), "fr", i % 7});
    own->SeedBoard("app", seeded);
    own->AddChallenge(1);
    OnlineEvent event;
    event.eventId = "e1";
    event.endTimeTimestamp = 4'102'444'800;  // 2100
    own->PutOnlineEvent("app", event);
    return own;
  }();
  return *server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);
  BackendStandIn& server = Server();
  std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
  std::string method, path, line;
  std::getline(input, method);
  std::getline(input, path);
  std::string target;
  if (!path.empty() && path[0] == '!') {
    target = "/" + path.substr(1);
  } else {
    ZbServerRequestsBackend::UrlBuilder builder(kBase);
    builder.addPath(path);
    while (std::getline(input, line) && !line.empty()) {
      const size_t equals = line.find('=');
      const std::string key = line.substr(0, equals);
      std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
      if (key == "nonce" && value == "@") value = server.Serve("GET", "/client/nonce").body;
      builder.addParams(key, value);
    }
    std::string body((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (!body.empty()) builder.addData(body);
    target = "/" + builder.SignAndToString(kPublicKey, kPrivateKey).substr(std::string(kBase).size());
    const auto served = server.Serve(method, target, body);
    if (served.status < 200 || served.status > 599) __builtin_trap();
    if (!server.BoardsConsistent()) __builtin_trap();
    return 0;
  }
  std::string body((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
  const auto served = server.Serve(method, target, body);
  if (served.status < 200 || served.status > 599) __builtin_trap();
  if (!server.BoardsConsistent()) __builtin_trap();
  return 0;
}
