// The sibling-game models through the record codec against the standard protocol-buffers library
// on their .proto twins, the same bytes both ways (each benchmark checks that the library's bytes
// are ours). "allocs" is the heap allocations per message. Run with --benchmark_repetitions to
// see the spread of each figure.
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/testing/BenchAllocationCounter.h"
#include "models/other/OtherModels.h"
#include "models/other/proto/other_models.pb.h"
#include "models/pool/PoolModels.h"
#include "models/pool/proto/pool_models.pb.h"
#include "models/snooker/SnookerModels.h"
#include "models/snooker/proto/snooker_models.pb.h"
#include "save/records/ProtoSerializer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Three different components from one number, so Vec(0.1f) is (0.1, 1.1, 2.1); the fourth member
// stays empty.
snooker::InternalVector3 Vec(float x) { return {x, x + 1, x + 2, {}}; }

// A recording of 1,000 turns with 20 actions each, of several kinds.
snooker::RecMatch Recording() {
  snooker::RecMatch match;
  match.matchConfig.emplace().eventId = "weekly-event";
  match.playersConfig.resize(2);
  match.playersConfig[0].name = "Player One";
  match.playersConfig[1].name = "Player Two";
  // One break holds the 1,000 turns. The reference stays valid because no second break is added;
  // growing playerBreaks could move the first.
  auto& brk = match.playerBreaks.emplace_back();
  for (int t = 0; t < 1000; ++t) {
    // Taken anew on each pass, since growing playerTurns may move the turns added earlier.
    auto& turn = brk.playerTurns.emplace_back();
    turn.startTurnTime = static_cast<float>(t);
    turn.ballType = t % 7;
    turn.potBallTypes = {t % 3, t % 5};
    auto& hit = turn.hitBallParams.emplace();
    hit.angle = 0.5f * static_cast<float>(t);
    hit.normPower = 0.75f;
    hit.spin = Vec(0.1f);
    auto& actions = turn.playerActions.emplace();
    // The four loops add 8 + 6 + 4 + 2 = 20 actions to a turn, 20,000 in the recording. In each
    // loop the action with a = 0 has a time of zero, so zero and non-zero values are both present.
    for (int a = 0; a < 8; ++a) actions.changeAimActions.push_back({0.01f * a, false, 0.2f * a, {}});
    for (int a = 0; a < 6; ++a) actions.changePowerActions.push_back({0.02f * a, a == 0, 0.1f * a, {}});
    for (int a = 0; a < 4; ++a) {
      auto& cue = actions.changeCueAimActions.emplace_back();
      cue.timeOfAction = 0.03f * a;
      cue.aimPosition = Vec(static_cast<float>(a));
    }
    for (int a = 0; a < 2; ++a) {
      auto& show = actions.changeReboundShowActions.emplace_back();
      show.timeOfAction = 0.04f * a;
      show.cueReboundShow = true;
    }
  }
  return match;
}

// 200 snooker rooms.
snooker::MultiplayerRooms Rooms() {
  snooker::MultiplayerRooms rooms;
  rooms.minVersion = 120;
  // Names differ from room to room while the sprites repeat after ten, and the numbers grow with
  // i, so the rooms differ in encoded length. Room 0 has a zero fee and zero stakes.
  for (int i = 0; i < 200; ++i) {
    auto& room = rooms.rooms.emplace_back();
    room.roomName = "Room " + std::to_string(i);
    room.roomSprite = "room_sprite_" + std::to_string(i % 10);
    room.fee = 100 * i;
    room.numBalls = 15;
    room.minStake = i;
    room.maxStake = 10 * i;
    room.experienceForWin = 50;
    room.aimLengthMult = 1.25f;
    room.canUseTopView = i % 2 == 0;
    room.lengthRange.emplace() = {0.5f, 2.0f, {}};
    room.arenaIndexes = {1, 2, 3};
  }
  return rooms;
}

// A pool state with 500 commands.
pool::PoolGameState PoolState() {
  pool::PoolGameState state;
  state.stateTurnId = "turn-42";
  state.turnNumber = 42;
  state.playerTagThatWonServerId = 3;
  // The first value cycles through 0 to 8, and the texts run from "cmd-0" to "cmd-499", five to
  // seven characters long.
  for (int i = 0; i < 500; ++i) state.commands.push_back({i % 9, "cmd-" + std::to_string(i), {}});
  auto& start = state.startTurnParams.emplace();
  start.activePlayerServerId = 1;
  start.touchingBallsIndexes = {1, 4, 9};
  return state;
}

// The rooms with unknown fields, about a tenth of the bytes, that every room keeps and passes on.
Bytes RoomsWithUnknownFields() {
  snooker::MultiplayerRooms rooms = Rooms();
  // The key 0xB2 0x09 is the varint 1202, which is 150 << 3 | 2: field 150, length-delimited. 0x0C
  // is the length 12. Each room thus carries 15 extra bytes, 3,000 over the 200 rooms. The length
  // byte must be changed along with the text.
  for (auto& room : rooms.rooms) {
    // Field 150 (unknown to the room): 12 bytes of text.
    room.extensions = {0xB2, 0x09, 0x0C, 'u', 'n', 'k', 'n', 'o', 'w', 'n', '-', 'd', 'a', 't', 'a'};
  }
  return *ProtoSerializer::Encode(rooms);
}

// A committee of 3 networks of 3 layers of 64 nodes with 64 weights each.
other::ANNComitee Committee() {
  other::ANNComitee committee;
  // 3 networks x 3 layers x 64 nodes x 64 weights give 36,864 doubles. Written one field each, a
  // weight takes nine bytes, a key and eight of data, so the weights alone come to 331,776 bytes.
  for (int n = 0; n < 3; ++n) {
    auto& net = committee.networks.emplace_back();
    net.name = "net" + std::to_string(n);
    net.inputNum = 64;
    net.outputNum = 64;
    for (int l = 0; l < 3; ++l) {
      auto& layer = net.layers.emplace_back();
      for (int k = 0; k < 64; ++k) {
        auto& node = layer.nodes.emplace_back();
        node.biasWeight = 0.5 + k;
        node.nodeType = other::ANNComitee::ANNData::ANNLayerData::ANNNodeData::ANNNodeType::Tanh;
        // Both factors start at 1, so no weight is zero.
        for (int w = 0; w < 64; ++w) node.weights.push_back(0.001 * (w + 1) * (k + 1));
      }
    }
  }
  return committee;
}

// Writes seven bits a byte, lowest first, with the top bit set on each byte but the last. The cast
// drops the bits above the low eight, which the shift brings down later. 512 becomes 0x80 0x04,
// and 0 still takes one byte.
void PutVarint(Bytes& out, uint64_t v) {
  for (; v >= 0x80; v >>= 7) out.push_back(static_cast<uint8_t>(v | 0x80));
  out.push_back(static_cast<uint8_t>(v));
}

// Writes key, length, then body, with wire type 2 in the key's low three bits: tag 1 gives 0x0A.
// The length comes before the body, so a nested message must be complete before it is put into its
// parent.
void PutField(Bytes& out, int tag, const Bytes& body) {
  PutVarint(out, static_cast<uint64_t>(tag) << 3 | 2);
  PutVarint(out, body.size());
  out.insert(out.end(), body.begin(), body.end());
}

// The same committee with every weight list packed: one length-delimited field per node.
Bytes PackedCommittee() {
  const other::ANNComitee committee = Committee();
  Bytes all;
  // Built from the inside out: nodes into a layer, layers into a network, networks into the whole,
  // each wrapped by PutField under tag 1 once its bytes are complete.
  for (const auto& net : committee.networks) {
    Bytes netBytes;
    for (const auto& layer : net.layers) {
      Bytes layerBytes;
      for (const auto& node : layer.nodes) {
        Bytes weights(node.weights.size() * 8);
        // Copies the doubles as they lie in memory, which matches the wire's fixed64 order only on
        // a little-endian host. A node's 64 weights make 512 bytes, so its packed field takes 515
        // with key and length, against 576 unpacked.
        std::memcpy(weights.data(), node.weights.data(), weights.size());  // little-endian doubles
        // The codec writes the node's other fields from a copy without weights. Left in, the
        // weights would appear a second time, unpacked, and a reader would append them to the
        // packed ones.
        other::ANNComitee::ANNData::ANNLayerData::ANNNodeData rest = node;
        rest.weights.clear();
        Bytes nodeBytes;
        PutField(nodeBytes, 1, weights);
        const Bytes tail = *ProtoSerializer::Encode(rest);
        nodeBytes.insert(nodeBytes.end(), tail.begin(), tail.end());
        PutField(layerBytes, 1, nodeBytes);
      }
      PutField(netBytes, 1, layerBytes);
    }
    // Same split one level up: the layers are already in netBytes, so they are cleared from the
    // copy before its name and sizes are encoded.
    other::ANNComitee::ANNData rest = net;
    rest.layers.clear();
    const Bytes tail = *ProtoSerializer::Encode(rest);
    netBytes.insert(netBytes.end(), tail.begin(), tail.end());
    PutField(all, 1, netBytes);
  }
  return all;
}

template <typename T, typename P>
void Encode(benchmark::State& state, const T& model) {
  // The model is already built when this is read, so its allocations stay out of the count. The
  // difference divided by the iterations gives the allocations of one encoding.
  const long long before = engine::testing::benchAllocations;
  size_t size = 0;
  for (auto _ : state) {
    auto bytes = ProtoSerializer::Encode(model);
    // Reading the size here also needs a successful encoding, since an empty result must not be
    // dereferenced.
    size = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["allocs"] =
      static_cast<double>(engine::testing::benchAllocations - before) / static_cast<double>(state.iterations());
}

template <typename T, typename P>
void Decode(benchmark::State& state, const Bytes& bytes) {
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    auto back = ProtoSerializer::Decode<T>(bytes);
    // Marks the run as failed but does not leave the current pass; the lines below still run once
    // more.
    if (!back) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(back);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["allocs"] =
      static_cast<double>(engine::testing::benchAllocations - before) / static_cast<double>(state.iterations());
}

template <typename P>
void LibprotobufEncode(benchmark::State& state, const Bytes& ours) {
  P message;
  // The library's message is filled from our bytes before timing and before the allocation count
  // starts, so only serialising is measured.
  if (!message.ParseFromArray(ours.data(), static_cast<int>(ours.size()))) state.SkipWithError("not parsed");
  // Declared outside the loop so that the last result is still there to compare once timing has
  // ended.
  std::string bytes;
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    bytes = message.SerializeAsString();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["allocs"] =
      static_cast<double>(engine::testing::benchAllocations - before) / static_cast<double>(state.iterations());
  // The sizes are compared first, so memcmp never reads past the shorter buffer. Equal meaning is
  // not enough: a different field order fails too.
  if (bytes.size() != ours.size() || std::memcmp(bytes.data(), ours.data(), ours.size()) != 0) {
    state.SkipWithError("the library's bytes differ from ours");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

template <typename P>
void LibprotobufDecode(benchmark::State& state, const Bytes& ours) {
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    // Made anew on each pass, so building and destroying the message count as part of decoding, as
    // they do for the record in Decode. A reused message could keep its memory and show fewer
    // allocations.
    P message;
    if (!message.ParseFromArray(ours.data(), static_cast<int>(ours.size()))) state.SkipWithError("not parsed");
    benchmark::DoNotOptimize(message);
  }
  state.counters["bytes"] = static_cast<double>(ours.size());
  state.counters["allocs"] =
      static_cast<double>(engine::testing::benchAllocations - before) / static_cast<double>(state.iterations());
}

// Our encode, our decode, the library's encode and decode of one model, registered together so
// that each ratio is taken in one run. The model is made when a benchmark runs (the record types
// are registered before main, maybe after this file's own start-up code).
template <typename T, typename P>
void RegisterModel(const std::string& name, T (*make)()) {
  // The lambda holds only the function pointer. make() runs as the argument of Encode, hence
  // before the timed loop and outside the figures.
  benchmark::RegisterBenchmark(("BM_Encode" + name).c_str(), [make](benchmark::State& s) { Encode<T, P>(s, make()); });
  // The library gets its input from our encoder, so the two sides work on one and the same model
  // without a second builder for the .proto types.
  benchmark::RegisterBenchmark(("BM_LibprotobufEncode" + name).c_str(), [make](benchmark::State& s) {
    LibprotobufEncode<P>(s, *ProtoSerializer::Encode(make()));
  });
  benchmark::RegisterBenchmark(("BM_Decode" + name).c_str(),
                               [make](benchmark::State& s) { Decode<T, P>(s, *ProtoSerializer::Encode(make())); });
  benchmark::RegisterBenchmark(("BM_LibprotobufDecode" + name).c_str(), [make](benchmark::State& s) {
    LibprotobufDecode<P>(s, *ProtoSerializer::Encode(make()));
  });
}

// Read and written again: the unknown fields pass through.
void PassThrough(benchmark::State& state, const Bytes& bytes) {
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    // Decoding and encoding are timed together, and the record is rebuilt on each pass, so the
    // kept bytes are copied in and out each time.
    auto rooms = ProtoSerializer::Decode<snooker::MultiplayerRooms>(bytes);
    auto again = ProtoSerializer::Encode(*rooms);
    // Only the length is compared here. Dropping the unknown field would shorten each room by 15
    // bytes, so a loss shows up as a smaller size.
    if (again->size() != bytes.size()) state.SkipWithError("unknown fields lost");
    benchmark::DoNotOptimize(again);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["allocs"] =
      static_cast<double>(engine::testing::benchAllocations - before) / static_cast<double>(state.iterations());
}

void LibprotobufPassThrough(benchmark::State& state, const Bytes& bytes) {
  const long long before = engine::testing::benchAllocations;
  for (auto _ : state) {
    wirecheck::snooker::MultiplayerRooms rooms;
    if (!rooms.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) state.SkipWithError("not parsed");
    std::string again = rooms.SerializeAsString();
    // Runs inside the timed loop, so the comparison of the bytes is part of this figure.
    if (again.size() != bytes.size() || std::memcmp(again.data(), bytes.data(), bytes.size()) != 0) {
      state.SkipWithError("the library's bytes differ from ours");
    }
    benchmark::DoNotOptimize(again);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["allocs"] =
      static_cast<double>(engine::testing::benchAllocations - before) / static_cast<double>(state.iterations());
}

// The lambda runs while the file's globals are initialised, which puts the benchmarks on the
// library's list before main runs them. The bool exists only to give that call a place, hence
// maybe_unused.
[[maybe_unused]] const bool registered = [] {
  RegisterModel<snooker::RecMatch, wirecheck::snooker::RecMatch>("Recording", &Recording);
  RegisterModel<snooker::MultiplayerRooms, wirecheck::snooker::MultiplayerRooms>("SnookerRooms", &Rooms);
  RegisterModel<pool::PoolGameState, wirecheck::pool::PoolGameState>("PoolState", &PoolState);
  RegisterModel<other::ANNComitee, wirecheck::other::ANNComitee>("Committee", &Committee);
  // The packed form is measured for decoding only. It is built by hand because our encoder writes
  // one field per weight.
  benchmark::RegisterBenchmark("BM_DecodeCommitteePacked", [](benchmark::State& s) {
    Decode<other::ANNComitee, wirecheck::other::ANNComitee>(s, PackedCommittee());
  });
  benchmark::RegisterBenchmark("BM_LibprotobufDecodeCommitteePacked", [](benchmark::State& s) {
    LibprotobufDecode<wirecheck::other::ANNComitee>(s, PackedCommittee());
  });
  benchmark::RegisterBenchmark("BM_PassThroughUnknownFields",
                               [](benchmark::State& s) { PassThrough(s, RoomsWithUnknownFields()); });
  benchmark::RegisterBenchmark("BM_LibprotobufPassThroughUnknownFields",
                               [](benchmark::State& s) { LibprotobufPassThrough(s, RoomsWithUnknownFields()); });
  return true;
}();

}  // namespace
