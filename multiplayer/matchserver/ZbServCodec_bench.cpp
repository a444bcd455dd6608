// The match-server messages through the record codec against the standard protocol-buffers
// library on their .proto twins, the same bytes both ways (each benchmark checks that the
// library's bytes are ours): a 64,000-byte MsgMatchMessage and a 1,000-entry room map. Run with
// --benchmark_repetitions to see the spread of each figure.
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "multiplayer/matchserver/WebSocketConnection.h"
#include "multiplayer/matchserver/ZbServMessages.h"
#include "multiplayer/matchserver/proto/zbserv_messages.pb.h"
#include "save/records/ProtoSerializer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A game message whose frame is the largest a client sends.
ZbServ::MsgMatchMessage LargestMatchMessage() {
  ZbServ::MsgMatchMessage message;
  message.MsgType = static_cast<int32_t>(ZbServ::MessageType::MtMsgMatchMessage);
  message.Data = Bytes(matchserver::kMaxMessageBytes - 7, 0x5A);  // 2 bytes of type, 5 of key and length
  return message;
}

// A room map of 1,000 entries of the four kinds.
ZbServ::MsgRoomMapResponse RoomMap() {
  using ValueType = ZbServ::MsgRoomMapResponse::ValueType;
  ZbServ::MsgRoomMapResponse map;
  map.MsgType = static_cast<int32_t>(ZbServ::MessageType::MtMsgRoomMapResponse);
  for (int i = 0; i < 1000; ++i) {
    auto& entry = map.Data.emplace_back();
    entry.Key = "key-" + std::to_string(i);
    switch (i % 4) {
      case 0: entry.StrValue = "value-" + std::to_string(i); break;
      case 1:
        entry.valueType = ValueType::Int32;
        entry.Int32Value = i * 31;
        break;
      case 2:
        entry.valueType = ValueType::Float;
        entry.FloatValue = 0.5f * static_cast<float>(i);
        break;
      default: entry.valueType = ValueType::Bytes; entry.BytesValue = Bytes(16, static_cast<uint8_t>(i));
    }
  }
  return map;
}

template <typename T>
void Encode(benchmark::State& state, const T& model) {
  size_t size = 0;
  for (auto _ : state) {
    auto bytes = ProtoSerializer::Encode(model);
    size = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
}

template <typename T>
void Decode(benchmark::State& state, const Bytes& bytes) {
  for (auto _ : state) {
    auto back = ProtoSerializer::Decode<T>(bytes);
    if (!back) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(back);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

template <typename P>
void LibprotobufEncode(benchmark::State& state, const Bytes& ours) {
  P message;
  if (!message.ParseFromArray(ours.data(), static_cast<int>(ours.size()))) state.SkipWithError("not parsed");
  std::string bytes;
  for (auto _ : state) {
    bytes = message.SerializeAsString();
    benchmark::DoNotOptimize(bytes);
  }
  if (bytes.size() != ours.size() || std::memcmp(bytes.data(), ours.data(), ours.size()) != 0) {
    state.SkipWithError("the library's bytes differ from ours");
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

template <typename P>
void LibprotobufDecode(benchmark::State& state, const Bytes& ours) {
  for (auto _ : state) {
    P message;
    if (!message.ParseFromArray(ours.data(), static_cast<int>(ours.size()))) state.SkipWithError("not parsed");
    benchmark::DoNotOptimize(message);
  }
  state.counters["bytes"] = static_cast<double>(ours.size());
}

// The four figures of one message, registered together so that each ratio is taken in one run.
// The message is made when a benchmark runs (the record types are registered before main).
template <typename T, typename P>
void RegisterMessage(const std::string& name, T (*make)()) {
  benchmark::RegisterBenchmark(("BM_Encode" + name).c_str(), [make](benchmark::State& s) { Encode<T>(s, make()); });
  benchmark::RegisterBenchmark(("BM_LibprotobufEncode" + name).c_str(), [make](benchmark::State& s) {
    LibprotobufEncode<P>(s, *ProtoSerializer::Encode(make()));
  });
  benchmark::RegisterBenchmark(("BM_Decode" + name).c_str(),
                               [make](benchmark::State& s) { Decode<T>(s, *ProtoSerializer::Encode(make())); });
  benchmark::RegisterBenchmark(("BM_LibprotobufDecode" + name).c_str(), [make](benchmark::State& s) {
    LibprotobufDecode<P>(s, *ProtoSerializer::Encode(make()));
  });
}

[[maybe_unused]] const bool registered = [] {
  RegisterMessage<ZbServ::MsgMatchMessage, wirecheck::zbserv::MsgMatchMessage>("MatchMessage64000",
                                                                               &LargestMatchMessage);
  RegisterMessage<ZbServ::MsgRoomMapResponse, wirecheck::zbserv::MsgRoomMapResponse>("RoomMap1000", &RoomMap);
  return true;
}();

}  // namespace
