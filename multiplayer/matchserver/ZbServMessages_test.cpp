#include "multiplayer/matchserver/ZbServMessages.h"

#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "multiplayer/matchserver/proto/zbserv_messages.pb.h"
#include "save/records/testing/RecordCrossCheck.h"
#include "save/store/ProtoIO.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;
using record_check::KeepingRow;
using ValueType = ZbServ::MsgRoomMapResponse::ValueType;

class ZbServTwins : public ::testing::TestWithParam<record_check::Case> {};

TEST_P(ZbServTwins, MatchStandardLibrary) { GetParam().check(); }

INSTANTIATE_TEST_SUITE_P(
    Messages, ZbServTwins,
    ::testing::Values(
        KeepingRow<ZbServ::MessageBase, wirecheck::zbserv::MessageBase>(),
        KeepingRow<ZbServ::MsgJoinRoom, wirecheck::zbserv::MsgJoinRoom>(),
        KeepingRow<ZbServ::MsgRequestMatch, wirecheck::zbserv::MsgRequestMatch>(),
        KeepingRow<ZbServ::MsgRequestMatchComplete, wirecheck::zbserv::MsgRequestMatchComplete>(),
        KeepingRow<ZbServ::MsgJoinRoomResponse, wirecheck::zbserv::MsgJoinRoomResponse>(),
        KeepingRow<ZbServ::MsgPlayerCountChanged, wirecheck::zbserv::MsgPlayerCountChanged>(),
        KeepingRow<ZbServ::MsgClientMessage, wirecheck::zbserv::MsgClientMessage>(),
        KeepingRow<ZbServ::MsgRoomMapResponse, wirecheck::zbserv::MsgRoomMapResponse>(),
        KeepingRow<ZbServ::MsgRoomMapResponse::KeyValue, wirecheck::zbserv::MsgRoomMapResponse_KeyValue>(),
        KeepingRow<ZbServ::MultiPartMessage, wirecheck::zbserv::MultiPartMessage>(),
        KeepingRow<ZbServ::AuthRequest, wirecheck::zbserv::AuthRequest>(),
        KeepingRow<ZbServ::AuthResponse, wirecheck::zbserv::AuthResponse>(),
        KeepingRow<ZbServ::MsgMatchStateChange, wirecheck::zbserv::MsgMatchStateChange>(),
        KeepingRow<ZbServ::MsgMatchMessage, wirecheck::zbserv::MsgMatchMessage>(),
        KeepingRow<ZbServ::MsgMasterServerStatus, wirecheck::zbserv::MsgMasterServerStatus>(),
        KeepingRow<ZbServ::StoreRoomState, wirecheck::zbserv::StoreRoomState>()),
    record_check::CaseName);

Bytes Of(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

TEST(ZbServMessages, WriteTheProtocolsByteExamples) {
  ZbServ::MsgClientMessage client;
  client.MsgType = 7;
  client.Data = Bytes{1, 2};
  EXPECT_EQ(Encoded(client), Of({0x08, 0x07, 0xB2, 0x06, 0x02, 0x01, 0x02}));

  ZbServ::MsgJoinRoom join;
  join.MsgType = 1;
  join.RoomName = "Room0";
  join.Create = true;
  EXPECT_EQ(Encoded(join), Of({0x08, 0x01, 0xAA, 0x06, 0x05, 0x52, 0x6F, 0x6F, 0x6D, 0x30, 0xB0, 0x06, 0x01}));

  ZbServ::MsgMatchMessage match;
  match.MsgType = 13;
  match.Data = Bytes{};
  EXPECT_EQ(Encoded(match), Of({0x08, 0x0D, 0xB2, 0x06, 0x00}));

  ZbServ::MsgRoomMapResponse map;
  map.MsgType = 8;
  ZbServ::MsgRoomMapResponse::KeyValue entry;
  entry.Key = "testFloat";
  entry.valueType = ValueType::Float;
  entry.FloatValue = 1.3f;
  map.Data.push_back(entry);
  EXPECT_EQ(Encoded(map), Of({0x08, 0x08, 0xAA, 0x06, 0x12, 0x0A, 0x09, 0x74, 0x65, 0x73, 0x74, 0x46,
                              0x6C, 0x6F, 0x61, 0x74, 0x10, 0x02, 0x2D, 0x66, 0x66, 0xA6, 0x3F}));
  EXPECT_EQ(Decoded<ZbServ::MsgRoomMapResponse>(Encoded(map)), map);
}

TEST(ZbServMessages, TagsFromSixteenTakeTwoKeyBytes) {
  ZbServ::MsgRequestMatch request;
  request.PlayerDataString = "x";
  EXPECT_EQ(Encoded(request), Of({0xFA, 0x06, 0x01, 'x'}));
}

TEST(ZbServMessages, EmptyValuesWriteNothingButPresentBytes) {
  // Empty texts and zero numbers: an empty payload; an empty but present Data still writes 102.
  EXPECT_TRUE(Encoded(ZbServ::MsgRequestMatchComplete{}).empty());
  ZbServ::MsgClientMessage client;
  EXPECT_TRUE(Encoded(client).empty());
  client.Data = Bytes{};
  EXPECT_EQ(Encoded(client), Of({0xB2, 0x06, 0x00}));

  // A float of 0 or -0 writes no field 5 and reads back as 0.
  for (float zero : {0.0f, -0.0f}) {
    ZbServ::MsgRoomMapResponse::KeyValue entry;
    entry.valueType = ValueType::Float;
    entry.FloatValue = zero;
    EXPECT_EQ(Encoded(entry), Of({0x10, 0x02}));
    EXPECT_EQ(Decoded<ZbServ::MsgRoomMapResponse::KeyValue>(Encoded(entry)).FloatValue, 0.0f);
  }
}

TEST(ZbServMessages, AnEmptyFrameIsAnEnvelopeOfNoType) {
  std::optional<ZbServ::MessageBase> base;
  ASSERT_TRUE(ProtoIO::LoadFromByteStream<ZbServ::MessageBase>({}, base));
  EXPECT_EQ(base->MsgType, 0);
}

TEST(ZbServMessages, ANegativeNumberTakesTenBytes) {
  ZbServ::MsgRequestMatchComplete answer;
  answer.PlayerIndex = -1;
  EXPECT_EQ(Encoded(answer), Of({0xC8, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
  EXPECT_EQ(Decoded<ZbServ::MsgRequestMatchComplete>(Encoded(answer)).PlayerIndex, -1);
  // StoreRoomState's SleepStart is a plain int64 varint (no zigzag).
  ZbServ::StoreRoomState stored;
  stored.SleepStart = -2;
  EXPECT_EQ(Encoded(stored), Of({0x10, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
}

// Where the protocol differs from the standard library, which keeps the last occurrence of a
// bytes field and carries an unknown enumeration value.
TEST(ZbServMessages, BytesThatOccurTwiceReadAsTheirConcatenation) {
  const Bytes twice = Of({0x08, 0x07, 0xB2, 0x06, 0x02, 0x01, 0x02, 0xB2, 0x06, 0x01, 0x03});
  const auto client = Decoded<ZbServ::MsgClientMessage>(twice);
  EXPECT_EQ(client.Data, (Bytes{1, 2, 3}));
  wirecheck::zbserv::MsgClientMessage theirs;
  ASSERT_TRUE(theirs.ParseFromArray(twice.data(), static_cast<int>(twice.size())));
  EXPECT_EQ(theirs.data(), "\x03");

  // Texts keep the last occurrence, as the standard library does.
  const auto join = Decoded<ZbServ::MsgJoinRoom>(Of({0xAA, 0x06, 0x01, 'a', 0xAA, 0x06, 0x01, 'b'}));
  EXPECT_EQ(join.RoomName, "b");
}

TEST(ZbServMessages, AValueTypeOutsideItsEnumerationFailsTheWholeDecode) {
  // KeyValue {Key "k", valueType 7} inside a map and inside a join answer's map.
  const Bytes entry = Of({0x0A, 0x01, 'k', 0x10, 0x07});
  Bytes map = Of({0x08, 0x08, 0xAA, 0x06, static_cast<int>(entry.size())});
  map.insert(map.end(), entry.begin(), entry.end());
  std::optional<ZbServ::MsgRoomMapResponse> decoded;
  EXPECT_FALSE(ProtoIO::LoadFromByteStream(map, decoded));
  EXPECT_FALSE(decoded.has_value());

  Bytes join = Of({0x08, 0x05, 0xBA, 0x06, static_cast<int>(map.size())});
  join.insert(join.end(), map.begin(), map.end());
  std::optional<ZbServ::MsgJoinRoomResponse> answer;
  EXPECT_FALSE(ProtoIO::LoadFromByteStream(join, answer));

  // The standard library keeps the unknown value.
  wirecheck::zbserv::MsgRoomMapResponse theirs;
  EXPECT_TRUE(theirs.ParseFromArray(map.data(), static_cast<int>(map.size())));

  // Writing a value outside the enumeration fails and yields no bytes.
  ZbServ::MsgRoomMapResponse::KeyValue bad;
  bad.valueType = static_cast<ValueType>(7);
  EXPECT_FALSE(ProtoIO::SerializeToByteArray(bad).has_value());
}

TEST(ZbServMessages, AnUnknownTagSurvivesAfterTheKnownFields) {
  // Tag 150 (varint 5) before the known fields comes back after them.
  const Bytes in = Of({0xB0, 0x09, 0x05, 0x08, 0x07, 0xB2, 0x06, 0x01, 0x09});
  const auto client = Decoded<ZbServ::MsgClientMessage>(in);
  EXPECT_EQ(Encoded(client), Of({0x08, 0x07, 0xB2, 0x06, 0x01, 0x09, 0xB0, 0x09, 0x05}));
  // The envelope keeps everything but its type.
  const auto base = Decoded<ZbServ::MessageBase>(in);
  EXPECT_EQ(base.MsgType, 7);
  EXPECT_EQ(Encoded(base), Of({0x08, 0x07, 0xB0, 0x09, 0x05, 0xB2, 0x06, 0x01, 0x09}));
}

TEST(ZbServMessages, ASecondRoomMapMergesIntoTheFirst) {
  ZbServ::MsgRoomMapResponse first, second;
  first.Data.emplace_back().Key = "a";
  second.Data.emplace_back().Key = "b";
  ZbServ::MsgJoinRoomResponse a, b;
  a.RoomMap = first;
  b.RoomMap = second;
  Bytes both = Encoded(a);
  const Bytes more = Encoded(b);
  both.insert(both.end(), more.begin(), more.end());
  const auto joined = Decoded<ZbServ::MsgJoinRoomResponse>(both);
  ASSERT_TRUE(joined.RoomMap);
  ASSERT_EQ(joined.RoomMap->Data.size(), 2u);
  EXPECT_EQ(joined.RoomMap->Data[1].Key, "b");
}

TEST(ZbServMessages, TheBareEnumerationsAcceptOnlyTheirValues) {
  EXPECT_EQ(Encoded(ZbServ::MessageType::MtMsgNone), Of({0x08, 0x00}));
  EXPECT_FALSE(ProtoSerializer::Encode(static_cast<ZbServ::MessageType>(15)).has_value());
  EXPECT_FALSE(ProtoSerializer::Decode<ZbServ::ErrorType>(Of({0x08, 0x03})).has_value());
  EXPECT_EQ(ProtoSerializer::Decode<ZbServ::ErrorType>(Of({0x08, 0x02})), ZbServ::ErrorType::UserDoesNotHavePermission);
  EXPECT_FALSE(ProtoSerializer::Decode<ValueType>(Of({0x08, 0x04})).has_value());
}

TEST(ZbServMessages, AMalformedPayloadGivesNoMessage) {
  for (const Bytes& bad : {Of({0xB2, 0x06, 0x05, 0x01}), Of({0x08}), Of({0xB2, 0x06, 0x80})}) {
    std::optional<ZbServ::MsgClientMessage> client;
    EXPECT_FALSE(ProtoIO::LoadFromByteStream(bad, client));
  }
}

}  // namespace
