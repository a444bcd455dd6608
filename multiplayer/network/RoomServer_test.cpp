#include "multiplayer/room-server/RoomServer.h"

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Runtime.h"
#include "multiplayer/network/MatchMessages.h"
#include "multiplayer/network/RoomServerClient.h"
#include "multiplayer/network/RoomWire.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkMessageType.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "multiplayer/network/testing/FacadeTestKit.h"
#include "multiplayer/network/testing/RedisProcess.h"
#include "multiplayer/network/testing/ReportLog.h"
#include "multiplayer/network/testing/RoomPlayers.h"

namespace {

namespace net = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;
using Lines = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// A client of the server's protocol on a plain blocking socket: it reads only when the test asks,
// so it can stand for a client that stops reading or never finishes its handshake.
struct RawClient {
  net::io_context io;
  websocket::stream<tcp::socket> ws{io};

  // Connected, with a small receive buffer when asked (fills sooner).
  bool Connect(uint16_t port, int receiveBuffer = 0) {
    boost::system::error_code ec;
    ws.next_layer().open(tcp::v4(), ec);
    if (receiveBuffer > 0) ws.next_layer().set_option(net::socket_base::receive_buffer_size(receiveBuffer), ec);
    ws.next_layer().connect({net::ip::make_address("127.0.0.1"), port}, ec);
    // A read waits at most 10 s: a test never hangs on a server that keeps the connection.
    const timeval limit{10, 0};
    setsockopt(ws.next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    return !ec;
  }
  bool Handshake() {
    boost::system::error_code ec;
    ws.handshake("127.0.0.1", "/", ec);
    ws.binary(true);
    return !ec;
  }
  void Send(const RoomRequest& q) { ws.write(net::buffer(RoomWire::Encode(q))); }
  // The next report (pongs skipped); nothing when the connection ends.
  std::optional<RoomReport> Next() {
    boost::beast::flat_buffer buffer;
    boost::system::error_code ec;
    for (;;) {
      ws.read(buffer, ec);
      if (ec) return std::nullopt;
      const auto data = buffer.cdata();
      const auto frame = RoomWire::DecodeServerFrame({static_cast<const uint8_t*>(data.data()), data.size()});
      buffer.consume(buffer.size());
      if (!frame) return std::nullopt;
      if (frame->frame == RoomWire::Frame::Report) return frame->report;
    }
  }
  // Reads the plain socket (answering nothing, pings included) until the server closes it;
  // the seconds it took, or nothing when it stayed open past the read limit.
  std::optional<double> SecondsUntilClosed() {
    const auto start = Clock::now();
    char bytes[4096];
    for (;;) {
      const ssize_t n = ::recv(ws.next_layer().native_handle(), bytes, sizeof bytes, 0);
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) break;
      if (n < 0) return std::nullopt;  // the read limit passed
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

using room_testing::Bytes;
using room_testing::kLevel;
using room_testing::kLobby;
using room_testing::Player;
using room_testing::SkillRoom;

// A Redis of the test's own and two room servers on it, on free loopback ports.
class RoomServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(redis.running()) << redis.error();
    for (int k = 0; k < 2; ++k) servers.push_back(Server({}));
  }
  std::unique_ptr<RoomServer> Server(RoomServerOptions options) {
    options.redisPort = redis.port();
    if (options.presenceTtlMs == RoomServerOptions{}.presenceTtlMs) options.presenceTtlMs = 600;
    options.presenceRefreshMs = 150;
    auto server = std::make_unique<RoomServer>(options);
    std::string error;
    EXPECT_TRUE(server->Start(&error)) << error;
    return server;
  }
  Player& Connected(RoomServer& server, const std::string& appName = "tabletennis",
                    const std::string& appId = "app-id") {
    return pool.Connected(server.port(), appName, appId);
  }
  Player& Add(std::unique_ptr<Player> p) { return pool.Add(std::move(p)); }
  bool Until(const std::function<bool()>& done, double seconds = 10) { return pool.Until(done, seconds); }
  bool Hears(Player& p, const std::string& line, double seconds = 10) { return pool.Hears(p, line, seconds); }

  RedisProcess redis;
  std::vector<std::unique_ptr<RoomServer>> servers;
  room_testing::RoomPlayers pool;
};

TEST_F(RoomServerTest, PlayersOfTwoServersMeetByFilterExchangeInOrderAndSeeALeave) {
  Player& a = Connected(*servers[0]);
  Player& b = Connected(*servers[1]);
  ASSERT_TRUE(a.client->JoinLobby(kLobby));
  ASSERT_TRUE(Hears(a, "lobby"));
  ASSERT_TRUE(a.client->CreateRoom("", SkillRoom(1300), kLobby));
  ASSERT_TRUE(Hears(a, "joined"));
  EXPECT_EQ(a.log.Take(), (Lines{"lobby", "created", "joined"}));

  ASSERT_TRUE(b.client->JoinRandomRoom(kLevel, 2, MatchmakingMode::FillRoom, kLobby, "C0 > 1400 AND C0 < 1600"));
  ASSERT_TRUE(Hears(b, "random failed: no room matches"));
  ASSERT_TRUE(b.client->JoinRandomRoom(kLevel, 2, MatchmakingMode::FillRoom, kLobby, "C0 > 1200 AND C0 < 1400"));
  ASSERT_TRUE(Hears(b, "joined"));
  ASSERT_TRUE(Hears(a, "entered 2"));
  EXPECT_EQ(b.client->roomName(), a.client->roomName());
  EXPECT_EQ(b.client->otherPlayers(), (std::vector<int>{1}));
  EXPECT_EQ(std::get<double>(b.client->roomProperties().at("C0")), 1300.0);

  Lines expected;
  for (int k = 0; k < 40; ++k) {
    const std::string text = "m" + std::to_string(k);
    ASSERT_TRUE(b.client->RaiseEvent(1, Bytes(text), true, 0));
    expected.push_back("event 1 from 2: " + text);
  }
  ASSERT_TRUE(Until([&] { return a.log.lines.size() >= 41; }));
  a.log.lines.erase(a.log.lines.begin());  // "entered 2"
  EXPECT_EQ(a.log.Take(), expected);

  ASSERT_TRUE(b.client->LeaveRoom());
  ASSERT_TRUE(Hears(a, "player left 2"));
  EXPECT_TRUE(a.client->otherPlayers().empty());
  ASSERT_TRUE(Hears(b, "left"));
}

// A server keeps a room's members between events: a player who left gets no more of them, and
// one who came after gets every event raised once it was in.
TEST_F(RoomServerTest, EventsFollowTheRoomsPlayersAsTheyLeaveAndJoin) {
  Player& a = Connected(*servers[0]);
  Player& b = Connected(*servers[1]);
  Player& c = Connected(*servers[0]);
  RoomOptions three;
  three.maxPlayers = 3;
  ASSERT_TRUE(a.client->JoinOrCreateRoom("match", three, {}));
  ASSERT_TRUE(Hears(a, "joined"));
  ASSERT_TRUE(b.client->JoinOrCreateRoom("match", three, {}));
  ASSERT_TRUE(Hears(a, "entered 2"));
  ASSERT_TRUE(a.client->RaiseEvent(1, Bytes("one"), true, 0));
  ASSERT_TRUE(Hears(b, "event 1 from 1: one"));

  ASSERT_TRUE(b.client->LeaveRoom());
  ASSERT_TRUE(Hears(a, "player left 2"));
  ASSERT_TRUE(c.client->JoinOrCreateRoom("match", three, {}));
  ASSERT_TRUE(Hears(a, "entered 3"));
  ASSERT_TRUE(b.client->JoinOrCreateRoom("match", three, {}));
  ASSERT_TRUE(Hears(a, "entered 4"));
  ASSERT_TRUE(Hears(c, "entered 4"));
  b.log.Take();
  ASSERT_TRUE(a.client->RaiseEvent(1, Bytes("two"), true, 0));
  ASSERT_TRUE(Hears(c, "event 1 from 1: two"));
  ASSERT_TRUE(Hears(b, "event 1 from 1: two"));
  ASSERT_TRUE(c.client->LeaveRoom());
  ASSERT_TRUE(Hears(a, "player left 3"));
  c.log.Take();
  ASSERT_TRUE(a.client->RaiseEvent(1, Bytes("three"), true, 0));
  ASSERT_TRUE(Hears(b, "event 1 from 1: three"));
  EXPECT_FALSE(c.log.Has("event 1 from 1: three"));
}

TEST_F(RoomServerTest, CreateOfAnExistingNameAndJoinOfAFullOrMissingRoomFail) {
  Player& a = Connected(*servers[0]);
  Player& b = Connected(*servers[1]);
  Player& c = Connected(*servers[1]);
  Player& other = Connected(*servers[0], "tabletennis-old");
  RoomOptions two;
  two.maxPlayers = 2;
  two.isVisible = false;
  ASSERT_TRUE(a.client->CreateRoom("support-1", two, TypedLobby::NoLobby()));
  ASSERT_TRUE(Hears(a, "joined"));
  ASSERT_TRUE(b.client->CreateRoom("support-1", two, TypedLobby::NoLobby()));
  ASSERT_TRUE(Hears(b, "create failed: a room of that name exists"));
  ASSERT_TRUE(other.client->JoinRoom("support-1"));  // another build's namespace
  ASSERT_TRUE(Hears(other, "join failed: no room of that name"));
  ASSERT_TRUE(b.client->JoinRoom("support-1"));
  ASSERT_TRUE(Hears(b, "joined"));
  ASSERT_TRUE(c.client->JoinRoom("support-1"));
  ASSERT_TRUE(Hears(c, "join failed: the room is full"));
  // A room in no lobby is never found at random.
  ASSERT_TRUE(c.client->JoinRandomRoom({}, 0, MatchmakingMode::FillRoom, {}, ""));
  ASSERT_TRUE(Hears(c, "random failed: no room matches"));
  // The filter is refused before anything reaches Redis.
  ASSERT_TRUE(c.client->JoinRandomRoom(kLevel, 2, MatchmakingMode::FillRoom, kLobby, "C0 > 1; FLUSHALL"));
  ASSERT_TRUE(Hears(c, "random failed: the lobby filter is not valid"));
  ASSERT_TRUE(c.client->JoinRoom("support-1"));
  ASSERT_TRUE(Hears(c, "join failed: the room is full"));  // the rooms are still there
}

TEST_F(RoomServerTest, AKilledServersPlayerIsGoneForTheOtherWithinThePresenceExpiry) {
  Player& a = Connected(*servers[0]);
  Player& b = Connected(*servers[1]);
  RoomOptions two;
  two.maxPlayers = 2;
  ASSERT_TRUE(a.client->JoinOrCreateRoom("match", two, {}));
  ASSERT_TRUE(Hears(a, "joined"));
  ASSERT_TRUE(b.client->JoinOrCreateRoom("match", two, {}));
  ASSERT_TRUE(Hears(a, "entered 2"));
  servers[1]->Abandon();
  ASSERT_TRUE(Hears(b, "connection fail"));
  ASSERT_TRUE(Hears(a, "player left 2", 5));
  EXPECT_EQ(a.client->otherPlayerCount(), 0);
}

TEST_F(RoomServerTest, TheTestSwitchesDropReorderAndLimit) {
  RoomServerOptions lossy;
  lossy.dropEveryNthUnreliable = 2;
  servers.push_back(Server(lossy));
  RoomServerOptions reordering;
  reordering.reorderUnreliable = true;
  reordering.maxUsers = 2;
  servers.push_back(Server(reordering));

  for (size_t s : {2u, 3u}) {
    SCOPED_TRACE(s);
    Player& a = Connected(*servers[0]);
    Player& b = Connected(*servers[s]);
    RoomOptions two;
    two.maxPlayers = 2;
    const std::string room = "r" + std::to_string(s);
    ASSERT_TRUE(a.client->JoinOrCreateRoom(room, two, {}));
    ASSERT_TRUE(Hears(a, "joined"));
    ASSERT_TRUE(b.client->JoinOrCreateRoom(room, two, {}));
    ASSERT_TRUE(Hears(b, "joined"));
    ASSERT_TRUE(Hears(a, "entered 2"));
    a.log.Take();
    for (const char* text : {"1", "2", "3", "4"}) b.client->RaiseEvent(8, Bytes(text), false, 1);
    b.client->RaiseEvent(1, Bytes("end"), true, 0);
    ASSERT_TRUE(Hears(a, "event 1 from 2: end"));
    const Lines expected = s == 2 ? Lines{"event 8 from 2: 1", "event 8 from 2: 3", "event 1 from 2: end"}
                                  : Lines{"event 8 from 2: 2", "event 8 from 2: 1", "event 8 from 2: 4",
                                          "event 8 from 2: 3", "event 1 from 2: end"};
    EXPECT_EQ(a.log.Take(), expected);
  }
  Connected(*servers[3]);  // the second user of that server
  Player& third = pool.New(servers[3]->port());
  ASSERT_TRUE(third.client->Connect("app-id", "tabletennis"));
  ASSERT_TRUE(Hears(third, "max ccu"));
  EXPECT_EQ(third.client->connectionState(), ClientState::Disconnected);
  servers[0]->DropConnections();
  ASSERT_TRUE(Hears(pool[0], "connection fail"));
}

// Redis restarted while two players of two servers relay a match: both servers live on, drop
// their players (whose clients see their connection lost, not the other leaving), load their
// scripts into the new Redis and make and relay rooms again.
TEST_F(RoomServerTest, ARedisRestartDropsThePlayersAndTheServersServeAgain) {
  Player& a = Connected(*servers[0]);
  Player& b = Connected(*servers[1]);
  RoomOptions two;
  two.maxPlayers = 2;
  ASSERT_TRUE(a.client->JoinOrCreateRoom("match", two, {}));
  ASSERT_TRUE(Hears(a, "joined"));
  ASSERT_TRUE(b.client->JoinOrCreateRoom("match", two, {}));
  ASSERT_TRUE(Hears(b, "joined"));
  ASSERT_TRUE(Hears(a, "entered 2"));
  ASSERT_TRUE(b.client->RaiseEvent(1, Bytes("before"), true, 0));
  ASSERT_TRUE(Hears(a, "event 1 from 2: before"));
  a.log.Take();
  b.log.Take();

  ASSERT_TRUE(redis.Restart()) << redis.error();
  // A stream of events meets the restart: the servers notice and drop their players.
  ASSERT_TRUE(Until([&] {
    if (b.client->peerState() == PeerState::Joined) b.client->RaiseEvent(8, Bytes("pos"), false, 1);
    return a.log.Has("connection fail") && b.log.Has("connection fail");
  }));
  EXPECT_FALSE(a.log.Has("player left 2"));
  EXPECT_FALSE(b.log.Has("player left 1"));

  // Rooms are made and relayed again once Redis answers, by the same servers (a connect is
  // refused until then).
  const auto connectedOnceBack = [&](RoomServer& server) {
    std::unique_ptr<Player> connected;
    EXPECT_TRUE(Until(
        [&] {
          auto p = std::make_unique<Player>(server.port());
          p->client->SetAutoJoinLobby(true);
          p->client->Connect("app-id", "tabletennis");
          const auto end = Clock::now() + std::chrono::seconds(2);
          while (Clock::now() < end && !p->log.Has("lobby") &&
                 p->client->connectionState() != ClientState::Disconnected) {
            p->client->Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
          if (!p->log.Has("lobby")) return false;
          connected = std::move(p);
          return true;
        },
        15));
    return connected;
  };
  std::unique_ptr<Player> c = connectedOnceBack(*servers[0]);
  std::unique_ptr<Player> d = connectedOnceBack(*servers[1]);
  ASSERT_TRUE(c && d);
  Player& cp = Add(std::move(c));
  Player& dp = Add(std::move(d));
  ASSERT_TRUE(cp.client->CreateRoom("again", two, TypedLobby::NoLobby()));
  ASSERT_TRUE(Hears(cp, "joined"));
  ASSERT_TRUE(dp.client->JoinRoom("again"));
  ASSERT_TRUE(Hears(dp, "joined"));
  ASSERT_TRUE(dp.client->RaiseEvent(1, Bytes("after"), true, 0));
  ASSERT_TRUE(Hears(cp, "event 1 from 2: after"));
}

// A connection that never finishes its WebSocket handshake is closed after 5 s; so is an open
// one that answers nothing (here with a short idle time), while a client that pings stays, and so
// does one that sends nothing but answers the server's pings.
TEST_F(RoomServerTest, AnUnfinishedHandshakeAndASilentConnectionAreClosed) {
  RoomServerOptions quick;
  quick.idleTimeoutMs = 600;
  servers.push_back(Server(quick));
  RawClient half;
  ASSERT_TRUE(half.Connect(servers[0]->port()));
  const std::string partial = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  ASSERT_EQ(::send(half.ws.next_layer().native_handle(), partial.data(), partial.size(), 0),
            static_cast<ssize_t>(partial.size()));
  RawClient silent;
  ASSERT_TRUE(silent.Connect(servers[2]->port()));
  ASSERT_TRUE(silent.Handshake());
  Player& live = Connected(*servers[2]);
  RawClient answering;
  ASSERT_TRUE(answering.Connect(servers[2]->port()));
  ASSERT_TRUE(answering.Handshake());
  // Its reads answer pings; it ends when the connection does.
  std::atomic<bool> answeringClosed{false};
  std::thread answeringReads([&] {
    while (answering.Next()) {
    }
    answeringClosed = true;
  });

  const std::optional<double> silentAfter = silent.SecondsUntilClosed();
  ASSERT_TRUE(silentAfter.has_value());
  EXPECT_LT(*silentAfter, 2.0);
  const std::optional<double> halfAfter = half.SecondsUntilClosed();
  ASSERT_TRUE(halfAfter.has_value());
  // Counted from the connect, a moment before the silent one's close.
  EXPECT_GT(*halfAfter + *silentAfter, 4.5);
  EXPECT_LT(*halfAfter + *silentAfter, 6.5);
  EXPECT_FALSE(Until([&] { return live.log.Has("connection fail"); }, 0.3));
  EXPECT_EQ(live.client->connectionState(), ClientState::Connected);
  // Several idle times have passed.
  EXPECT_FALSE(answeringClosed);
  ::shutdown(answering.ws.next_layer().native_handle(), SHUT_RDWR);
  answeringReads.join();
}

// A player that stops reading while the room's events pour in is dropped once its send queue
// passes the bound; the others of its room hear it leave and get every event in order.
TEST_F(RoomServerTest, AClientThatStopsReadingIsDroppedAndTheOthersGoOn) {
  RoomServerOptions bounded;
  bounded.maxQueuedBytes = 256 * 1024;
  servers.push_back(Server(bounded));
  RawClient slow;
  ASSERT_TRUE(slow.Connect(servers[2]->port(), 4096));
  ASSERT_TRUE(slow.Handshake());
  RoomRequest hello;
  hello.op = RoomRequest::Op::Connect;
  hello.appId = "app-id";
  hello.appName = "tabletennis";
  slow.Send(hello);
  ASSERT_EQ(slow.Next()->kind, RoomReport::Kind::ConnectedToMaster);
  RoomRequest join;
  join.op = RoomRequest::Op::JoinOrCreateRoom;
  join.name = "flood";
  join.options.maxPlayers = 3;
  slow.Send(join);
  std::optional<RoomReport> r;
  do {
    r = slow.Next();
  } while (r && r->kind != RoomReport::Kind::CreatedRoom);
  ASSERT_TRUE(r);

  Player& sender = Connected(*servers[2]);
  Player& reader = Connected(*servers[0]);
  RoomOptions three;
  three.maxPlayers = 3;
  ASSERT_TRUE(sender.client->JoinOrCreateRoom("flood", three, {}));
  ASSERT_TRUE(Hears(sender, "joined"));
  ASSERT_TRUE(reader.client->JoinOrCreateRoom("flood", three, {}));
  ASSERT_TRUE(Hears(sender, "entered 3"));
  reader.log.Take();
  constexpr int kEvents = 600;
  const std::string padding(16 * 1024, 'x');
  // In batches the reader keeps up with, so only the one that stopped reading falls behind.
  int sent = 0;
  const auto received = [&] {
    int got = 0;
    for (const std::string& line : reader.log.lines) got += line.rfind("event 1 from 2: ", 0) == 0;
    return got;
  };
  ASSERT_TRUE(Until(
      [&] {
        if (received() == sent) {
          for (int k = 0; k < 40 && sent < kEvents; ++k) {
            sender.client->RaiseEvent(1, Bytes(std::to_string(sent++) + padding), true, 0);
          }
        }
        return received() == kEvents && sender.log.Has("player left 1") && reader.log.Has("player left 1");
      },
      30));
  int next = 0;
  for (const std::string& line : reader.log.lines) {
    if (line.rfind("event 1 from 2: ", 0) != 0) continue;
    ASSERT_EQ(line.substr(16, line.size() - 16 - padding.size()), std::to_string(next++));
  }
  EXPECT_EQ(sender.client->connectionState(), ClientState::Connected);
}

// The game's facade, made as the game makes it, reaches the room server of its setting and reads
// a chat line a player of another server sends.
TEST_F(RoomServerTest, TheGamesFacadeTalksToTheRoomServerOfItsSetting) {
  engine::Runtime::Reset();
  engine::CommandLine::Set("room-server", "127.0.0.1:" + std::to_string(servers[0]->port()));
  ZbNetwork& network = ZbNetwork::instance();
  engine::CommandLine::Set("room-server", std::nullopt);
  ASSERT_NE(dynamic_cast<RoomServerClient*>(&dynamic_cast<ZbNetworkRoomService&>(network).client()), nullptr);
  const auto frames = [&](const std::function<bool()>& done) {
    return Until([&] {
      engine::Runtime::Step();
      return done();
    });
  };
  ASSERT_TRUE(network.Start("tabletennis"));
  ASSERT_TRUE(frames([&] { return network.isReady(); }));
  ASSERT_TRUE(network.CreateRoom("support-7", "", 2, false));
  ASSERT_TRUE(frames([&] { return network.isReady(); }));

  Player& peer = Connected(*servers[1], "tabletennis", ZbNetworkRoomService::kAppId);
  ASSERT_TRUE(peer.client->JoinRoom("support-7"));
  ASSERT_TRUE(Hears(peer, "joined"));
  ASSERT_TRUE(frames([&] { return network.ConnectedPlayers() == 1; }));
  const std::vector<uint8_t> chat = facade_testing::Bytes().s("Good game!").Message(6);
  ASSERT_TRUE(peer.client->RaiseEvent(1, chat, true, 1));

  struct Reader : ZbNetworkDeserializer {
    std::vector<std::string> lines;
    void Deserialize(int32_t kind, ZbNetwork& n) override {
      if (kind != static_cast<int32_t>(ZbNetworkMessageType::MultiplayerMessage)) return;
      MPresetMessage m;
      m.Deserialize(n);
      lines.push_back(m.msg);
    }
  } reader;
  auto poll = network.onMessageReceived().Connect([&](ZbNetwork& n) { n.PollMessage(reader); });
  ASSERT_TRUE(frames([&] { return !reader.lines.empty(); }));
  EXPECT_EQ(reader.lines, (std::vector<std::string>{"Good game!"}));
  EXPECT_GE(network.ping(), 0);

  network.StopServer();
  ASSERT_TRUE(Hears(peer, "player left 1"));
  engine::Runtime::Reset();
}

}  // namespace
