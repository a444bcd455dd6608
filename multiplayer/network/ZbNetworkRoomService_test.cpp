/*
 * Checks the facade's framing, bounded reads, overflow rules and room calls against a spied
 * client, then lets two facades meet through a RoomHub. The fixture tests push payloads in with
 * f.spy->Receive and inspect what the spy recorded in raised and calls. KindReader and DrainInts
 * turn the stored messages into lists of ints, so a test can tell by value which messages
 * survived. Buffers and the overflow setting carry over within a test, which is why cases in a
 * loop call ClearBuffers first.
 */
#include "multiplayer/network/ZbNetworkRoomService.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "multiplayer/network/RoomHub.h"
#include "multiplayer/network/StandardDeserializer.h"
#include "multiplayer/network/testing/FacadeTestKit.h"

namespace {

using facade_testing::Bytes;
using facade_testing::SpiedFacade;
using ByteList = std::vector<uint8_t>;

// Reads every message's kind and first int (when asked to), recording them.
class KindReader : public ZbNetworkDeserializer {
 public:
  // With readInt false the body is left unread, which leaves the skipping to EndRead.
  explicit KindReader(bool readInt = true) : readInt_(readInt) {}
  void Deserialize(int32_t kind, ZbNetwork& network) override {
    kinds.push_back(kind);
    if (readInt_) ints.push_back(network.GetInt());
  }
  std::vector<int32_t> kinds;
  std::vector<int32_t> ints;

 private:
  bool readInt_;
};

// A message of kind with one int, padded with zero bytes to `size` in all.
ByteList Message(int32_t kind, int32_t value, size_t size = 16) {
  // The default size of 16 is the 12-byte header and the int, so nothing is padded; 40 adds 24
  // zero bytes, and a size under 16 still gives 16.
  Bytes body;
  body.i(value);
  while (body.bytes.size() + 12 < size) body.raw({0});
  return body.Message(kind);
}

std::vector<int32_t> DrainInts(ZbNetwork& network) {
  KindReader reader;
  // PollMessage reads first and then tells whether more wait, so the last message is read by the
  // call that returns false and the loop needs no body.
  while (network.PollMessage(reader)) {
  }
  return reader.ints;
}

class ZbNetworkRoomServiceTest : public engine::testing::EngineTest {
 protected:
  SpiedFacade f;
  // Declared after f because its initializer reads f.network.
  ZbNetworkRoomService& net = *f.network;
};

TEST_F(ZbNetworkRoomServiceTest, FramingByteForByte) {
  // The call with a kind writes the header, closes it and sends it: length 12, version 4 and kind
  // 10, low byte first.
  net.Send(10, true, 0);
  ASSERT_EQ(f.spy->raised.size(), 1u);
  EXPECT_EQ(f.spy->raised[0].content, (ByteList{0x0C, 0, 0, 0, 0x04, 0, 0, 0, 0x0A, 0, 0, 0}));
  EXPECT_EQ(f.spy->raised[0].code, 1);
  EXPECT_TRUE(f.spy->raised[0].reliable);

  net.BeginWrite(6);
  net.AddString("abc");
  net.AddString("");
  // 200 is above 127, so this length prefix needs two bytes.
  net.AddString(std::string(200, 'x'));
  net.AddBool(true);
  net.AddInt(-2);
  net.AddFloat(1.5f);
  net.AddVector3({1, 2, 3});
  net.AddFloatRange({0.25f, 4});
  // The room service does not override this call; the base version reaches the buffer through the
  // virtual AddFloat.
  net.AddQuaternion({1, 2, 3, 4});
  net.EndWrite();
  net.Send(false, 3);
  const Bytes expected = Bytes()
                             .s("abc")
                             .s("")
                             .s(std::string(200, 'x'))
                             .b(true)
                             .i(-2)
                             .f(1.5f)
                             .v3({1, 2, 3})
                             .f(0.25f)
                             .f(4)
                             .f(1)
                             .f(2)
                             .f(3)
                             .f(4);
  ASSERT_EQ(f.spy->raised.size(), 2u);
  EXPECT_EQ(f.spy->raised[1].content, expected.Message(6));
  // The seven bytes behind the header: 3 and the letters abc, 0 for the empty text, then 0xC8 0x01
  // for 200.
  EXPECT_EQ(std::vector<uint8_t>(f.spy->raised[1].content.begin() + 12, f.spy->raised[1].content.begin() + 19),
            (ByteList{0x03, 0x61, 0x62, 0x63, 0x00, 0xC8, 0x01}));
  EXPECT_FALSE(f.spy->raised[1].reliable);
  EXPECT_EQ(f.spy->raised[1].channel, 3);

  // A 24-byte body gives the length 36.
  net.BeginWrite(7);
  for (int k = 0; k < 6; ++k) net.AddInt(k);
  net.EndWrite();
  // Byte 0 is the low byte of the length, which EndWrite has filled in; no Send is needed to see
  // it.
  EXPECT_EQ(net.written()[0], 36);
}

TEST_F(ZbNetworkRoomServiceTest, ReadsEveryTypeBackAndSkipsWhatADeserializerLeaves) {
  // In UTF-8 the accented text has more bytes than letters, so this also checks that the prefix
  // counts bytes. The raw 7 stands where a flag is read.
  const ByteList m = Bytes().s("héllo").b(true).raw({7}).i(-5).f(2.5f).v3({1, -2, 3}).f(-1).f(1).Message(9);
  f.spy->Receive(m);
  f.spy->Receive(Message(3, 77, 40));
  struct Reader : ZbNetworkDeserializer {
    void Deserialize(int32_t kind, ZbNetwork& n) override {
      if (kind != 9) return;  // reads nothing of the 40-byte message
      EXPECT_EQ(n.GetString(), "héllo");
      EXPECT_TRUE(n.GetBool());
      EXPECT_TRUE(n.GetBool());  // any non-zero byte
      EXPECT_EQ(n.GetInt(), -5);
      EXPECT_EQ(n.GetFloat(), 2.5f);
      EXPECT_EQ(n.GetVector3(), engine::Vector3(1, -2, 3));
      EXPECT_EQ(n.GetFloatRange(), FloatRange(-1, 1));
      EXPECT_EQ(n.curMessageProtocolVersion(), 4);
    }
  } reader;
  // True because the 40-byte message still waits behind this one.
  EXPECT_TRUE(net.PollMessage(reader));
  EXPECT_EQ(net.readCursor(), m.size());
  EXPECT_FALSE(net.PollMessage(reader));  // nothing read of it, skipped by its length
  EXPECT_EQ(net.readCursor(), m.size() + 40);
  EXPECT_FALSE(net.HasData());
}

TEST_F(ZbNetworkRoomServiceTest, PayloadsAreAppendedAndReadOnesCompactedNeverOverwritten) {
  // Two payloads before any read: the Part's rule would write the second over the first.
  f.spy->Receive(Message(2, 1));
  f.spy->Receive(Message(2, 2));
  EXPECT_EQ(DrainInts(net), (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(net.HasData());

  // 600 bytes read and 300 unread: a 200-byte payload goes behind the unread ones.
  net.ClearBuffers();
  f.spy->Receive(Message(2, 10, 600));
  f.spy->Receive(Message(2, 11, 300));
  KindReader one;
  // A single poll takes the 600-byte message and leaves the 300-byte one unread.
  net.PollMessage(one);
  f.spy->Receive(Message(2, 12, 200));
  // The 600 read bytes are gone and 300 + 200 remain. Without compaction the total would be 1100,
  // past the capacity, and message 11 would have been lost to the overflow setting.
  EXPECT_EQ(net.readLength(), 500u);
  EXPECT_EQ(DrainInts(net), (std::vector<int32_t>{11, 12}));
}

TEST_F(ZbNetworkRoomServiceTest, ABufferTooFullFollowsTheOverflowSetting) {
  struct Case {
    bool readFirst;
    ZbNetwork::OnOverflow mode;
    std::vector<int32_t> read;
  };
  const Case cases[] = {
      // 1000 bytes stored and read: room is made and nothing unread is lost.
      {true, ZbNetwork::OnOverflow::DeleteAllUnread, {2}},
      // 1000 bytes unread: 1024 - 1000 < 25, the unread ones go (the setting in use) ...
      {false, ZbNetwork::OnOverflow::DeleteAllUnread, {2}},
      // ... or the new one does.
      {false, ZbNetwork::OnOverflow::DismissNewMessage, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.readFirst) + " " + std::to_string(static_cast<int>(c.mode)));
    net.ClearBuffers();
    net.SetOnOverflow(c.mode);
    // Leaves 24 bytes free, one less than the 24-byte payload below needs.
    f.spy->Receive(Message(2, 1, 1000));
    if (c.readFirst) {
      // Moves the cursor to 1000, so the next payload's Compact empties the buffer before the
      // overflow test.
      KindReader skip(false);
      net.PollMessage(skip);
    }
    f.spy->Receive(Message(2, 2, 24));
    const std::vector<int32_t> read = DrainInts(net);
    EXPECT_EQ(read, c.readFirst ? std::vector<int32_t>{2} : c.read);
  }

  // A payload of exactly 1024 bytes discards the stored ones and fills the buffer; a larger one
  // is dropped.
  net.SetOnOverflow(ZbNetwork::OnOverflow::DeleteAllUnread);
  net.ClearBuffers();
  f.spy->Receive(Message(2, 1, 100));
  // The 100 unread bytes leave 924 free, so the default setting clears them, and the payload then
  // takes the whole buffer.
  f.spy->Receive(Message(2, 3, 1024));
  EXPECT_EQ(net.readLength(), 1024u);
  EXPECT_EQ(DrainInts(net), (std::vector<int32_t>{3}));
  // The size test rejects this before the buffer is touched.
  f.spy->Receive(Message(2, 4, 1025));
  EXPECT_FALSE(net.HasData());
}

TEST_F(ZbNetworkRoomServiceTest, OnlyCodeOneFromTheRoomsOtherPlayerIsRead) {
  int raised = 0;
  auto counting = net.onMessageReceived().Connect([&](ZbNetwork&) { ++raised; });
  // Behind the message come the sender's number and the event code; player 2 with code 1 is the
  // pair that is accepted.
  f.spy->Receive(Message(2, 1), 2, 1);
  f.spy->Receive(Message(2, 2), 2, 7);  // another event code
  f.spy->Receive(Message(2, 3), 5, 1);  // not in the room
  f.spy->Receive(Message(2, 4), 1, 1);  // this player itself
  // The handler count shows that a dropped payload raises nothing, besides not being stored.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(DrainInts(net), (std::vector<int32_t>{1}));

  // With a third player in the room nobody's messages are taken.
  f.spy->Enter({2, 3});
  // The same sender and code were accepted above; what changed is the number of other players.
  f.spy->Receive(Message(2, 5), 2, 1);
  EXPECT_FALSE(net.HasData());
}

TEST_F(ZbNetworkRoomServiceTest, ReadsStayInsideTheMessageAndTheStoredBytes) {
  // Framing that does not hold: dropped at arrival.
  const ByteList tooShort{8, 0, 0, 0, 4, 0, 0, 0};
  ByteList lengthPastPayload = Message(2, 1);
  lengthPastPayload[0] = 200;
  ByteList lengthBelowHeader = Message(2, 1);
  lengthBelowHeader[0] = 4;
  // The first payload gives its true size, 8, and fails on the 12-byte minimum. The other two are
  // 16 bytes long while their length fields say 200 and 4.
  for (const ByteList& bad : {tooShort, lengthPastPayload, lengthBelowHeader}) f.spy->Receive(bad);
  EXPECT_FALSE(net.HasData());

  // A text claiming more bytes than remain, a read past the end, and a long varint: the message
  // is bad, its reads give empty values, and the next message is read whole.
  struct Case {
    ByteList message;
    // 1 reads one text; a larger number reads that many ints.
    int reads;
  };
  const Case cases[] = {
      {Bytes().raw({100, 'a', 'b', 'c'}).Message(6), 1},
      {Bytes().i(5).Message(6), 3},
      {Bytes().raw({0xff, 0xff, 0xff, 0xff, 0xff, 0x01}).Message(6), 1},
  };
  for (const Case& c : cases) {
    net.ClearBuffers();
    // The framing of these messages is right, so they are stored; the fault lies in the body and
    // shows when a field is read.
    f.spy->Receive(c.message);
    f.spy->Receive(Message(2, 42));
    struct Reader : ZbNetworkDeserializer {
      int reads = 0;
      bool bad = false;
      std::string text = "kept?";
      void Deserialize(int32_t kind, ZbNetwork& n) override {
        if (kind != 6) return;
        if (reads == 1) n.GetString(text);
        // In the second case the first call gives the 5 and the next two run past the end.
        for (int k = 0; k < reads && reads > 1; ++k) n.GetInt();
        // One more read after the failure must give 0. In the first case the three letters are
        // still unread, and the bad flag keeps them from being used.
        EXPECT_EQ(n.GetInt(), 0);
        bad = n.isMessageBad();
      }
    } reader;
    reader.reads = c.reads;
    net.PollMessage(reader);
    EXPECT_TRUE(reader.bad);
    // GetString empties its target even when it fails; the case that reads ints leaves the text as
    // it was.
    EXPECT_EQ(reader.text, c.reads == 1 ? "" : "kept?");
    // Reading 42 whole shows that the bad message was passed over by its length, not by how far
    // its reads got.
    EXPECT_EQ(DrainInts(net), (std::vector<int32_t>{42}));
  }
}

TEST_F(ZbNetworkRoomServiceTest, ADeserializerThatThrowsStillSkipsItsMessage) {
  f.spy->Receive(Message(2, 1, 40));
  f.spy->Receive(Message(2, 2));
  struct Throwing : ZbNetworkDeserializer {
    void Deserialize(int32_t, ZbNetwork&) override { throw std::runtime_error("bad"); }
  } throwing;
  EXPECT_THROW(net.PollMessage(throwing), std::runtime_error);
  // The deserializer read nothing, so without EndRead on the exception path the cursor would stand
  // at 12, behind the header.
  EXPECT_EQ(net.readCursor(), 40u);
  EXPECT_EQ(DrainInts(net), (std::vector<int32_t>{2}));
}

TEST_F(ZbNetworkRoomServiceTest, AMessagePastTheBufferIsNeverSentCut) {
  std::vector<std::string> errors;
  // The sink refers to the local errors list, so it is removed before the test ends.
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  net.BeginWrite(6);
  // Header, two prefix bytes and the text take 12 + 2 + 1000 = 1014 bytes, leaving 10.
  net.AddString(std::string(1000, 'x'));
  // The one-byte prefix still fits, but the 100 letters do not.
  net.AddString(std::string(100, 'y'));
  // This int fits into the 9 bytes left, so its own write succeeds; the overflow must be
  // remembered from the text before it.
  net.AddInt(1);
  net.EndWrite();
  EXPECT_TRUE(net.writeOverflowed());
  net.Send(true, 0);
  engine::Log::RemoveSink(sink);
  EXPECT_TRUE(f.spy->raised.empty());
  EXPECT_EQ(errors, (std::vector<std::string>{"Message not sent: it would pass 1024 bytes"}));

  // Exactly 1024 bytes go.
  net.BeginWrite(6);
  // The header takes 12 bytes and the prefix of a 1010-byte text takes 2, which fills the buffer
  // to its last byte.
  net.AddString(std::string(1024 - 12 - 2, 'x'));
  net.EndWrite();
  net.Send(true, 0);
  ASSERT_EQ(f.spy->raised.size(), 1u);
  EXPECT_EQ(f.spy->raised[0].content.size(), 1024u);
}

TEST_F(ZbNetworkRoomServiceTest, TheRoomCallsAskTheServiceAsTheLobbiesRelyOn) {
  std::vector<std::string> infos;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Info) infos.emplace_back(text);
  });
  EXPECT_TRUE(net.isClientServerCapable());
  EXPECT_FALSE(net.isInError());
  EXPECT_EQ(net.ConnectedPlayers(), 1);
  // Drops what the fixture's set-up recorded, so that c[0] below is the Start call.
  f.spy->calls.clear();
  net.Start("tabletennis");
  net.StartToServer("tabletennis", ZbNetwork::ServerType::FastestServer);
  // The empty level name means no levelName property and no log line; the next call has both.
  net.CreateRoom("support", "", 2, false);
  net.CreateRoom("named", "level", 4, true);
  net.JoinOrCreateRoom("friends123");
  net.JoinRandomRoom("");
  net.JoinRandomRoomWithFilter("tabletennisRookie", "C0 > 1200 AND C0 < 1400");
  // Written as 5.0 so that the RoomValue holds a double, the type the check of C0 below asks for.
  const RoomValue skill[] = {5.0};
  net.CreateRoomForFilter("x", skill);
  net.LeaveRoom();
  net.StopServer();
  engine::Log::RemoveSink(sink);

  const auto& c = f.spy->calls;
  ASSERT_EQ(c.size(), 10u);
  EXPECT_EQ(c[0].what, "connect app-id tabletennis");
  EXPECT_EQ(c[1].what, "best region app-id tabletennis");
  EXPECT_EQ(c[2].name, "support");
  EXPECT_FALSE(c[2].options.isVisible);
  EXPECT_TRUE(c[2].options.customProperties.empty());
  // CreateRoom passes NoLobby, whereas JoinOrCreateRoom passes a default TypedLobby, as checked
  // further down.
  EXPECT_EQ(c[2].lobby.type, LobbyType::None);
  EXPECT_EQ(std::get<std::string>(c[3].options.customProperties.at("levelName")), "level");
  EXPECT_EQ(c[3].options.maxPlayers, 4);
  EXPECT_EQ(infos, (std::vector<std::string>{"Creating room level"}));
  EXPECT_EQ(c[4].what, "join or create");
  EXPECT_FALSE(c[4].options.isVisible);
  EXPECT_EQ(c[4].options.maxPlayers, 2);
  EXPECT_EQ(c[4].lobby, TypedLobby{});
  // An empty level name puts no condition on the room.
  EXPECT_TRUE(c[5].expected.empty());
  EXPECT_EQ(c[6].lobby, (TypedLobby{"tabletennisRookie", LobbyType::SqlLobby}));
  EXPECT_EQ(std::get<std::string>(c[6].expected.at("levelName")), "tabletennisRookie");
  EXPECT_EQ(c[6].expectedMaxPlayers, 2);
  EXPECT_EQ(c[6].mode, MatchmakingMode::FillRoom);
  EXPECT_EQ(c[6].filter, "C0 > 1200 AND C0 < 1400");
  // Only C0 is listed for the lobby, while the room also carries levelName.
  EXPECT_EQ(c[7].name, "");
  EXPECT_EQ(c[7].options.propertiesListedInLobby, (std::vector<std::string>{"C0"}));
  EXPECT_EQ(std::get<std::string>(c[7].options.customProperties.at("levelName")), "x");
  EXPECT_EQ(std::get<double>(c[7].options.customProperties.at("C0")), 5.0);
  EXPECT_EQ(c[7].options.maxPlayers, 2);
  EXPECT_EQ(c[7].lobby, (TypedLobby{"x", LobbyType::SqlLobby}));
  EXPECT_EQ(c[8].what, "leave");
  EXPECT_EQ(c[9].what, "disconnect");
}

// Two facades of one room hub meet by the ranked lobby's calls; reports come in the frames.
TEST(ZbNetworkRoomServiceHubTest, TwoFacadesMeetThroughAFilterAndExchangeIntros) {
  // This test runs without the fixture, so it resets the runtime itself, here and at its end.
  engine::Runtime::Reset();
  RoomHub hub;
  ZbNetworkRoomService a(hub.NewClient(), "app-id");
  ZbNetworkRoomService b(hub.NewClient(), "app-id");
  a.Init();
  b.Init();
  a.client().SetAutoJoinLobby(true);
  b.client().SetAutoJoinLobby(true);
  ASSERT_TRUE(a.Start("tabletennis"));
  ASSERT_TRUE(b.Start("tabletennis"));
  // Start has only asked for the connection; the answer arrives when a frame runs the client's
  // Service, hence the Step after each request.
  EXPECT_FALSE(a.isReady());
  engine::Runtime::Step();
  EXPECT_TRUE(a.isReady());
  const RoomValue skill[] = {1300.0};
  ASSERT_TRUE(a.CreateRoomForFilter("tabletennisRookie", skill));
  engine::Runtime::Step();
  // The call returns true because the request went out, but the room's C0 is 1300, outside 1400 to
  // 1600, so no room is joined.
  ASSERT_TRUE(b.JoinRandomRoomWithFilter("tabletennisRookie", "C0 > 1400 AND C0 < 1600"));
  engine::Runtime::Step();
  EXPECT_EQ(b.ConnectedPlayers(), 0);
  // 1300 lies between 1200 and 1400, so this filter finds the room.
  ASSERT_TRUE(b.JoinRandomRoomWithFilter("tabletennisRookie", "C0 > 1200 AND C0 < 1400"));
  engine::Runtime::Step();
  EXPECT_EQ(a.ConnectedPlayers(), 1);
  EXPECT_EQ(b.ConnectedPlayers(), 1);

  MIntro intro;
  intro.version = MIntro::currentVersion;
  intro.myName = "Ann";
  intro.opponentPid = "pid-a";
  intro.Send(a);
  StandardDeserializer reader;
  std::vector<std::string> names;
  reader.onIntro = [&](const MIntro& got) { names.push_back(got.myName + " " + got.opponentPid); };
  // Polling inside the handler works because the payload is stored before the signal is raised;
  // the deserializer then runs during the Step below.
  auto poll = b.onMessageReceived().Connect([&](ZbNetwork& n) { n.PollMessage(reader); });
  engine::Runtime::Step();
  EXPECT_EQ(names, (std::vector<std::string>{"Ann pid-a"}));

  // The other side learns of the departure in its next frame, so the count is checked after a
  // Step.
  a.StopServer();
  engine::Runtime::Step();
  EXPECT_EQ(b.ConnectedPlayers(), 0);
  engine::Runtime::Reset();
}

}  // namespace
