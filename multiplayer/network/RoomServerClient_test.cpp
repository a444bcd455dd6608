/*
 * These tests check the parsing of the server address, the fallback when the setting is malformed,
 * and the time limits against servers that go quiet. The last one runs real sockets on loopback: a
 * server thread holds two connections open while the test thread calls Service() on both clients
 * and notes when each first reports something. It takes about five seconds, because it waits for
 * the real limits.
 */
#include "multiplayer/network/RoomServerClient.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>

#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/network/ZbNetwork.h"
#include "multiplayer/network/ZbNetworkRoomService.h"
#include "multiplayer/network/testing/ReportLog.h"

namespace {

using Address = RoomServerClient::Address;

TEST(RoomServerClientTest, TheAddressSettingIsHostColonPort) {
  struct Case {
    std::string text;
    std::optional<Address> address;
  };
  // The port cases sit on the edges: 65535 is the highest taken, 65536 is one over, and 123456 is
  // refused by its length. "::1:80" fails because its host part, "::1", has colons but no
  // brackets.
  const Case cases[] = {
      {"127.0.0.1:8790", Address{"127.0.0.1", 8790}},
      {"rooms.example-1.net:443", Address{"rooms.example-1.net", 443}},
      {"[::1]:9000", Address{"::1", 9000}},
      {"localhost:65535", Address{"localhost", 65535}},
      {"localhost", std::nullopt},
      {":8790", std::nullopt},
      {"host:", std::nullopt},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:123456", std::nullopt},
      {"host:80x", std::nullopt},
      {"host:-1", std::nullopt},
      {"ho st:80", std::nullopt},
      {"host/path:80", std::nullopt},
      {"[::1:80", std::nullopt},
      {"[]:80", std::nullopt},
      {"::1:80", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RoomServerClient::ParseAddress(c.text), c.address);
  }
}

TEST(RoomServerClientTest, ABadSettingIsSaidAndTheGameStaysOnItsOwnRoomSpace) {
  engine::Runtime::Reset();
  // Has no colon, so ParseAddress() gives nothing for it.
  engine::CommandLine::Set("room-server", "nowhere");
  std::vector<std::string> errors;
  // The sink has to be in place before instance() is called below, since the error is expected
  // during that call. Sink and setting are both removed before the first ASSERT, so a failure
  // there leaves neither behind.
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  auto* network = dynamic_cast<ZbNetworkRoomService*>(&ZbNetwork::instance());
  engine::Log::RemoveSink(sink);
  engine::CommandLine::Set("room-server", std::nullopt);
  ASSERT_NE(network, nullptr);
  // A null cast shows that the service runs on some other client than the room server's.
  EXPECT_EQ(dynamic_cast<RoomServerClient*>(&network->client()), nullptr);
  EXPECT_EQ(
      errors,
      (std::vector<std::string>{"--room-server takes HOST:PORT, not 'nowhere'; online play stays on this device"}));
  engine::Runtime::Reset();
}

// Two servers that stop answering: one accepts the connection and never does the handshake, the
// other does the handshake and then answers nothing. The first connect fails after the connect
// time limit; the second connection is lost once the server has been silent past the idle time.
TEST(RoomServerClientTest, AServerThatStopsAnsweringIsGivenUp) {
  namespace net = boost::asio;
  namespace websocket = boost::beast::websocket;
  using tcp = net::ip::tcp;
  using Clock = std::chrono::steady_clock;
  net::io_context io;
  // Port 0 lets the system pick a free port, which the clients read from local_endpoint(). The
  // acceptors listen from here on, so a client can connect before the thread reaches its accept().
  tcp::acceptor mute(io, {net::ip::make_address("127.0.0.1"), 0});
  tcp::acceptor frozen(io, {net::ip::make_address("127.0.0.1"), 0});
  std::atomic<bool> givenUp{false};
  std::thread server([&] {
    // Kept in a variable so that the connection stays open; closing it would give the client an
    // error instead of silence.
    tcp::socket held = mute.accept();
    websocket::stream<tcp::socket> ws(frozen.accept());
    // Nothing is read after the handshake, so the hello and the pings, the stream's own included,
    // go unanswered.
    ws.accept();
    // Holds both until the clients have given up.
    while (!givenUp) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  RoomServerClient never("127.0.0.1", mute.local_endpoint().port());
  RoomServerClient silent("127.0.0.1", frozen.local_endpoint().port());
  ReportLog neverLog(never);
  ReportLog silentLog(silent);
  const auto start = Clock::now();
  ASSERT_TRUE(never.Connect("app-id", "tabletennis"));
  ASSERT_TRUE(silent.Connect("app-id", "tabletennis"));
  std::optional<double> neverAt, silentAt;
  // Service() must be called throughout, as the logs get their lines from it. The 8 seconds end
  // the loop even if a client reports nothing.
  while ((!neverAt || !silentAt) && Clock::now() - start < std::chrono::seconds(8)) {
    never.Service();
    silent.Service();
    const double t = std::chrono::duration<double>(Clock::now() - start).count();
    if (!neverAt && !neverLog.lines.empty()) neverAt = t;
    if (!silentAt && !silentLog.lines.empty()) silentAt = t;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Must come before the join, or the server thread would go on sleeping in its loop.
  givenUp = true;
  server.join();
  EXPECT_EQ(neverLog.lines, (std::vector<std::string>{"connect failed: the room service failed"}));
  ASSERT_TRUE(neverAt);
  // The limit is 5 seconds; the margins allow for timer slack and the 10 ms polling.
  EXPECT_GT(*neverAt, 4.5);
  EXPECT_LT(*neverAt, 6.0);
  EXPECT_EQ(never.connectionState(), ClientState::Disconnected);
  // The handshake went through but the server never answered the hello: silent past the idle time.
  EXPECT_EQ(silentLog.lines, (std::vector<std::string>{"connection fail", "disconnected"}));
  ASSERT_TRUE(silentAt);
  // The idle time is also 5 seconds. The loose lower bound only shows that the connection was not
  // dropped straight after the handshake.
  EXPECT_GT(*silentAt, 2.0);
  EXPECT_LT(*silentAt, 6.0);
}

}  // namespace
