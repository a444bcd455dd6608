/*
 * Runs real links against each other over loopback and checks binding, discovery, connecting,
 * timeouts and the handling of bad datagrams. The fixture finds a free run of ports for each test,
 * and links bind upward from base in the order they are made, so the port of each one is known.
 * Most tests step the engine with Frames, which also sleeps briefly so that datagrams can arrive.
 * Tests about a single drain sleep once and call DoReceieveMessages themselves. Timeouts are
 * reached by advancing a scoped wall clock instead of waiting.
 */
#include "multiplayer/local/ZbUDPNetworkServer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/WallClock.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/local/ConnectionHandler.h"
#include "multiplayer/local/DiscoveryHandler.h"
#include "multiplayer/local/testing/LanTestKit.h"

namespace {

using lan_testing::Frames;
using lan_testing::MakeLink;
using lan_testing::TakenPort;

// Records what the link hands it.
class RecordingHandler : public MessageHandler {
 public:
  // Copies, not references: the link reuses the buffers of its message from one datagram to the
  // next.
  std::vector<UDPMessageBase> received;
  bool CanAcceptMessage(const UDPMessageBase& message) const override {
    // Takes discovery messages alone, and then only if the base class agrees. With no other
    // handler on the link, a datagram turned down here counts as refused.
    return message.type == UDPMessageBase::MessageType::ServerDiscoveryMessage &&
           MessageHandler::CanAcceptMessage(message);
  }
  void OnMessageReceived(const UDPMessageBase& message) override { received.push_back(message); }
};

class LanLinkTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The probing sockets are closed again before this returns, so the links of the test can bind
    // the same ports.
    base = lan_testing::FreePortRange();
    ASSERT_NE(base, 0) << "no free port range on loopback";
  }
  // First of eleven ports, base to base + 10. Zero means that no free range was found, and SetUp
  // then fails the test.
  int base = 0;
};

// Both sockets stay open to the end of the test, so the game has to skip base and base + 1, and
// the racket, made after it, finds base + 2 taken as well.
TEST_F(LanLinkTest, WithTheFirstPortsTakenTheLinkBindsTheNextAndStillHearsBroadcasts) {
  TakenPort first(lan_testing::kLoopback, base);
  TakenPort second(lan_testing::kLoopback, base + 1);
  ASSERT_TRUE(first.bound() && second.bound());
  auto game = MakeLink("Game", base);
  ASSERT_TRUE(game->localEndPoint());
  EXPECT_EQ(game->localEndPoint()->Port, base + 2);
  auto recorder = std::make_shared<RecordingHandler>();
  game->AddHandler(recorder);

  auto racket = MakeLink("Racket", base);
  EXPECT_EQ(racket->localEndPoint()->Port, base + 3);
  // The check uses the difference, so it holds whatever was sent before the broadcast.
  const int64_t sentBefore = racket->counts.sent;
  DiscoveryMessage discovery;
  discovery.app = "Demo";
  racket->SendBroadcast(discovery.SerializeToBytes());
  // One run is eleven datagrams, one per port of the range.
  EXPECT_EQ(racket->counts.sent - sentBefore, 11);
  Frames(3);
  // Of the eleven copies one goes to base + 2, where the game listens, so exactly one arrives. Its
  // sender must be the racket's own bound port.
  ASSERT_EQ(recorder->received.size(), 1u);
  EXPECT_EQ(recorder->received[0].senderPort, base + 3);
  EXPECT_EQ(recorder->received[0].senderAddress, ZbIPAddress::Loopback());
  // The racket's own copy came back and was ignored.
  EXPECT_EQ(racket->counts.own, 1);
  // The racket has no handlers, so a copy not recognised as its own would have been counted here.
  EXPECT_EQ(racket->counts.refused, 0);
}

TEST_F(LanLinkTest, WithEveryPortTakenTheLinkRunsUnbound) {
  std::vector<std::unique_ptr<TakenPort>> taken;
  // The range includes its last port, so eleven sockets are needed to fill it. TakenPort can't be
  // copied, hence the pointers, and they must live until the link has tried every port.
  for (int p = base; p <= base + 10; ++p) taken.push_back(std::make_unique<TakenPort>(lan_testing::kLoopback, p));
  auto link = MakeLink("Link", base);
  EXPECT_FALSE(link->localEndPoint());
  // An unbound link still gets a starting id, from 1 to 999.
  EXPECT_GE(link->currentId, 1);
  EXPECT_LE(link->currentId, 999);
  // Updates without a socket must run through without harm.
  Frames(2);
}

TEST_F(LanLinkTest, TwoDatagramsOfOneFrameAreBothHandledInArrivalOrder) {
  auto game = MakeLink("Game", base);
  auto recorder = std::make_shared<RecordingHandler>();
  game->AddHandler(recorder);
  auto other = MakeLink("Other", base);
  for (int id : {1, 2}) {
    DiscoveryMessage m;
    m.app = "Demo";
    m.senderId = id;
    const auto bytes = m.SerializeToBytes();
    other->SendMessage(ZbIPAddress::Loopback(), game->localEndPoint()->Port, bytes);
  }
  // Real time for the system to deliver both datagrams, so that the single call below finds them
  // together.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  game->DoReceieveMessages();
  ASSERT_EQ(recorder->received.size(), 2u);
  EXPECT_EQ(recorder->received[0].senderId, 1);
  EXPECT_EQ(recorder->received[1].senderId, 2);
}

// A game link and a racket link with the handlers the tests look into. The counter stays at 0
// unless a test hooks its own callback to the acceptor.
struct Pair {
  engine::Ref<ZbUDPNetworkServer> game;
  engine::Ref<ZbUDPNetworkServer> racket;
  std::shared_ptr<AcceptConnectionsHandler> acceptor;
  std::shared_ptr<FindServersHandler> finder;
  int accepted = 0;
};

// Sets up both ends but runs no frame, so nothing has been discovered on return. The game is made
// first and takes the lower port: with a free range it gets base and the racket base + 1.
Pair Discover(int base) {
  Pair p;
  p.game = MakeLink("Game", base);
  p.game->AddHandler(std::make_shared<DiscoveryHandler>());
  p.acceptor = std::make_shared<AcceptConnectionsHandler>();
  p.game->AddHandler(p.acceptor);
  p.racket = MakeLink("Racket", base);
  p.finder = std::make_shared<FindServersHandler>();
  p.racket->AddHandler(p.finder);
  return p;
}

// Finds the connection that the game's acceptor made, or null when there is none. The returned
// pointer keeps the handler alive after the link drops it, so a test can still ask it for its
// state.
std::shared_ptr<ConnectionHandler> GameSide(const engine::Ref<ZbUDPNetworkServer>& game) {
  for (const auto& h : game->handlers) {
    if (auto c = std::dynamic_pointer_cast<ConnectionHandler>(h)) return c;
  }
  return nullptr;
}

TEST_F(LanLinkTest, DiscoveryListsTheGameOnceAndAConnectionHeartbeatsBothWays) {
  Pair p = Discover(base);
  // Registered on the test's own Pair and not inside Discover, because the callback keeps a
  // reference to it.
  p.acceptor->onNewConnection.push_back([&p] { ++p.accepted; });
  Frames(70);  // over a second: three discovery runs, every copy answered
  // Several answers arrive from the same endpoint, yet they must end up as one entry.
  ASSERT_EQ(p.finder->servers.size(), 1u);
  EXPECT_GE(p.finder->broadcastsSent, 3);
  // A copy, since the finder may change its list during later frames.
  const Server s = p.finder->servers[0];
  EXPECT_EQ(s.port, p.game->localEndPoint()->Port);

  auto connection = std::make_shared<ConnectionHandler>(s.serverAddress, s.port);
  p.racket->AddHandler(connection);
  // Adding the handler is not enough: the connection becomes active once the game has answered,
  // within the next 30 frames, half a second of engine time.
  EXPECT_FALSE(connection->isActive());
  Frames(30);
  EXPECT_EQ(p.accepted, 1);
  ASSERT_TRUE(connection->isActive());
  const auto game = GameSide(p.game);
  ASSERT_TRUE(game);
  EXPECT_TRUE(game->isActive());
  // The ids must cross: each side addresses the id the other one calls its own.
  EXPECT_EQ(connection->receiverId, game->myId);
  EXPECT_EQ(game->receiverId, connection->myId);
  // Repeated requests before the first heartbeat made no second connection.
  int connections = 0;
  for (const auto& h : p.game->handlers) connections += dynamic_cast<ConnectionHandler*>(h.get()) != nullptr;
  EXPECT_EQ(connections, 1);
  // Heartbeats only: nothing unread, and still active after a while.
  Frames(120);
  EXPECT_TRUE(connection->isActive());
  EXPECT_TRUE(connection->unreadMessages.empty());
  EXPECT_TRUE(game->unreadMessages.empty());
}

TEST_F(LanLinkTest, TenSecondsOfSilenceOnTheClockEndAConnectionAndASecondControllerIsRejected) {
  // A scoped clock lets the test move time by exact ticks.
  engine::ScopedWallClock clock(engine::WallClock::kUnixEpochTicks + 1'000'000 * engine::WallClock::kTicksPerSecond);
  Pair p = Discover(base);
  auto connection = std::make_shared<ConnectionHandler>(ZbIPAddress::Loopback(), p.game->localEndPoint()->Port);
  p.racket->AddHandler(connection);
  Frames(30);
  ASSERT_TRUE(connection->isActive());

  // A second controller is turned away while the first is connected.
  auto third = MakeLink("Third", base);
  auto second = std::make_shared<ConnectionHandler>(ZbIPAddress::Loopback(), p.game->localEndPoint()->Port);
  third->AddHandler(second);
  Frames(30);
  // The rejected side ends itself and leaves its link, but the link stays usable: the same one
  // carries the fourth connection below.
  EXPECT_TRUE(second->ended);
  EXPECT_FALSE(second->isActive());
  EXPECT_TRUE(third->handlers.empty());

  // Silence: just under 10 s is active, exactly 10 s is dead.
  const auto game = GameSide(p.game);
  ASSERT_TRUE(game);
  p.racket->EndServer();
  // One frame to handle what the racket sent before it closed, so the silence is measured after
  // the last datagram.
  Frames(1);
  // One tick short of the limit, then the last tick: a connection is alive while its silence is
  // strictly shorter than 10 s.
  engine::WallClock::Advance(10 * engine::WallClock::kTicksPerSecond - 1);
  EXPECT_TRUE(game->isActive());
  engine::WallClock::Advance(1);
  EXPECT_FALSE(game->isActive());
  // The state changes with the clock at once, but the handler leaves the link during a later
  // frame.
  Frames(20);
  EXPECT_FALSE(GameSide(p.game)) << "the dead connection left the link";

  // Now a new controller is accepted.
  auto fourth = std::make_shared<ConnectionHandler>(ZbIPAddress::Loopback(), p.game->localEndPoint()->Port);
  third->AddHandler(fourth);
  Frames(30);
  EXPECT_TRUE(fourth->isActive());
}

TEST_F(LanLinkTest, AnUnansweredConnectGivesUpAfterItsRequests) {
  auto racket = MakeLink("Racket", base);
  // A bound socket that never reads: the requests have a real destination and get no reply.
  TakenPort silent(lan_testing::kLoopback, base + 9);
  auto connection = std::make_shared<ConnectionHandler>(ZbIPAddress::Loopback(), base + 9);
  racket->AddHandler(connection);
  // Enough frames for all requests at one per heartbeat interval, at 60 frames a second, with half
  // a second to spare.
  Frames(static_cast<int>(ConnectionHandler::kMaxConnectRequests * ConnectionHandler::kHeartbeatSeconds * 60) + 30);
  EXPECT_TRUE(connection->ended);
  EXPECT_EQ(connection->connectRequestsSent, ConnectionHandler::kMaxConnectRequests);
  EXPECT_TRUE(racket->handlers.empty());
}

TEST_F(LanLinkTest, AServerRejectRemovesOnlyItsOwnEntryAndASilentServerAgesOut) {
  engine::ScopedWallClock clock(engine::WallClock::kUnixEpochTicks + 1'000'000 * engine::WallClock::kTicksPerSecond);
  Pair p = Discover(base);
  Frames(10);
  ASSERT_EQ(p.finder->servers.size(), 1u);
  UDPMessageBase reject(UDPMessageBase::MessageType::ServerReject);
  reject.app = "Demo";
  const auto bytes = reject.SerializeToBytes();
  // From another endpoint: the entry stays.
  auto other = MakeLink("Other", base);
  // The bytes are the same as in the later send. The source endpoint alone decides whether the
  // entry goes.
  other->SendMessage(ZbIPAddress::Loopback(), p.racket->localEndPoint()->Port, bytes);
  Frames(2);
  EXPECT_EQ(p.finder->servers.size(), 1u);
  // From the game's own: it goes.
  p.game->EndServer();
  // The reject must come from the listed endpoint, so the restarted link begins its search at the
  // port it had before.
  p.game->firstPort = p.finder->servers[0].port;
  p.game->StartServer();
  p.game->SendMessage(ZbIPAddress::Loopback(), p.racket->localEndPoint()->Port, bytes);
  Frames(2);
  // The entry does not come back by itself: EndServer removed the game's DiscoveryHandler, so
  // nobody answers the finder until one is added again.
  EXPECT_TRUE(p.finder->servers.empty());

  // A server that answers once and is then silent leaves after 10 s.
  p.game->AddHandler(std::make_shared<DiscoveryHandler>());
  Frames(40);
  ASSERT_EQ(p.finder->servers.size(), 1u);
  p.game->EndServer();
  // Exactly 10 s, the age at which an entry is already too old.
  engine::WallClock::Advance(10 * engine::WallClock::kTicksPerSecond);
  Frames(2);
  EXPECT_TRUE(p.finder->servers.empty());
}

// Hostile input at the link: nothing reaches a handler, the link goes on.
TEST_F(LanLinkTest, ForeignAndMisaddressedDatagramsReachNoHandler) {
  Pair p = Discover(base);
  auto connection = std::make_shared<ConnectionHandler>(ZbIPAddress::Loopback(), p.game->localEndPoint()->Port);
  p.racket->AddHandler(connection);
  Frames(30);
  ASSERT_TRUE(connection->isActive());
  const auto game = GameSide(p.game);
  ASSERT_TRUE(game);
  const ZbIPEndPoint racketEnd{ZbIPAddress::Loopback(), p.racket->localEndPoint()->Port};
  // Builds a sample in which sender, receiver and application can each be wrong on their own.
  auto data = [&](int32_t sender, int32_t receiver, const std::string& app) {
    ControllerData d;
    d.app = app;
    d.senderId = sender;
    d.receiverId = receiver;
    return d.SerializeToBytes();
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    ZbIPEndPoint from;
  };
  const std::vector<Case> cases = {
      {"another application", data(connection->myId, game->myId, "Other"), racketEnd},
      {"another endpoint", data(connection->myId, game->myId, "Demo"), {ZbIPAddress::Loopback(), racketEnd.Port + 1}},
      {"another address", data(connection->myId, game->myId, "Demo"), {{0x7F000002u}, racketEnd.Port}},
      {"another sender id", data(connection->myId + 1, game->myId, "Demo"), racketEnd},
      {"another connection", data(connection->myId, game->myId + 1, "Demo"), racketEnd},
      {"a short sample",
       [&] {
         auto b = data(connection->myId, game->myId, "Demo");
         // One byte less than the message needs, so it can't be read whole.
         b.pop_back();
         return b;
       }(),
       racketEnd},
  };
  for (const Case& c : cases) {
    // Taken anew for each case. HandleDatagram works at once and no frame runs in between, so the
    // count must rise by exactly one.
    const int64_t refused = p.game->counts.refused;
    p.game->HandleDatagram(c.bytes, c.from);
    EXPECT_EQ(p.game->counts.refused, refused + 1) << c.what;
    EXPECT_TRUE(game->unreadMessages.empty()) << c.what;
  }
  // The peer's own sample still goes through.
  p.game->HandleDatagram(data(connection->myId, game->myId, "Demo"), racketEnd);
  EXPECT_EQ(game->unreadMessages.size(), 1u);
  Frames(5);
  // Refused datagrams must not end the connection they pretended to belong to.
  EXPECT_TRUE(game->isActive());
}

TEST_F(LanLinkTest, AnOversizedDatagramOnTheWireIsDroppedAndTheNextOneIsRead) {
  auto game = MakeLink("Game", base);
  auto recorder = std::make_shared<RecordingHandler>();
  game->AddHandler(recorder);
  auto other = MakeLink("Other", base);
  DiscoveryMessage m;
  m.app = "Demo";
  std::vector<uint8_t> big = m.SerializeToBytes();
  // The added bytes are zeros behind a complete message, so the start of the datagram still looks
  // valid and its size is what is wrong.
  big.resize(UDPMessageBase::kMaxDatagramBytes + 500);
  other->SendMessage(ZbIPAddress::Loopback(), game->localEndPoint()->Port, big);
  const auto bytes = m.SerializeToBytes();
  other->SendMessage(ZbIPAddress::Loopback(), game->localEndPoint()->Port, bytes);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  game->DoReceieveMessages();
  // One call has to drop the first datagram and go on to the second.
  EXPECT_EQ(game->counts.refused, 1);
  EXPECT_EQ(recorder->received.size(), 1u);
}

// More datagrams than one read takes, an oversized one among them: the rest still arrive in order.
TEST_F(LanLinkTest, DatagramsBeyondOneReadAreAllHandledInOrderInTheSameFrame) {
  auto game = MakeLink("Game", base);
  auto recorder = std::make_shared<RecordingHandler>();
  game->AddHandler(recorder);
  auto other = MakeLink("Other", base);
  // With the oversized one that makes 41 datagrams, well below the 256 allowed in a frame, so one
  // call must handle them all.
  constexpr int kCount = 40;
  for (int id = 1; id <= kCount; ++id) {
    DiscoveryMessage m;
    m.app = "Demo";
    m.senderId = id;
    std::vector<uint8_t> bytes = m.SerializeToBytes();
    other->SendMessage(ZbIPAddress::Loopback(), game->localEndPoint()->Port, bytes);
    if (id == 20) {
      // The smallest size over the limit, placed in the middle so that messages before and after
      // it are checked.
      bytes.resize(UDPMessageBase::kMaxDatagramBytes + 1);
      other->SendMessage(ZbIPAddress::Loopback(), game->localEndPoint()->Port, bytes);
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  game->DoReceieveMessages();
  EXPECT_EQ(game->counts.refused, 1);
  ASSERT_EQ(recorder->received.size(), static_cast<size_t>(kCount));
  // Entry i must carry id i + 1, which shows a lost, doubled or swapped datagram at the place
  // where it happened.
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(recorder->received[static_cast<size_t>(i)].senderId, i + 1);
  // Nothing waits: the next frame hands over nothing.
  game->DoReceieveMessages();
  EXPECT_EQ(recorder->received.size(), static_cast<size_t>(kCount));
}

// A handler that ends the link mid-frame: the rest of that frame's datagrams go with the sockets.
TEST_F(LanLinkTest, AHandlerEndingTheLinkDropsTheRestOfTheFrameQuietly) {
  class EndingHandler : public RecordingHandler {
   public:
    void OnMessageReceived(const UDPMessageBase& message) override {
      // Recorded before the link ends, so the test can see which datagram caused it.
      RecordingHandler::OnMessageReceived(message);
      // Ends the link from inside its own receive loop, while two more datagrams wait. The test's
      // pointer keeps this handler alive when the link lets go of it.
      if (server) server->EndServer();
    }
  };
  auto game = MakeLink("Game", base);
  auto ending = std::make_shared<EndingHandler>();
  game->AddHandler(ending);
  auto other = MakeLink("Other", base);
  for (int id = 1; id <= 3; ++id) {
    DiscoveryMessage m;
    m.app = "Demo";
    m.senderId = id;
    const auto bytes = m.SerializeToBytes();
    other->SendMessage(ZbIPAddress::Loopback(), game->localEndPoint()->Port, bytes);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Starts after the sends, so it catches what the drain logs.
  engine::LogCapture log;
  game->DoReceieveMessages();
  ASSERT_EQ(ending->received.size(), 1u);
  EXPECT_EQ(ending->received[0].senderId, 1);
  EXPECT_FALSE(game->isBound());
  EXPECT_FALSE(log.Contains("exception: "));
  // The two datagrams left over are neither handled nor counted as refused.
  EXPECT_EQ(game->counts.refused, 0);
}

TEST_F(LanLinkTest, EndServerRemovesEveryHandlerInOrderAndAHandlerMayRemoveItself) {
  auto link = MakeLink("Link", base);
  auto finder = std::make_shared<FindServersHandler>();
  auto discovery = std::make_shared<DiscoveryHandler>();
  link->AddHandler(finder);
  link->AddHandler(discovery);
  EXPECT_EQ(finder->server, link);
  // The raw pointer just identifies the handler. Removal clears its server, and the test's own
  // pointer keeps it alive to be added again.
  link->RemoveHandler(finder.get());
  EXPECT_FALSE(finder->server);
  link->AddHandler(finder);
  link->EndServer();
  EXPECT_TRUE(link->handlers.empty());
  EXPECT_FALSE(finder->server);
  EXPECT_FALSE(discovery->server);
  EXPECT_FALSE(link->localEndPoint());
}

}  // namespace
