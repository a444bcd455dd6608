/*
 * Lets tests drive ZbNetworkRoomService without a server: SpyClient takes the place of the room
 * client, records what the facade asks and feeds it reports through the inherited queue. Reports
 * wait there until Service() runs; Enter() and Receive() call it themselves, while Connect() and
 * Disconnect() leave theirs queued. SpiedFacade joins the two and enters a room, and Bytes builds
 * messages to compare with or to pass to Receive().
 */
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "multiplayer/network/QueuedRoomClient.h"
#include "multiplayer/network/ZbNetworkRoomService.h"

namespace facade_testing {

// Expected bytes, written out field by field as the message layouts say (little-endian).
class Bytes {
 public:
  // Shifts an unsigned copy, low byte first, so negative values give their two's complement bytes:
  // i(258) appends 02 01 00 00 and i(-1) appends ff four times.
  Bytes& i(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(u >> (8 * k)));
    return *this;
  }
  // Writes the bit pattern, not a rounded value: f(1.0f) appends 00 00 80 3f.
  Bytes& f(float v) { return i(std::bit_cast<int32_t>(v)); }
  Bytes& b(bool v) {
    bytes.push_back(v ? 1 : 0);
    return *this;
  }
  Bytes& v3(engine::Vector3 v) { return f(v.x).f(v.y).f(v.z); }
  Bytes& s(std::string_view text) {
    size_t n = text.size();
    // The length goes first, seven bits to a byte from the low end, with the high bit set while
    // more follow: 300 bytes of text give ac 02. The test sits at the end of the loop so that
    // empty text still writes one 0 byte.
    do {
      uint8_t byte = n & 0x7f;
      n >>= 7;
      if (n != 0) byte |= 0x80;
      bytes.push_back(byte);
    } while (n != 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& raw(std::initializer_list<uint8_t> list) {
    bytes.insert(bytes.end(), list);
    return *this;
  }
  // The whole message: length, version 4, kind, then this body.
  std::vector<uint8_t> Message(int32_t kind) const {
    Bytes m;
    // The length counts the three header numbers too, 3 * 4 = 12, so a body of one int gives 16. A
    // second Bytes holds the result, which leaves this body unchanged for another call.
    m.i(static_cast<int32_t>(12 + bytes.size())).i(4).i(kind);
    m.bytes.insert(m.bytes.end(), bytes.begin(), bytes.end());
    return m.bytes;
  }
  std::vector<uint8_t> bytes;
};

// A room service client that records what the facade asks and lets a test hand it reports.
// It stands in a room with the other player `peer` once Enter() ran.
class SpyClient : public QueuedRoomClient {
 public:
  struct Raised {
    uint8_t code = 0;
    std::vector<uint8_t> content;
    bool reliable = false;
    uint8_t channel = 0;
  };
  struct Call {
    std::string what;
    std::string name;
    RoomOptions options;
    TypedLobby lobby;
    RoomProperties expected;
    int expectedMaxPlayers = 0;
    MatchmakingMode mode = MatchmakingMode::FillRoom;
    std::string filter;
  };
  // The reference points into calls and holds only until the next Record() grows the vector, so
  // callers fill in further fields at once.
  Call& Record(std::string what, std::string name = {}) {
    Call& c = calls.emplace_back();
    c.what = std::move(what);
    c.name = std::move(name);
    return c;
  }

  bool Connect(const std::string& appId, const std::string& appName) override {
    Record("connect " + appId + " " + appName);
    SetConnecting();
    // Only queued: the facade learns of the connection when Service() next runs, not inside this
    // call.
    Enqueue(RoomReport::Of(RoomReport::Kind::ConnectedToMaster));
    return true;
  }
  bool ConnectToBestRegion(const std::string& appId, const std::string& appName) override {
    // Queues no report, unlike Connect(), so a test on this path has to supply the connected
    // report itself, for example through Enter().
    Record("best region " + appId + " " + appName);
    return true;
  }
  void Disconnect() override {
    Record("disconnect");
    Enqueue(RoomReport::Of(RoomReport::Kind::Disconnected));
  }
  bool JoinLobby(const TypedLobby& lobby) override {
    Record("join lobby", lobby.name);
    return true;
  }
  bool CreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) override {
    Call& c = Record("create", name);
    c.options = options;
    c.lobby = lobby;
    return true;
  }
  bool JoinRoom(const std::string& name) override {
    Record("join", name);
    return true;
  }
  bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options, const TypedLobby& lobby) override {
    Call& c = Record("join or create", name);
    c.options = options;
    c.lobby = lobby;
    return true;
  }
  bool JoinRandomRoom(const RoomProperties& expected, int max, MatchmakingMode mode, const TypedLobby& lobby,
                      const std::string& filter) override {
    Call& c = Record("join random");
    c.lobby = lobby;
    c.expected = expected;
    c.expectedMaxPlayers = max;
    c.mode = mode;
    c.filter = filter;
    return true;
  }
  bool LeaveRoom() override {
    Record("leave");
    return true;
  }
  // Accepted but not recorded, so calls shows no trace of it.
  bool SetRoomProperties(const RoomProperties&) override { return true; }
  bool RaiseEvent(uint8_t code, std::span<const uint8_t> content, bool reliable, uint8_t channel) override {
    // Copies the bytes, as the span only borrows the caller's buffer and tests look at raised
    // later.
    raised.push_back({code, {content.begin(), content.end()}, reliable, channel});
    return true;
  }
  int ping() const override { return pingMs; }

  // In room "r" as actor 1 with the others given.
  void Enter(std::vector<int> others = {2}) {
    RoomReport r = RoomReport::Of(RoomReport::Kind::JoinedRoom);
    r.room = "r";
    r.actor = 1;
    r.others = std::move(others);
    // Queued ahead of the joined report so that the connection is reported before the room; one
    // Service() then handles both.
    Enqueue(RoomReport::Of(RoomReport::Kind::ConnectedToMaster));
    Enqueue(std::move(r));
    Service();
  }
  // An event of the room arrives (delivered at once).
  void Receive(std::span<const uint8_t> content, int sender = 2, uint8_t code = 1) {
    RoomReport r = RoomReport::Of(RoomReport::Kind::Event);
    // The same room name that Enter() reports.
    r.room = "r";
    r.actor = sender;
    r.code = code;
    r.content.assign(content.begin(), content.end());
    Enqueue(std::move(r));
    Service();
  }

  std::vector<Raised> raised;
  std::vector<Call> calls;
  int pingMs = 0;
};

// A facade over a spy client, in a room with one other player (actor 2).
struct SpiedFacade {
  SpiedFacade() {
    auto owned = std::make_unique<SpyClient>();
    // Taken before the move below, which leaves owned null.
    spy = owned.get();
    network = std::make_unique<ZbNetworkRoomService>(std::move(owned), "app-id");
    network->Init();
    spy->Enter();
  }
  std::unique_ptr<ZbNetworkRoomService> network;
  SpyClient* spy = nullptr;  // owned by network
};

}  // namespace facade_testing
