// A leaderboards reply of 1,000 entries read the way a leaderboards request reads its answer
// (ProtoIO::LoadFromByteStream), against the standard protocol-buffers library on its .proto
// twin, the same bytes (checked). "allocs_per_entry" is the heap allocations per board entry. Run
// with --benchmark_repetitions to see the spread.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/testing/BenchAllocationCounter.h"
#include "save/records/ProtoSerializer.h"
#include "save/store/ProtoIO.h"
#include "services/models/LeadRecords.h"
#include "services/models/proto/lead_records.pb.h"

namespace {

constexpr int kEntries = 1000;

// One board of 1,000 ranked players around the player, with its prizes, as the back end sends it.
Lead Board() {
  Lead lead;
  lead.competitionIndex = 42;
  lead.compEndTimestamp = 3 * 24 * 3600;
  auto& board = lead.leaderboards.emplace_back();
  board.name = "World";
  board.totalInLead = 100'000;
  for (int i = 0; i < kEntries; ++i) {
    auto& entry = board.rankings.emplace_back();
    entry.name = "Player number " + std::to_string(i);
    entry.playerId = std::to_string(100'000 + i);
    entry.stars = std::to_string(i % 300);
    entry.country = i % 2 ? "poland" : "germany";
    entry.score = std::to_string(50'000 - i * 7);
    entry.leaderboardIndex = 49'500 + i;
    entry.imageUrl = "https://pictures.example/p/" + std::to_string(i) + ".jpg";
    entry.rank2 = std::to_string(i / 10);
  }
  for (int p = 0; p < 5; ++p) {
    auto& prize = board.prizes.emplace_back();
    prize.prize_rank = p + 1;
    prize.prize_coins = 1000 / (p + 1);
    prize.name = "Top " + std::to_string(p + 1);
  }
  return lead;
}

std::vector<uint8_t> BoardBytes() { return *ProtoSerializer::Encode(Board()); }

void SetCounters(benchmark::State& state, size_t bytes, long long allocations) {
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["allocs_per_entry"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations()) / kEntries;
  state.counters["entries_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kEntries, benchmark::Counter::kIsRate);
}

void BM_DecodeLead1000(benchmark::State& state) {
  const std::vector<uint8_t> bytes = BoardBytes();
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    std::optional<Lead> lead;
    if (!ProtoIO::LoadFromByteStream(bytes, lead) || lead->leaderboards[0].rankings.size() != kEntries) {
      state.SkipWithError("not decoded");
    }
    benchmark::DoNotOptimize(lead);
  }
  SetCounters(state, bytes.size(), engine::testing::benchAllocations - before);
}
BENCHMARK(BM_DecodeLead1000);

// Reference: libprotobuf parsing the same bytes into its generated twin.
void BM_LibprotobufDecodeLead1000(benchmark::State& state) {
  const std::vector<uint8_t> bytes = BoardBytes();
  {
    wirecheck::Lead check;
    if (!check.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())) ||
        check.SerializeAsString() != std::string(bytes.begin(), bytes.end())) {
      state.SkipWithError("the library's bytes differ from ours");
    }
  }
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    wirecheck::Lead lead;
    if (!lead.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())) ||
        lead.leaderboards(0).rankings_size() != kEntries) {
      state.SkipWithError("not parsed");
    }
    benchmark::DoNotOptimize(lead);
  }
  SetCounters(state, bytes.size(), engine::testing::benchAllocations - before);
}
BENCHMARK(BM_LibprotobufDecodeLead1000);

}  // namespace
