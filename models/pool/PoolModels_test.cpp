/*
 * Pins the exact bytes that pool records are written as and read from. Table rows go through
 * CheckCases, which encodes a filled record, compares the bytes and decodes them back. The other
 * checks hand raw bytes to the codec to show merging, unknown fields and rejected input, and the
 * last test compares the list of registered type names.
 */
#include "models/pool/PoolModels.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/testing/ModelBytes.h"
#include "save/records/ProtoSerializer.h"
#include "save/store/ProtoIO.h"

namespace {

using model_bytes::Bytes;
using model_bytes::Concat;
using model_bytes::Decoded;
using model_bytes::Encoded;
using model_bytes::Float;
using model_bytes::Varint;
using namespace pool;

// One table row: fill changes a freshly constructed record, so an empty lambda stands for the
// defaults.
template <typename T>
struct ByteCase {
  const char* name;
  std::function<void(T&)> fill;
  Bytes bytes;
};

// Checks both directions, so a row fails if writing or reading disagrees with its bytes. The trace
// names the row, since the failing line is the same for all of them.
template <typename T>
void CheckCases(const std::vector<ByteCase<T>>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    T record;
    c.fill(record);
    EXPECT_EQ(Encoded(record), c.bytes);
    EXPECT_TRUE(Decoded<T>(c.bytes) == record);
  }
}

// The standard library's proto3 twin cannot hold a default other than 0: these cases are the
// rule of the tables (left out when equal to the default, 0 written like any other value).
TEST(PoolBytes, NonZeroDefaultsAreWrittenOnlyWhenDifferent) {
  // A tag byte is the field number times 8 plus the wire type: 0x08 is field 1 and 0x30 field 6 as
  // varints, 0x22 is field 4 with a length before its content.
  CheckCases<StartTurnParams>({
      {"fresh: -1, 2 and the empty text are left out", [](auto&) {}, {}},
      {"server id 0 is written", [](auto& s) { s.activePlayerServerId = 0; }, {0x08, 0x00}},
      {"server id 3", [](auto& s) { s.activePlayerServerId = 3; }, {0x08, 0x03}},
      {"reposition type 0 is written", [](auto& s) { s.repositionType = 0; }, {0x30, 0x00}},
      {"an empty foul reason is left out", [](auto& s) { s.foulReason = ""; }, {}},
      {"a foul reason", [](auto& s) { s.foulReason = "f"; }, {0x22, 0x01, 'f'}},
  });
  CheckCases<PoolGameState>({
      {"fresh state", [](auto&) {}, {}},
      {"the three server ids at 0",
       [](auto& s) {
         s.playerTagThatWonServerId = 0;
         s.playerIndexThatHasStripesServerId = 0;
         s.playerTagThatWonByScoreServerId = 0;
       },
       {0x28, 0x00, 0x30, 0x00, 0x50, 0x00}},
  });
  // A negative number is extended to 64 bits before writing, and at seven bits per byte that needs
  // ten bytes.
  CheckCases<HitBallParams>({
      {"-2 takes ten bytes", [](auto& h) { h.playerThatHitServerId = -2; },
       Concat({{0x08}, Varint(static_cast<uint64_t>(-2))})},
  });
  // With a default of 0 the rule turns round: -1 differs from it and is written.
  CheckCases<GameScore::PlayerShot>({
      {"this server id defaults to 0", [](auto& s) { s.playerIndexServerId = -1; },
       Concat({{0x08}, Varint(static_cast<uint64_t>(-1))})},
  });
  const auto fresh = Decoded<StartTurnParams>({});
  EXPECT_EQ(fresh.activePlayerServerId, -1);
  EXPECT_EQ(fresh.repositionType, 2);
  EXPECT_EQ(Decoded<PoolGameState>({}).playerTagThatWonByScoreServerId, -1);
}

TEST(PoolBytes, ListsUnknownFieldsAndMerges) {
  CheckCases<StartTurnParams>({
      {"indexes one varint field each, 0 included",
       [](auto& s) {
         s.touchingBallsIndexes = {0, 4};
       },
       {0x50, 0x00, 0x50, 0x04}},
  });
  CheckCases<BoardState>({
      {"a ball with only defaults is an empty field", [](auto& b) { b.state.emplace_back(); }, {0x0A, 0x00}},
  });
  // Packed indexes read, written unpacked.
  EXPECT_EQ(Encoded(Decoded<StartTurnParams>({0x52, 0x02, 0x01, 0x02})), Bytes({0x50, 0x01, 0x50, 0x02}));
  // Every pool type keeps unknown fields, after the known ones.
  const auto v = Decoded<Vector3>(Concat({{0x20, 0x05, 0x0D}, Float(1)}));
  // The unknown field 4 (0x20, 0x05) stood before field 1 in the input and comes out behind it.
  EXPECT_EQ(Encoded(v), Concat({{0x0D}, Float(1), {0x20, 0x05}}));
  // Reading into an existing state: commands append, the nested score merges, scalars take the
  // last value.
  PoolGameState state;
  state.commands.emplace_back().type = 1;
  state.gameScore.emplace().playerScores.emplace_back().points = 3;
  // In order: field 3, a command of type 2; field 7, turn number 4; field 8, a score whose field 2
  // holds a player score of 5 points; field 7 again, turn number 6.
  const Bytes more = {0x1A, 0x02, 0x08, 0x02, 0x38, 0x04, 0x42, 0x04, 0x12, 0x02, 0x08, 0x05, 0x38, 0x06};
  ASSERT_TRUE(ProtoSerializer::Decode(more, state));
  ASSERT_EQ(state.commands.size(), 2u);
  EXPECT_EQ(state.commands[1].type, 2);
  EXPECT_EQ(state.turnNumber, 6);
  ASSERT_EQ(state.gameScore->playerScores.size(), 2u);
  EXPECT_EQ(state.gameScore->playerScores[1].points, 5);
}

TEST(PoolBytes, MalformedInputGivesNoModel) {
  // The truncated row announces five bytes and has one. 0x3D is field 7, the turn number, with
  // wire type 5 instead of a varint. The last row puts 3 into a flag nested in field 9, where the
  // codec refuses it.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"truncated", {0x1A, 0x05, 0x08}},
      {"field number 0", {0x00, 0x00}},
      {"number as fixed32", {0x3D, 0, 0, 0, 0}},
      {"flag of 3", {0x4A, 0x02, 0x18, 0x03}},
  };
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    std::optional<PoolGameState> state;
    EXPECT_FALSE(ProtoIO::LoadFromByteStream(data, state));
    EXPECT_FALSE(state.has_value());
  }
}

TEST(PoolRegistry, EveryTypeIsRegisteredOnceUnderItsFullName) {
  // Comparing the whole list catches a missing, an extra and a doubled name alike.
  EXPECT_EQ(
      model_bytes::RegisteredUnder("ProtoModels.PoolGameTypeOnlineSerialization."),
      (std::vector<std::string>{"BoardState", "BoardState.BallState", "Command", "GameScore", "GameScore.PlayerScore",
                                "GameScore.PlayerShot", "GameScore.PottedBallDescriptor", "HitBallParams",
                                "PoolGameState", "Quaternion", "StartTurnParams", "TurnGameState", "Vector3"}));
}

}  // namespace
