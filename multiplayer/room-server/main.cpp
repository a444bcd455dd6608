// The room server program: room-server --port=N [--host=127.0.0.1] [--redis=HOST:PORT |
// --redis-cluster=HOST:PORT,HOST:PORT,...] [--server-id=NAME] [--presence-ttl-ms=N] and the test switches
// --latency-ms=N,
// --latency-jitter-ms=N, --drop-every-nth-unreliable=N, --reorder-unreliable, --max-users=N.
// Runs until stopped.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "multiplayer/room-server/RedisCluster.h"
#include "multiplayer/room-server/RoomServer.h"

namespace {

// Written by the signal handlers and read by main's wait loop; volatile sig_atomic_t is the type a
// handler may portably write.
volatile std::sig_atomic_t stop = 0;

// Accepts plain digits only, so a sign, a space or an empty text fails. Nine digits at most keep v
// within 999999999, which fits an int without overflow. On failure out keeps its former value.
bool Number(std::string_view text, int& out) {
  if (text.empty() || text.size() > 9) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  RoomServerOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const size_t eq = arg.find('=');
    // Without an '=' eq is npos, so substr takes the whole argument as the key and the value stays
    // empty.
    const std::string_view key = arg.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view() : arg.substr(eq + 1);
    int n = 0;
    bool ok = true;
    if (key == "--port") {
      ok = Number(value, n) && n <= 65535;
      // Runs even when the check failed: 70000 would be cut to 4464 here, but ok is then false and
      // main returns before the port is used.
      options.port = static_cast<uint16_t>(n);
    } else if (key == "--host") {
      options.host = std::string(value);
    } else if (key == "--redis") {
      // Splitting at the last colon leaves any earlier colons in the host.
      const size_t colon = value.rfind(':');
      ok = colon != std::string_view::npos && Number(value.substr(colon + 1), options.redisPort);
      if (ok) options.redisHost = std::string(value.substr(0, colon));
    } else if (key == "--redis-cluster") {
      // Parsed here only to refuse a bad list at once; the options carry the text itself.
      ok = ParseRedisAddresses(value).has_value();
      options.redisClusterNodes = std::string(value);
    } else if (key == "--server-id") {
      options.serverId = std::string(value);
    } else if (key == "--presence-ttl-ms") {
      ok = Number(value, options.presenceTtlMs) && options.presenceTtlMs > 0;
    } else if (key == "--latency-ms") {
      ok = Number(value, options.addedLatencyMs);
    } else if (key == "--latency-jitter-ms") {
      ok = Number(value, options.latencyJitterMs);
    } else if (key == "--drop-every-nth-unreliable") {
      // A switch without a value: "--reorder-unreliable=1" falls through to the refusal below.
      ok = Number(value, options.dropEveryNthUnreliable);
    } else if (key == "--reorder-unreliable" && value.empty()) {
      options.reorderUnreliable = true;
    } else if (key == "--max-users") {
      ok = Number(value, options.maxUsers);
    } else {
      ok = false;
    }
    if (!ok) {
      std::cerr << "Unknown or bad option: " << arg << "\n";
      return 2;
    }
  }
  // Replaces the struct's default even when no TTL was given: 3000 gives a refresh each 1000 ms,
  // and a TTL of 120 gives the floor of 50 rather than 40.
  options.presenceRefreshMs = std::max(50, options.presenceTtlMs / 3);
  RoomServer server(options);
  std::string error;
  if (!server.Start(&error)) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << "Room server " << server.serverId() << " on " << options.host << ":" << server.port() << std::endl;
  // The handler only sets the flag, since little else is allowed in one; pause() returns after it
  // has run, and Stop() is then called from ordinary code.
  std::signal(SIGINT, [](int) { stop = 1; });
  std::signal(SIGTERM, [](int) { stop = 1; });
  while (!stop) pause();
  server.Stop();
  return 0;
}
