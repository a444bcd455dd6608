// The stand-in's leaderboard against a primary-key lookup, both through its request handling (a
// signed request each, no socket): "comp/lead" with the window around a player in the middle of
// a board of 100,000 entries, and "getposition" for one stored name (one primary-key lookup). The
// ranks are index lookups, so the first stays within a small factor of the second.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "services/backend-standin/BackendStandIn.h"
#include "services/backend/UrlBuilder.h"

namespace {

constexpr const char* kPrivateKey = "bench-private";
constexpr const char* kPublicKey = "bench-public";
constexpr int kEntries = 100'000;

struct Board {
  Board() {
    engine::Log::SetEchoToStderr(false);
    auto options = BackendStandIn::Options::WithKeys(kPrivateKey, kPublicKey);
    std::string reason;
    options.table = StandInTable::Parse(
        R"({"boards": [{"name": "World", "rankRanges": [{"name": "Top", "minRank": 1, "maxRank": 100, "coins": 5}]}]})",
        &reason);
    server = std::make_unique<BackendStandIn>(options);
    if (!server->Start(&reason)) throw std::runtime_error(reason);
    std::vector<BackendStandIn::Entry> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
      entries.push_back({std::to_string(1'000'000 + i), "Player " + std::to_string(i), "fr", kEntries - i});
    }
    if (!server->SeedBoard("bench", entries)) throw std::runtime_error("cannot seed the board");
    entries.resize(1000);
    for (int i = 0; i < 1000; ++i) entries[i].pid = std::to_string(2'000'000 + i);
    if (!server->SeedBoard("small", entries)) throw std::runtime_error("cannot seed the small board");
    Position position;
    position.name = "home";
    position.app = "bench";
    position.position_id = "1";
    server->PutPosition("bench", position);
  }

  std::string Signed(const std::string& path, const std::vector<std::pair<std::string, std::string>>& pairs) const {
    ZbServerRequestsBackend::UrlBuilder builder(server->baseUrl());
    builder.addPath(path);
    for (const auto& [key, value] : pairs) builder.addParams(key, value);
    return "/" + builder.SignAndToString(kPublicKey, kPrivateKey).substr(server->baseUrl().size());
  }

  std::unique_ptr<BackendStandIn> server;
};

Board& Shared() {
  static Board board;
  return board;
}

void Run(benchmark::State& state, const std::string& target) {
  BackendStandIn& server = *Shared().server;
  int failures = 0;
  for (auto _ : state) {
    const auto served = server.Serve("GET", target);
    if (served.status != 200) ++failures;
    benchmark::DoNotOptimize(served.body.data());
  }
  state.counters["failures"] = failures;
}

// The player of rank 50,000: the top 5 and 10 places each side, with the total.
void BM_LeadWindowAroundTheMiddleOf100000(benchmark::State& state) {
  const std::string middle = std::to_string(1'000'000 + kEntries / 2 - 1);
  Run(state, Shared().Signed("comp/lead", {{"app", "bench"},
                                           {"pid", middle},
                                           {"sR", "1"},
                                           {"country", "fr"},
                                           {"res", "protobuf"},
                                           {"distAroundPlayer", "true"},
                                           {"topEntries", "5"},
                                           {"leadTotalEntries", "true"},
                                           {"lv", "1"},
                                           {"e", "10"}}));
}
BENCHMARK(BM_LeadWindowAroundTheMiddleOf100000)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

// The same player's rank and the total only (no entries listed): what the listing itself costs.
void BM_LeadRankOnlyInTheMiddleOf100000(benchmark::State& state) {
  const std::string middle = std::to_string(1'000'000 + kEntries / 2 - 1);
  Run(state, Shared().Signed("comp/lead", {{"app", "bench"},
                                           {"pid", middle},
                                           {"sR", "1"},
                                           {"country", "fr"},
                                           {"res", "protobuf"},
                                           {"distAroundPlayer", "false"},
                                           {"topEntries", "0"},
                                           {"leadTotalEntries", "true"},
                                           {"lv", "1"},
                                           {"e", "0"}}));
}
BENCHMARK(BM_LeadRankOnlyInTheMiddleOf100000)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

// The same on a board of 1,000 (the player of rank 500): the same time shows no scan of the board.
void BM_LeadWindowAroundTheMiddleOf1000(benchmark::State& state) {
  Run(state, Shared().Signed("comp/lead", {{"app", "small"},
                                           {"pid", "2000499"},
                                           {"sR", "1"},
                                           {"country", "fr"},
                                           {"res", "protobuf"},
                                           {"distAroundPlayer", "true"},
                                           {"topEntries", "5"},
                                           {"leadTotalEntries", "true"},
                                           {"lv", "1"},
                                           {"e", "10"}}));
}
BENCHMARK(BM_LeadWindowAroundTheMiddleOf1000)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

// Reference: one stored position by its primary key, through the same request handling.
void BM_ReferencePrimaryKeyLookup(benchmark::State& state) {
  Run(state, Shared().Signed("getposition", {{"app", "bench"}, {"pid", "1"}, {"name", "home"}}));
}
BENCHMARK(BM_ReferencePrimaryKeyLookup)->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
