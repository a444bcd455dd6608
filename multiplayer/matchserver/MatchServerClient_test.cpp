/*
 * Drives the match finder, the room client and the WebSocket connection against a match server on
 * loopback. A test starts a server whose options set its behaviour, steps the engine by hand until
 * a condition holds, and then compares the client's state with the server's counters. Nothing on
 * the client's engine side moves unless frames are stepped, so each wait goes through StepUntil.
 * The replaced clock and the trusted certificates are static settings that outlive a fixture,
 * which is why TearDown puts them back. The address test needs no server and runs without the
 * fixture.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/Seam.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/match-server/MatchTestServer.h"
#include "multiplayer/match-server/TestCertificate.h"
#include "multiplayer/matchserver/FindMatch.h"
#include "multiplayer/matchserver/MatchServer.h"
#include "multiplayer/matchserver/RoomServer.h"
#include "multiplayer/matchserver/WebSocketConnection.h"

namespace matchserver {
namespace {

using Bytes = std::vector<uint8_t>;
using ConnectionState = RoomServer::ConnectionState;

// The engine and a match server on loopback; frames step at 60 a second and the silence clock
// moves with them, so 8 s of silence are 480 frames.
class MatchServerClientTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The clock reads clockMs_ through this at each call, so it must be taken out again before the
    // fixture is gone.
    Seam<WebSocketConnection::Clock>::Emplace(
        [this] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(clockMs_.load())); });
  }
  // The server stops first, and the clock is reset after the engine is torn down, so a connection
  // that ends during the teardown still finds the fixture's clock in place.
  void TearDown() override {
    if (server_) server_->Stop();
    EngineTest::TearDown();
    Seam<WebSocketConnection::Clock>::Reset();
    WebSocketConnection::SetTrustedCertificates("");
  }
  // An ASSERT in a helper returns from the helper alone: after a failed start the failure is
  // recorded, but the calling test goes on. A second call replaces the earlier server, and the new
  // one may have another port, so Url() has to be asked again.
  void StartServer(MatchTestServerOptions options = {}) {
    server_ = std::make_unique<MatchTestServer>(std::move(options));
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
  }
  // Needs StartServer first, since server_ is null until then.
  std::string Url() const { return "ws://" + server_->address() + "/"; }
  void Step() {
    engine::Runtime::Step(1.0f / 60.0f);
    // Integer division makes this 16 + 1 = 17 ms a step, a little more than the frame's 16.67 ms.
    // The clock thus never lags behind engine time: 8,000 ms have passed after 471 steps (471 * 17
    // = 8,007).
    if (clockFollowsFrames_) clockMs_ += 1000 / 60 + 1;
    // Real time for the socket and server threads. Without it the loop could use up its frames
    // before a loopback answer had a chance to arrive.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  // Tests the condition before each step, so one that already holds costs no frame, and once more
  // after the last step. The default of 2,000 frames is about 33 s of engine time and 34 s on the
  // silence clock. The result is false when the frames run out, so callers assert it where the
  // rest of the test depends on it.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Two requests from here differ in Guid and PlayerId and agree in game, player count and rating
  // name, which lets the server pair them.
  static ZbServ::MsgRequestMatch Request(const std::string& playerId) {
    ZbServ::MsgRequestMatch request;
    request.MsgType = static_cast<int32_t>(ZbServ::MessageType::MtMsgRequestMatch);
    request.Guid = "guid-" + playerId;
    request.RoomName = "Room 0";
    request.Players = 2;
    request.RatingChangeName = "default";
    request.GameType = "bocce";
    request.PlayerId = playerId;
    return request;
  }
  // Returns once the join has an outcome, which may be Disconnected, so the caller checks the
  // state. The client's own waits, 7 s to connect and 6 s for the answer, come to about 780 frames
  // and fit within StepUntil's default.
  engine::Ref<RoomServer> Join(const std::string& room, bool create, const std::string& player = "",
                               const std::string& token = "") {
    engine::Ref<RoomServer> client = RoomServer::Create();
    client->ConnectToRoom({Url(), room, create, player, token});
    StepUntil([&] { return client->connectionState() != ConnectionState::Connecting; });
    return client;
  }

  // A server that accepts connections and counts their frames but answers no request.
  static MatchTestServerOptions Silent() {
    MatchTestServerOptions o;
    o.silent = true;
    return o;
  }
  static MatchTestServerOptions Errors() {
    MatchTestServerOptions o;
    o.errorAnswers = true;
    return o;
  }
  static MatchTestServerOptions Secure(const TestCertificate& certificate) {
    MatchTestServerOptions o;
    o.tlsCertificatePem = certificate.certificatePem;
    o.tlsPrivateKeyPem = certificate.privateKeyPem;
    return o;
  }
  // Connects one connection and steps until the connect has an outcome.
  WebSocketConnection::State ConnectOnce(const std::string& url) {
    engine::Ref<WebSocketConnection> connection = WebSocketConnection::Create();
    connection->Connect(url);
    StepUntil([&] { return connection->state() != WebSocketConnection::State::Connecting; });
    // Read before the connection is destroyed, so the result is the outcome of the connect and not
    // the state that destruction leaves.
    const WebSocketConnection::State state = connection->state();
    connection->DestroyConnection();
    return state;
  }
  static MatchTestServerOptions Named(std::string name) {
    MatchTestServerOptions o;
    o.serverName = std::move(name);
    return o;
  }

  // Atomic because the I/O thread may read the clock while a step moves it.
  std::atomic<int64_t> clockMs_{1'000'000};
  // Off: frames leave the clock alone, so a time the I/O thread stamps is the clock's one value.
  bool clockFollowsFrames_ = true;
  std::unique_ptr<MatchTestServer> server_;
};

// Checks how an address splits into its parts, which hosts count as loopback, and which scheme
// ServerUrl picks from that.
TEST(WebSocketAddressTest, SchemesPortsPathsAndLoopbackHosts) {
  struct Case {
    const char* url;
    bool ok;
    bool secure;
    uint16_t port;
    const char* host;
    const char* target;
  };
  // Without a port the scheme decides: 80 for ws, 443 for wss. Without a path the target is "/".
  // Ports 0 and 65536 lie just outside the valid range. The columns after ok are placeholders in
  // the refused rows.
  const Case cases[] = {
      {"ws://127.0.0.1:8080/", true, false, 8080, "127.0.0.1", "/"},
      {"ws://room.example", true, false, 80, "room.example", "/"},
      {"wss://room.example", true, true, 443, "room.example", "/"},
      {"wss://room.example:8443/match", true, true, 8443, "room.example", "/match"},
      {"http://room.example/", false, false, 0, "", ""},
      {"wss:/room.example/", false, false, 0, "", ""},
      {"wss://:443/", false, false, 0, "", ""},
      {"wss://room.example:0/", false, false, 0, "", ""},
      {"wss://room.example:65536/", false, false, 0, "", ""},
      {"wss://user@room.example/", false, false, 0, "", ""},
      {"wss://room.example/a b", false, false, 0, "", ""},
  };
  for (const Case& c : cases) {
    const std::optional<WebSocketAddress> address = WebSocketAddress::Parse(c.url);
    ASSERT_EQ(address.has_value(), c.ok) << c.url;
    // A refused address has no parts to compare.
    if (!address) continue;
    EXPECT_EQ(address->secure, c.secure) << c.url;
    EXPECT_EQ(address->port, c.port) << c.url;
    EXPECT_EQ(address->host, c.host) << c.url;
    EXPECT_EQ(address->target, c.target) << c.url;
  }
  // The whole 127.x.x.x block counts as loopback, not just 127.0.0.1.
  for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "::1"}) {
    EXPECT_TRUE(WebSocketAddress::IsLoopbackHost(host)) << host;
  }
  for (const char* host : {"10.0.0.1", "128.0.0.1", "room.example", "localhost.example", ""}) {
    EXPECT_FALSE(WebSocketAddress::IsLoopbackHost(host)) << host;
  }
  // A room server named by the match server is reached over TLS unless it is on this machine.
  EXPECT_EQ(MatchServer::ServerUrl("127.0.0.1:8080"), "ws://127.0.0.1:8080/");
  // A name without a port gives an address without one, which leaves the port to the scheme's
  // default.
  EXPECT_EQ(MatchServer::ServerUrl("localhost"), "ws://localhost/");
  EXPECT_EQ(MatchServer::ServerUrl("room.example:8080"), "wss://room.example:8080/");
  EXPECT_EQ(MatchServer::ServerUrl("10.0.0.1"), "wss://10.0.0.1/");
}

// Takes one server through the cases of trust and name: an unknown root, a trusted root with a
// matching name, a plain connection, and a trusted root whose certificate names other hosts. The
// trusted set changes between the steps, so their order matters.
TEST_F(MatchServerClientTest, SecureConnectionsCheckTheServersCertificateAndName) {
  // Names both the IP address and the host name, because the two clients below reach the same
  // server by different ones.
  const TestCertificate certificate = TestCertificate::Make({"127.0.0.1", "localhost"});
  ASSERT_FALSE(certificate.certificatePem.empty());
  StartServer(Secure(certificate));
  const std::string port = std::to_string(server_->port());
  // A certificate no trusted root vouches for is refused before any frame.
  EXPECT_EQ(ConnectOnce("wss://127.0.0.1:" + port + "/"), WebSocketConnection::State::Closed);
  EXPECT_EQ(server_->framesReceived(), 0);

  // Trusted, it pairs two searches by its IP address and by its name.
  WebSocketConnection::SetTrustedCertificates(certificate.certificatePem);
  engine::Ref<FindMatch> a = FindMatch::Create();
  engine::Ref<FindMatch> b = FindMatch::Create();
  a->Find(Request("A"), "wss://127.0.0.1:" + port + "/");
  b->Find(Request("B"), "wss://localhost:" + port + "/");
  ASSERT_TRUE(StepUntil([&] { return a->isComplete() && b->isComplete(); }));
  ASSERT_TRUE(a->isRoomFound());
  ASSERT_TRUE(b->isRoomFound());
  EXPECT_EQ(a->roomCreated()->RoomName, b->roomCreated()->RoomName);
  // Frames both ways over TLS: a join, its answer and a relayed client message.
  engine::Ref<RoomServer> one = RoomServer::Create();
  one->ConnectToRoom({"wss://127.0.0.1:" + port + "/", "Secure", true, "one", ""});
  engine::Ref<RoomServer> two = RoomServer::Create();
  two->ConnectToRoom({"wss://localhost:" + port + "/", "Secure", true, "two", ""});
  ASSERT_TRUE(StepUntil([&] {
    return one->connectionState() == ConnectionState::JoinedRoom &&
           two->connectionState() == ConnectionState::JoinedRoom;
  }));
  std::vector<ZbServ::MsgClientMessage> heard;
  // The handler holds heard by reference. The connection is declared after it and so is destroyed
  // first, even when an ASSERT leaves the test early.
  engine::ScopedConnection listening =
      two->onClientMessage().Connect([&](const ZbServ::MsgClientMessage& m) { heard.push_back(m); });
  one->SendData(Bytes(30720, 3));
  ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard[0].PlayerId, "one");
  EXPECT_EQ(heard[0].Data->size(), 30720u);
  listening.Disconnect();

  // A plain connection to the TLS server gets nowhere.
  EXPECT_EQ(ConnectOnce("ws://127.0.0.1:" + port + "/"), WebSocketConnection::State::Closed);

  // A trusted certificate that names other hosts is refused.
  const TestCertificate other = TestCertificate::Make({"10.0.0.9", "room.example"});
  MatchTestServer elsewhere(Secure(other));
  std::string error;
  ASSERT_TRUE(elsewhere.Start(&error)) << error;
  // Both certificates go in as one joined PEM text. With the second root trusted as well, the
  // refusals below can only come from the host name.
  WebSocketConnection::SetTrustedCertificates(certificate.certificatePem + other.certificatePem);
  const std::string otherPort = std::to_string(elsewhere.port());
  EXPECT_EQ(ConnectOnce("wss://127.0.0.1:" + otherPort + "/"), WebSocketConnection::State::Closed);
  EXPECT_EQ(ConnectOnce("wss://localhost:" + otherPort + "/"), WebSocketConnection::State::Closed);
  EXPECT_EQ(elsewhere.framesReceived(), 0);
  // Against the first server both roots together still do.
  EXPECT_EQ(ConnectOnce("wss://127.0.0.1:" + port + "/"), WebSocketConnection::State::Connected);
  elsewhere.Stop();
}

// A silent server keeps answers out of the way, so the order of the onSent calls shows the order
// of the queue alone.
TEST_F(MatchServerClientTest, TheSendQueueKeepsPriorityOrderBehindTheSendInFlight) {
  StartServer(Silent());
  engine::Ref<WebSocketConnection> connection = WebSocketConnection::Create();
  connection->Connect(Url());
  ASSERT_TRUE(StepUntil([&] { return connection->state() == WebSocketConnection::State::Connected; }));
  std::vector<std::string> sent;
  const auto record = [&](const std::string& name, int priority) {
    WebSocketSendMessage message;
    message.priority = priority;
    message.byteData = Bytes{0x08, 0x07};
    // The name is copied because the callback runs after record has returned, while sent is held
    // by reference and has to outlive the sends.
    message.onSent = [&sent, name](bool ok) { sent.push_back(name + (ok ? "" : " failed")); };
    return message;
  };
  connection->SendWrite(record("first", 0));
  // Without this step "first" would still be waiting, and "one" with its higher priority would
  // overtake it.
  Step();  // the first record is taken and in flight
  connection->SendWrite(record("zero a", 0));
  connection->SendWrite(record("one", 1));
  connection->SendWrite(record("zero b", 0));
  ASSERT_TRUE(StepUntil([&] { return sent.size() == 4; }));
  // "one" passes both waiting records of priority 0, and those two keep the order in which they
  // were queued.
  EXPECT_EQ(sent, (std::vector<std::string>{"first", "one", "zero a", "zero b"}));
  // The client's callback says nothing about when the server has read the frame, so the count is
  // waited for.
  EXPECT_TRUE(StepUntil([&] { return server_->framesReceived() == 4; }));

  // Empty bytes go as the text; with no text either the send fails.
  WebSocketSendMessage neither;
  neither.byteData = Bytes{};
  neither.onSent = [&](bool ok) { sent.push_back(ok ? "neither" : "neither failed"); };
  connection->SendWrite(std::move(neither));
  ASSERT_TRUE(StepUntil([&] { return sent.size() == 5; }));
  EXPECT_EQ(sent.back(), "neither failed");
}

// The silence is counted in whole seconds and must exceed 7: 7,999 ms count as 7 and are still in
// time, 8,000 ms count as 8 and are not.
TEST_F(MatchServerClientTest, SilenceTimesOutAfterMoreThanSevenWholeSeconds) {
  StartServer(Silent());
  engine::Ref<WebSocketConnection> connection = WebSocketConnection::Create();
  EXPECT_FALSE(connection->isInTimeout());
  // A minute passes before there is a connection, which shows that time spent closed does not
  // count as silence.
  clockMs_ += 60'000;
  EXPECT_FALSE(connection->isInTimeout());  // closed: never in time-out
  clockFollowsFrames_ = false;              // the handshake's time stamp is then exactly the clock's value
  connection->Connect(Url());
  ASSERT_TRUE(StepUntil([&] { return connection->state() == WebSocketConnection::State::Connected; }));
  clockMs_ += 7'999;
  EXPECT_FALSE(connection->isInTimeout());
  clockMs_ += 1;
  EXPECT_TRUE(connection->isInTimeout());
  // A connection refused at once (a bad address) ends in Closed.
  engine::Ref<WebSocketConnection> bad = WebSocketConnection::Create();
  bad->Connect("http://127.0.0.1:1/");
  // No frame is stepped here: Connect itself sets the state when the address does not parse.
  EXPECT_EQ(bad->state(), WebSocketConnection::State::Closed);
}

// Both answers must name the same room and carry the same token, as the two players join with
// them, but give each player an index of their own.
TEST_F(MatchServerClientTest, TwoRequestsOfOneGameArePairedInOneRoom) {
  StartServer();
  engine::Ref<FindMatch> a = FindMatch::Create();
  engine::Ref<FindMatch> b = FindMatch::Create();
  a->Find(Request("A"), Url());
  b->Find(Request("B"), Url());
  ASSERT_TRUE(StepUntil([&] { return a->isComplete() && b->isComplete(); }));
  ASSERT_TRUE(a->isRoomFound());
  ASSERT_TRUE(b->isRoomFound());
  EXPECT_EQ(a->roomCreated()->RoomName, b->roomCreated()->RoomName);
  EXPECT_EQ(a->roomCreated()->ServerName, server_->address());
  EXPECT_NE(a->roomCreated()->PlayerIndex, b->roomCreated()->PlayerIndex);
  EXPECT_EQ(a->roomCreated()->RoomAuthToken, b->roomCreated()->RoomAuthToken);
  // A search with its answer in hand still counts as running until StopFind.
  EXPECT_TRUE(a->isRunning());
  a->StopFind();
  EXPECT_FALSE(a->isRunning());
}

TEST_F(MatchServerClientTest, ASilentServerGetsTheRequestAgainAndNoRoomAfterTheFourthAttempt) {
  StartServer(Silent());
  engine::Ref<FindMatch> find = FindMatch::Create();
  find->Find(Request("A"), Url());
  ASSERT_TRUE(StepUntil([&] { return server_->framesReceived() == 1; }));
  // Nothing for 8 s: the request goes again on a new connection.
  for (int i = 0; i < 400; ++i) Step();
  // 400 steps are 6,800 ms on the clock, short of the 8 s limit, so the first connection must
  // still be the one in use. The 200 further frames allowed below take the total to 10.2 s, past
  // the limit.
  EXPECT_EQ(server_->connectionsAccepted(), 1);
  ASSERT_TRUE(StepUntil([&] { return server_->framesReceived() == 2; }, 200));
  EXPECT_EQ(server_->connectionsAccepted(), 2);
  // About 24 s of silence remain, for the second, third and fourth attempts. At 17 ms a step that
  // is some 1,400 frames, well inside the 3,000.
  ASSERT_TRUE(StepUntil([&] { return find->isComplete(); }, 3000));
  EXPECT_FALSE(find->isRoomFound());
  EXPECT_EQ(find->attempts(), 4);
  // One frame per attempt: the request is not repeated on a connection that stays silent.
  EXPECT_EQ(server_->framesReceived(), 4);
}

// An error answer uses up an attempt just as silence does, and the next attempt opens a new
// connection, hence four accepted connections.
TEST_F(MatchServerClientTest, AnAnswerWithAnErrorIsAFailedAttempt) {
  StartServer(Errors());
  engine::Ref<FindMatch> find = FindMatch::Create();
  find->Find(Request("A"), Url());
  ASSERT_TRUE(StepUntil([&] { return find->isComplete(); }));
  EXPECT_FALSE(find->isRoomFound());
  EXPECT_EQ(server_->connectionsAccepted(), 4);
}

TEST_F(MatchServerClientTest, ARoomServerNameThatIsNotHostAndPortIsAFailedAttempt) {
  for (const char* name : {"127.0.0.1:8080", "localhost", "room.example"}) {
    EXPECT_TRUE(MatchServer::ValidServerName(name)) << name;
  }
  for (const char* name : {"", "ws://127.0.0.1:80", "127.0.0.1:80/x", "127.0.0.1:0", "127.0.0.1:65536",
                           "user@127.0.0.1", "127.0.0.1:", "a b", "127.0.0.1:80:1"}) {
    EXPECT_FALSE(MatchServer::ValidServerName(name)) << name;
  }
  // The server pairs the two searches but hands out a name with a path in it, so the answer
  // arrives without an error and still must not count as a room.
  StartServer(Named("evil/path"));
  engine::Ref<FindMatch> a = FindMatch::Create();
  engine::Ref<FindMatch> b = FindMatch::Create();
  a->Find(Request("A"), Url());
  b->Find(Request("B"), Url());
  // Each search may go through all its attempts, so the bound is twice the default.
  ASSERT_TRUE(StepUntil([&] { return a->isComplete() && b->isComplete(); }, 4000));
  EXPECT_FALSE(a->isRoomFound());
}

// Follows one room through three joins: the player count, a relayed message, two map updates, and
// the state a late player receives.
TEST_F(MatchServerClientTest, PlayersJoinRelayAndMergeTheRoomMap) {
  StartServer();
  engine::Ref<RoomServer> first = Join("Room0", true, "one");
  ASSERT_EQ(first->connectionState(), ConnectionState::JoinedRoom);
  EXPECT_EQ(first->playerId(), "one");
  EXPECT_EQ(first->connectedPlayers(), 1);
  engine::Ref<RoomServer> second = Join("Room0", false, "two");
  ASSERT_EQ(second->connectionState(), ConnectionState::JoinedRoom);
  // The first player learns of the second through a separate count message, which may arrive after
  // the second player's join is complete.
  EXPECT_TRUE(StepUntil([&] { return first->connectedPlayers() == 2; }));

  std::vector<ZbServ::MsgClientMessage> heard;
  engine::ScopedConnection listening =
      second->onClientMessage().Connect([&](const ZbServ::MsgClientMessage& m) { heard.push_back(m); });
  first->SendData(Bytes(30720, 0));
  ASSERT_TRUE(StepUntil([&] { return !heard.empty(); }));
  EXPECT_EQ(heard[0].PlayerId, "one");
  EXPECT_EQ(heard[0].Data->size(), 30720u);
  listening.Disconnect();

  first->SendMap({{"testFloat", 1.3f}, {"testInt", int32_t{2}}, {"testString", std::string("string")}});
  ASSERT_TRUE(StepUntil([&] { return second->roomMap()->size() == 3; }));
  // The second update changes one key and carries an int64, which RoomMap leaves out. Merging must
  // give testInt 5, keep the other two entries and add none.
  first->SendMap({{"testInt", int32_t{5}}, {"skipped", int64_t{7}}});
  // Waits for the value, because the size is already 3 and would not show that the update has
  // arrived.
  ASSERT_TRUE(StepUntil([&] { return std::get<int32_t>(second->roomMap()->at("testInt")) == 5; }));
  EXPECT_EQ(std::get<std::string>(second->roomMap()->at("testString")), "string");
  EXPECT_FLOAT_EQ(std::get<float>(second->roomMap()->at("testFloat")), 1.3f);
  EXPECT_EQ(second->roomMap()->count("skipped"), 0u);

  // A third player finds the map in the join answer.
  engine::Ref<RoomServer> third = Join("Room0", false, "three");
  ASSERT_EQ(third->connectionState(), ConnectionState::JoinedRoom);
  EXPECT_EQ(third->roomMap()->size(), 3u);
  EXPECT_EQ(third->connectedPlayers(), 3);
}

// Covers a reconnect to a room that still exists, and one to a room that went away with its
// server.
TEST_F(MatchServerClientTest, ReconnectAsksForTheRoomWithoutCreatingIt) {
  StartServer();
  engine::Ref<RoomServer> room = Join("Room0", true);
  ASSERT_EQ(room->connectionState(), ConnectionState::JoinedRoom);
  room->Reconnect();
  EXPECT_FALSE(room->connectArguments().createIfNotExists);
  StepUntil([&] { return room->connectionState() != ConnectionState::Connecting; });
  EXPECT_EQ(room->connectionState(), ConnectionState::JoinedRoom);
  // A room that is not there is not made by a reconnect.
  engine::Ref<RoomServer> other = Join("Elsewhere", true);
  server_->Stop();
  // The new server knows none of the old one's rooms.
  StartServer();
  other->ConnectToRoom({Url(), "Elsewhere", true, "", ""});
  // No frame is stepped between the two calls, so the join that would create the room is replaced
  // before it can be sent.
  other->Reconnect();
  EXPECT_FALSE(other->connectArguments().createIfNotExists);
  // A refusal does not end the client's wait for an answer. The state stays Connecting until the 6
  // s are over, about 360 frames, and 1,000 leave room for that.
  StepUntil([&] { return other->connectionState() != ConnectionState::Connecting; }, 1000);
  EXPECT_EQ(other->connectionState(), ConnectionState::Disconnected);
}

// The room comes from a real match, since that is what gives it a token to compare. The same
// player is refused with another token and let in with the right one.
TEST_F(MatchServerClientTest, AJoinWithTheWrongTokenOrAnErrorIsRefused) {
  StartServer();
  engine::Ref<FindMatch> a = FindMatch::Create();
  engine::Ref<FindMatch> b = FindMatch::Create();
  a->Find(Request("A"), Url());
  b->Find(Request("B"), Url());
  ASSERT_TRUE(StepUntil([&] { return a->isRoomFound() && b->isRoomFound(); }));
  const std::string roomName = a->roomCreated()->RoomName;
  EXPECT_EQ(Join(roomName, false, "A", "wrong")->connectionState(), ConnectionState::Disconnected);
  EXPECT_EQ(Join(roomName, false, "A", a->roomCreated()->RoomAuthToken)->connectionState(),
            ConnectionState::JoinedRoom);
}

TEST_F(MatchServerClientTest, MessagesAreBoundedAtSixtyFourThousandBytes) {
  StartServer(Silent());
  // Silent: the join is never answered, but the connection is open while the join waits.
  engine::Ref<RoomServer> room = RoomServer::Create();
  room->ConnectToRoom({Url(), "Room0", true, "", ""});
  // The connection appears some frames after ConnectToRoom, so it is tested for null before it is
  // asked.
  ASSERT_TRUE(StepUntil([&] { return room->connection() && room->connection()->readyToReceive(); }));
  // A MsgMatchMessage of 64000 bytes is queued, one of 64001 refused.
  ZbServ::MsgClientMessage inner;
  inner.Data = Bytes(63990, 7);
  const size_t innerSize = ProtoIO::SerializeToByteArray(inner)->size();
  // Built the way SendGameMessage wraps a model, in order to measure how much the wrapping adds.
  ZbServ::MsgMatchMessage wrapped;
  wrapped.MsgType = 13;
  wrapped.Data = *ProtoIO::SerializeToByteArray(inner);
  const size_t wrappedSize = ProtoIO::SerializeToByteArray(wrapped)->size();
  // Changes the payload by exactly what the wrapped size is off from 64,000. If the wrapped size
  // were larger, the unsigned difference would wrap round and the sum would still come out right,
  // as a shorter payload.
  inner.Data->resize(inner.Data->size() + (64000 - wrappedSize));
  // Holds only if no length field changed its width with the new size; otherwise the wrapped
  // message would miss 64,000 by that difference.
  ASSERT_EQ(ProtoIO::SerializeToByteArray(inner)->size(), innerSize + (64000 - wrappedSize));
  // Taken as a base because the queue need not be empty here. No frame is stepped before the last
  // check.
  const size_t before = room->connection()->queuedSends();
  room->SendGameMessage(inner);
  EXPECT_EQ(room->connection()->queuedSends(), before + 1);
  // One more byte makes the wrapped message 64,001 bytes, and the unchanged count shows that it
  // was not queued.
  inner.Data->push_back(1);
  room->SendGameMessage(inner);
  EXPECT_EQ(room->connection()->queuedSends(), before + 1);
}

}  // namespace
}  // namespace matchserver
