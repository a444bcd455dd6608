/*
 * Checks the in-process room service through its public interface, with clients of one hub and a
 * Recorder on each that turns listener calls into lines of text. The tests make requests, call
 * Service() on the clients that should hear something, and compare the lines taken since the last
 * look. The order of Service() calls between clients matters little, since a request fills the
 * other inboxes at once. What matters is that a client is serviced before its state or lines are
 * expected to change.
 */
#include "multiplayer/network/RoomHub.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

RoomOptions ForTwo(bool visible = true) {
  RoomOptions o;
  o.isVisible = visible;
  o.maxPlayers = 2;
  return o;
}

// Writes every report as a line.
class Recorder : public RoomServiceListener {
 public:
  explicit Recorder(RoomServiceClient& client) : client_(client) { client_.AddListener(this); }
  // Unregisters from the client, so the client has to outlive its recorder.
  ~Recorder() override { client_.RemoveListener(this); }

  // Empties the list as it returns it, so the next comparison sees only newer reports.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  void OnConnectedToMaster() override { lines.push_back("master"); }
  void OnMaxCcuReached() override { lines.push_back("max ccu"); }
  void OnConnectionFail() override { lines.push_back("connection fail"); }
  void OnDisconnected() override { lines.push_back("disconnected"); }
  void OnJoinedLobby() override { lines.push_back("lobby"); }
  // Reading the name inside the callback also checks that the client's room is set before
  // listeners are called.
  void OnCreatedRoom() override { lines.push_back("created " + client_.roomName()); }
  void OnCreateRoomFailed(RoomError e) override { lines.push_back(std::string("create failed: ") + RoomErrorText(e)); }
  void OnJoinedRoom() override { lines.push_back("joined " + client_.roomName()); }
  void OnJoinRoomFailed(RoomError e) override { lines.push_back(std::string("join failed: ") + RoomErrorText(e)); }
  void OnJoinRandomFailed(RoomError e) override { lines.push_back(std::string("random failed: ") + RoomErrorText(e)); }
  void OnLeftRoom() override { lines.push_back("left"); }
  void OnPlayerEntered(int actor) override { lines.push_back("entered " + std::to_string(actor)); }
  void OnPlayerLeft(int actor) override { lines.push_back("player left " + std::to_string(actor)); }
  void OnEvent(uint8_t code, std::span<const uint8_t> content, int sender) override {
    lines.push_back("event " + std::to_string(code) + " from " + std::to_string(sender) + ": " +
                    std::string(content.begin(), content.end()));
  }

  std::vector<std::string> lines;

 private:
  RoomServiceClient& client_;
};

using Lines = std::vector<std::string>;

// Only a view of s. A temporary string is enough for RaiseEvent, which copies the bytes before the
// call ends.
std::span<const uint8_t> Bytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

class RoomHubTest : public ::testing::Test {
 protected:
  // A failed ASSERT_TRUE leaves only this helper, not the test calling it. The state is still
  // ConnectingToMaster here because no report has been delivered yet.
  void Connect(RoomServiceClient& c, const std::string& name = "tabletennis") {
    c.SetAutoJoinLobby(true);
    ASSERT_TRUE(c.Connect("app-id", name));
    EXPECT_EQ(c.peerState(), PeerState::ConnectingToMaster);
    EXPECT_FALSE(c.isReady());
  }
  RoomHub hub;
  std::unique_ptr<RoomServiceClient> a = hub.NewClient();
  std::unique_ptr<RoomServiceClient> b = hub.NewClient();
  // Declared after the clients, so the recorders are destroyed first and can still unregister.
  Recorder ra{*a};
  Recorder rb{*b};
};

TEST_F(RoomHubTest, ReportsComeAtServiceAndTheRoomsAreShared) {
  Connect(*a);
  Connect(*b);
  EXPECT_TRUE(ra.lines.empty());  // nothing inside the call
  a->Service();
  b->Service();
  EXPECT_EQ(ra.Take(), (Lines{"master", "lobby"}));
  EXPECT_EQ(rb.Take(), (Lines{"master", "lobby"}));
  EXPECT_EQ(a->peerState(), PeerState::JoinedLobby);
  EXPECT_TRUE(a->isReady());

  ASSERT_TRUE(a->CreateRoom("r", ForTwo(false), TypedLobby::NoLobby()));
  // The first create has left the peer state at Joining until Service(), so this one is refused
  // without any report.
  EXPECT_FALSE(a->CreateRoom("r2", {}, {}));  // one operation at a time
  a->Service();
  EXPECT_EQ(ra.Take(), (Lines{"created r", "joined r"}));
  EXPECT_EQ(a->otherPlayerCount(), 0);

  // The request itself is accepted; that the name is taken comes back as a report, after which b
  // is in the lobby again.
  ASSERT_TRUE(b->CreateRoom("r", {}, {}));
  b->Service();
  EXPECT_EQ(rb.Take(), (Lines{"create failed: a room of that name exists"}));
  EXPECT_EQ(b->peerState(), PeerState::JoinedLobby);
  ASSERT_TRUE(b->JoinRoom("nope"));
  b->Service();
  EXPECT_EQ(rb.Take(), (Lines{"join failed: no room of that name"}));
  // The room was created invisible, yet joining it by name works.
  ASSERT_TRUE(b->JoinRoom("r"));
  b->Service();
  a->Service();
  EXPECT_EQ(rb.Take(), (Lines{"joined r"}));
  EXPECT_EQ(ra.Take(), (Lines{"entered 2"}));
  EXPECT_EQ(a->otherPlayers(), (std::vector<int>{2}));
  EXPECT_EQ(b->otherPlayers(), (std::vector<int>{1}));
  EXPECT_EQ(b->actorNumber(), 2);

  auto c = hub.NewClient();
  Recorder rc{*c};
  Connect(*c);
  c->Service();
  // The room takes two players and holds actors 1 and 2, so a third is turned away.
  ASSERT_TRUE(c->JoinRoom("r"));
  c->Service();
  EXPECT_EQ(rc.Take(), (Lines{"master", "lobby", "join failed: the room is full"}));

  // Events go to the others only, in the order raised.
  for (const char* text : {"one", "two", "three"}) ASSERT_TRUE(a->RaiseEvent(1, Bytes(text), true, 0));
  // The last two arguments differ from those above, yet the event still arrives after the first
  // three.
  ASSERT_TRUE(a->RaiseEvent(7, Bytes("pos"), false, 1));
  a->Service();
  b->Service();
  EXPECT_TRUE(ra.lines.empty());
  EXPECT_EQ(rb.Take(),
            (Lines{"event 1 from 1: one", "event 1 from 1: two", "event 1 from 1: three", "event 7 from 1: pos"}));

  ASSERT_TRUE(b->LeaveRoom());
  // b has left on the service's side already, though it has not yet heard OnLeftRoom.
  EXPECT_FALSE(b->RaiseEvent(1, Bytes("late"), true, 0));
  b->Service();
  a->Service();
  EXPECT_EQ(rb.Take(), (Lines{"left", "lobby"}));
  EXPECT_EQ(ra.Take(), (Lines{"player left 2"}));
  EXPECT_EQ(a->otherPlayerCount(), 0);
}

TEST_F(RoomHubTest, NamespacesNeverMeetAndDisconnectsAreSeen) {
  Connect(*a, "tabletennis");
  Connect(*b, "tabletennis-2");
  a->Service();
  b->Service();
  a->CreateRoom("r", ForTwo(), {});
  a->Service();
  b->JoinRoom("r");
  b->Service();
  // Only the last line is compared, as "master" and "lobby" are still in the list.
  EXPECT_EQ(rb.Take().back(), "join failed: no room of that name");

  b->Disconnect();
  // Needed before connecting again: Connect() refuses until the disconnect report has been
  // applied.
  b->Service();
  EXPECT_EQ(rb.Take(), (Lines{"disconnected"}));
  Connect(*b, "tabletennis");
  b->Service();
  b->JoinRoom("r");
  b->Service();
  a->Service();
  // The whole log of a, not taken before now. b enters as 2, because its earlier attempt went to
  // another space and used up no number here.
  EXPECT_EQ(ra.Take(), (Lines{"master", "lobby", "created r", "joined r", "entered 2"}));

  b->Disconnect();
  // Without Service() b stays at Disconnecting, while a can already hear that it left.
  EXPECT_EQ(b->peerState(), PeerState::Disconnecting);
  a->Service();
  EXPECT_EQ(ra.Take(), (Lines{"player left 2"}));

  // A client that goes away leaves its room too; a lost connection is told as lost.
  {
    // c is destroyed without disconnecting and with its join report undelivered; its destructor
    // still leaves the room. It enters as 3 although actor 2 has gone, so numbers are not handed
    // out again.
    auto c = hub.NewClient();
    Connect(*c);
    c->Service();
    c->JoinRoom("r");
  }
  a->Service();
  EXPECT_EQ(ra.Take(), (Lines{"entered 3", "player left 3"}));
  hub.DropAll();
  a->Service();
  // One lost connection gives two lines, since listeners hear OnConnectionFail and then
  // OnDisconnected.
  EXPECT_EQ(ra.Take(), (Lines{"connection fail", "disconnected"}));
  EXPECT_EQ(a->connectionState(), ClientState::Disconnected);
  EXPECT_TRUE(a->roomName().empty());
}

TEST_F(RoomHubTest, JoinRandomWithAFilterAndTheUserLimit) {
  Connect(*a);
  Connect(*b);
  a->Service();
  b->Service();
  const TypedLobby lobby{"tabletennisRookie", LobbyType::SqlLobby};
  ASSERT_TRUE(a->JoinLobby(lobby));
  a->Service();
  RoomOptions options = ForTwo();
  options.customProperties = {{"levelName", std::string("tabletennisRookie")}, {"C0", 1300.0}};
  options.propertiesListedInLobby = {"C0"};
  // With an empty name the service picks one, so the test reads it back from a->roomName() later.
  a->CreateRoom("", options, lobby);
  a->Service();
  ra.Take();

  const RoomProperties expected{{"levelName", std::string("tabletennisRookie")}};
  // C0 is 1300, so "C0 > 1400" finds nothing, while the range from 1200 to 1400 further down does.
  b->JoinRandomRoom(expected, 2, MatchmakingMode::FillRoom, lobby, "C0 > 1400");
  b->Service();
  EXPECT_EQ(rb.Take().back(), "random failed: no room matches");
  // A filter that cannot be parsed has its own error, distinct from one that matches no room.
  b->JoinRandomRoom(expected, 2, MatchmakingMode::FillRoom, lobby, "C0 > ; FLUSHALL");
  b->Service();
  EXPECT_EQ(rb.Take().back(), "random failed: the lobby filter is not valid");
  b->JoinRandomRoom(expected, 2, MatchmakingMode::FillRoom, lobby, "C0 > 1200 AND C0 < 1400");
  b->Service();
  EXPECT_EQ(rb.Take().back(), "joined " + a->roomName());
  EXPECT_EQ(std::get<double>(b->roomProperties().at("C0")), 1300.0);

  // a and b already fill the limit of 2, so c is refused. They stay connected themselves, as the
  // limit is read only when a client connects.
  hub.SetMaxUsers(2);
  auto c = hub.NewClient();
  Recorder rc{*c};
  ASSERT_TRUE(c->Connect("app-id", "tabletennis"));
  c->Service();
  EXPECT_EQ(rc.Take(), (Lines{"max ccu"}));
  EXPECT_EQ(c->connectionState(), ClientState::Disconnected);
}

}  // namespace
