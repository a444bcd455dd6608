/*
 * Pins the wire form of the bocce records: which values take no bytes, what survives a read and a
 * write, and which input is refused. Most checks encode or decode through the shared helpers and
 * compare exact bytes; those that expect a failure, or read into an existing record, call
 * ProtoSerializer directly.
 */
#include "models/bocce/BocceModels.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;
using record_check::Decoded;
using record_check::Encoded;

// The kind has the value zero, which is left out, so no bytes at all stand for this message and
// read back as the same kind.
TEST(BocceModels, APlayerStartedOfKindZeroIsNoBytes) {
  bocce::PlayerStarted started;
  started.MessageType = bocce::MsgType::MtPlayerStarted;
  EXPECT_TRUE(Encoded(started).empty());
  EXPECT_EQ(Decoded<bocce::MessageBase>({}).MessageType, bocce::MsgType::MtPlayerStarted);
  const auto read = Decoded<bocce::PlayerStarted>({});
  EXPECT_EQ(read.RequestId, "");
  EXPECT_TRUE(read.Balls.empty());
  EXPECT_FALSE(read.Profile);
}

// MessageBase knows only part of the message, yet must carry the turn id, angle and finger flag
// through unread, byte for byte.
TEST(BocceModels, TheEnvelopeKeepsTheRestOfAMessage) {
  bocce::PlayerControl control;
  control.MessageType = bocce::MsgType::MtPlayerControl;
  control.TurnId = "t1";
  control.Angle = 0.5f;
  control.IsFingerDown = true;
  const Bytes bytes = Encoded(control);
  const auto base = Decoded<bocce::MessageBase>(bytes);
  EXPECT_EQ(base.MessageType, bocce::MsgType::MtPlayerControl);
  EXPECT_EQ(Encoded(base), bytes);
  EXPECT_EQ(Decoded<bocce::PlayerControl>(Encoded(base)), control);
}

TEST(BocceModels, AZeroVectorIsPresentAndDiffersFromNone) {
  bocce::PlayerTurnResponse turn;
  turn.BallPosition.emplace();
  // 0x1A is field 3, length-delimited, and 0x00 its length: presence alone costs two bytes.
  EXPECT_EQ(Encoded(turn), (Bytes{0x1A, 0x00}));
  const auto read = Decoded<bocce::PlayerTurnResponse>(Encoded(turn));
  ASSERT_TRUE(read.BallPosition);
  EXPECT_FALSE(read.Velocity);
}

TEST(BocceModels, ReadingIntoAStateMergesListsAndNestedRecords) {
  bocce::BocceState existing;
  existing.StartedPlayers.resize(2);
  existing.Turn.emplace().Player = "a";
  bocce::BocceState input;
  input.StartedPlayers.resize(2);
  input.StartedPlayers[1].PlayerId = "p";
  input.Turn.emplace().TurnId = "t";
  ASSERT_TRUE(ProtoSerializer::Decode(Encoded(input), existing));
  // Two players held plus two read make four, while the nested turn keeps its Player because the
  // input does not set one.
  EXPECT_EQ(existing.StartedPlayers.size(), 4u);
  EXPECT_EQ(existing.Turn->Player, "a");
  EXPECT_EQ(existing.Turn->TurnId, "t");
}

TEST(BocceModels, AKindOutsideItsEnumerationFailsBothWays) {
  // Field 1 holds 8, one the enumeration lacks, then -1 as a ten-byte varint.
  for (const Bytes& bad :
       {Bytes{0x08, 0x08}, Bytes{0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}}) {
    EXPECT_FALSE(ProtoSerializer::Decode<bocce::MessageBase>(bad).has_value());
  }
  bocce::MessageBase base;
  base.MessageType = static_cast<bocce::MsgType>(8);
  EXPECT_FALSE(ProtoSerializer::Encode(base).has_value());
  // A state out of range in a room state fails the whole read.
  EXPECT_FALSE(ProtoSerializer::Decode<bocce::BocceState>(Bytes{0x10, 0x05}).has_value());
}

TEST(BocceModels, TheGapsInTheTagsAreKept) {
  const Bytes tag2 = {0x10, 0x05};  // field 2, varint 5
  EXPECT_EQ(Encoded(Decoded<bocce::Ball>(tag2)), tag2);
  EXPECT_EQ(Encoded(Decoded<bocce::PlayerTurnResponse>(tag2)), tag2);
  const Bytes tag1 = {0x08, 0x01};
  EXPECT_EQ(Encoded(Decoded<bocce::PlayerProfile>(tag1)), tag1);
  const Bytes tag7 = {0x38, 0x01};
  EXPECT_EQ(Encoded(Decoded<bocce::MatchConfig>(tag7)), tag7);
  for (int tag = 4; tag <= 7; ++tag) {
    // The shift leaves wire type 0, a varint, so tags 4 to 7 give the keys 0x20, 0x28, 0x30 and
    // 0x38.
    const Bytes gap = {static_cast<uint8_t>(tag << 3), 0x03};
    EXPECT_EQ(Encoded(Decoded<bocce::BocceConfig>(gap)), gap) << tag;
  }
}

}  // namespace
