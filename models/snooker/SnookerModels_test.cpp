/*
 * Pins the byte format of the snooker records: recorded matches, stages and challenges, promotions
 * and online state. Table rows run through CheckCases in both directions, while the later tests
 * decode hand-made bytes to fix how unknown fields, packed lists, repeated reads and malformed
 * input are handled. The expected bytes are written by hand, so changing a tag, a default or the
 * write order of a covered field shows up here. The last test fixes the set of registered type
 * names.
 */
#include "models/snooker/SnookerModels.h"

#include <cmath>
#include <functional>
#include <limits>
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
using namespace snooker;

// One byte case: a record as the code fills it and the bytes it writes.
template <typename T>
struct ByteCase {
  const char* name;
  // Receives a default-constructed record, so the bytes show just what the lambda changed.
  std::function<void(T&)> fill;
  Bytes bytes;
};

// Writes each case's record and compares the bytes; reads the bytes back to the same record.
template <typename T>
void CheckCases(const std::vector<ByteCase<T>>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    T record;
    c.fill(record);
    EXPECT_EQ(Encoded(record), c.bytes);
    // Relies on the record's own equality, so a row holding a NaN could not pass here.
    EXPECT_TRUE(Decoded<T>(c.bytes) == record);
  }
}

TEST(SnookerBytes, RecordingActions) {
  // Tags above 15 take more than one byte. 0xE0, 0x0C is 0x60 + (0x0C << 7) = 1632, which is 204 *
  // 8 + 0: field 204 as a varint. In the same way 0xC8, 0x0C is field 201.
  CheckCases<RecMatch::ChangeReboundShowAction>({
      {"fresh action writes nothing", [](auto&) {}, {}},
      {"one flag, tag 204", [](auto& a) { a.directionSpriteShow = true; }, {0xE0, 0x0C, 0x01}},
      {"time and didNotChange before the kind's own tags",
       [](auto& a) {
         a.timeOfAction = 2.0f;
         a.didNotChange = true;
         a.cueReboundShow = true;
       },
       Concat({{0x0D}, Float(2.0f), {0x10, 0x01, 0xC8, 0x0C, 0x01}})},
  });
  // 0xCD, 0x0C is field 201 with wire type 5, four bytes follow. Negative zero compares equal to
  // the default 0, so it is left out and reads back as plain 0, which still equals the filled
  // record.
  CheckCases<RecMatch::ChangePowerAction>({
      {"power 1.0", [](auto& a) { a.power = 1.0f; }, {0xCD, 0x0C, 0x00, 0x00, 0x80, 0x3F}},
      {"negative zero is left out", [](auto& a) { a.power = -0.0f; }, {}},
  });
  // The -1 is extended to 64 one-bits, giving nine bytes of 0xFF and a last byte of 0x01.
  CheckCases<RecMatch::ManipulateCameraAction>({
      {"cameraIndex -1 takes ten bytes", [](auto& a) { a.cameraIndex = -1; },
       Concat({{0xC8, 0x0C}, Varint(static_cast<uint64_t>(-1))})},
  });
  CheckCases<RecMatch::PlayerActions>({
      {"fresh actions write nothing", [](auto&) {}, {}},
      {"an action with only defaults is an empty field",
       [](auto& p) { p.changeAimActions.emplace_back(); },
       {0x0A, 0x00}},
      {"lists in tag order",
       [](auto& p) {
         // Filled in the opposite order on purpose of the case: the bytes still start with field 1
         // (0x0A, aim) and end with field 14 (0x72, rebound show), so the tags decide the order,
         // not the order of filling.
         p.changeReboundShowActions.emplace_back().objectReboundShow = true;
         p.changeAimActions.emplace_back().aimAngle = 1.0f;
       },
       Concat({{0x0A, 0x06, 0xCD, 0x0C}, Float(1.0f), {0x72, 0x03, 0xD0, 0x0C, 0x01}})},
  });
}

TEST(SnookerBytes, StagesAndChallenges) {
  // Fields 3 and 4 are number lists. Order and duplicates survive, and a 0 inside a list must be
  // written, since leaving it out would shorten the list on reading. The plain text has no such
  // need and is dropped when empty.
  CheckCases<StageChallengeSetup>({
      {"an int list is one varint field per element",
       [](auto& s) {
         s.classifiers = {3, 1, 3};
       },
       {0x18, 0x03, 0x18, 0x01, 0x18, 0x03}},
      {"zero elements are written too",
       [](auto& s) {
         s.okBallsToPotWithReds = {0, 0};
       },
       {0x20, 0x00, 0x20, 0x00}},
      {"an empty text is left out", [](auto& s) { s.name = ""; }, {}},
  });
  CheckCases<InternalColor>({
      {"tags in the order b, a, r, g",
       [](auto& c) {
         c.r = 1;
         // Equal to the default, so g has no bytes in the expected output; the three tags there
         // are fields 1, 2 and 3 for b, a and r.
         c.g = 0;
         c.b = 0.5f;
         c.a = 1;
       },
       Concat({{0x0D}, Float(0.5f), {0x15}, Float(1), {0x1D}, Float(1)})},
  });
  // An optional record keeps its presence: a length of 0 says it is there with defaults, no bytes
  // at all say it is absent.
  CheckCases<StageDefinition>({
      {"present parameters with only defaults", [](auto& s) { s.gameParameters.emplace(); }, {0x12, 0x00}},
      {"absent parameters", [](auto&) {}, {}},
  });
  // 0xA5, 0x04 is 0x25 + (4 << 7) = 549 = 68 * 8 + 5, so field 68 as a float. As the default is
  // 1.0, a 0 has to be written or it would read back as 1.0.
  CheckCases<Challenge>({
      {"topAimLengthMult at its default 1.0 is left out", [](auto&) {}, {}},
      {"topAimLengthMult 0 is written", [](auto& c) { c.topAimLengthMult = 0; }, Concat({{0xA5, 0x04}, Float(0)})},
      {"topAimLengthMult 2 is written", [](auto& c) { c.topAimLengthMult = 2; }, Concat({{0xA5, 0x04}, Float(2)})},
  });
  CheckCases<InAppPromotionDB::InAppObject>({
      {"empty texts of a text list are written",
       [](auto& o) {
         // The empty element becomes a tag with length 0. Without it the list would come back with
         // one text instead of two.
         o.getsCues = {"", "c"};
       },
       {0x32, 0x00, 0x32, 0x01, 'c'}},
  });
  EXPECT_EQ(Challenge{}.topAimLengthMult, 1.0f);
  // Decoding an empty input must not zero the field, since the writer leaves out 1.0 and relies on
  // the reader to restore it.
  EXPECT_EQ(Decoded<Challenge>({}).topAimLengthMult, 1.0f) << "a record read starts at its constructor values";
}

TEST(SnookerBytes, OnlineStateAndIntro) {
  // The id is an optional text, so absent and empty are different states and must stay apart in
  // the bytes, unlike the plain text of StageChallengeSetup.
  CheckCases<GameStateCommand>({
      {"an absent id is left out", [](auto&) {}, {}},
      {"an empty id is written", [](auto& c) { c.id = ""; }, {0x12, 0x00}},
  });
  // 1 << 40 becomes six varint bytes: five of 0x80 for the low 35 zero bits, then 0x20 for the bit
  // that remains. A field cut to 32 bits on the way would give 0 instead.
  CheckCases<RoomIntroMessage>({
      {"an empty cue name is written", [](auto& m) { m.cueName = ""; }, {0x22, 0x00}},
      {"present formats with only defaults", [](auto& m) { m.formats.emplace(); }, {0x0A, 0x00}},
      {"a long beyond 32 bits", [](auto& m) { m.totalCashWon = int64_t{1} << 40; },
       Concat({{0x18}, Varint(uint64_t{1} << 40)})},
  });
  // This id defaults to 0, so -1 is an ordinary value that costs ten bytes, and 0 is the one left
  // out.
  CheckCases<HitInfo>({
      {"the server id -1 is written in ten bytes", [](auto& h) { h.playerThatHitServerId = -1; },
       Concat({{0x28}, Varint(static_cast<uint64_t>(-1))})},
      {"the server id 0 is left out", [](auto& h) { h.playerThatHitServerId = 0; }, {}},
  });
  // A NaN is written (and equals nothing, so it is checked apart).
  Vector3 notANumber;
  // A NaN differs from the default 0 as from everything else, so the left-out rule does not apply
  // to it. The encoded bytes can be compared, but the value read back needs isnan.
  notANumber.y = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Encoded(notANumber), Concat({{0x15}, Float(std::numeric_limits<float>::quiet_NaN())}));
  const auto readBack = Decoded<RoomIntroMessage>({0x0A, 0x00});
  ASSERT_TRUE(readBack.formats);
  EXPECT_TRUE(readBack.formats->ranges.empty());
  EXPECT_FALSE(readBack.cueName.has_value()) << "an absent text stays absent";
  const auto nan = Decoded<Vector3>(Concat({{0x15}, Float(std::numeric_limits<float>::quiet_NaN())}));
  EXPECT_TRUE(std::isnan(nan.y));
}

TEST(SnookerBytes, UnknownFieldsAreKeptAfterTheKnownOnesOrDropped) {
  // Field 3 of an aim action, between two known fields: written back after tag 201.
  const Bytes unknown{0x18, 0x07};
  // Field 2 (0x10), unknown field 3 (0x18), then field 201, so the unknown one sits in the middle
  // of the known ones.
  const Bytes input = Concat({{0x10, 0x01}, unknown, {0xCD, 0x0C}, Float(1.0f)});
  const auto aim = Decoded<RecMatch::ChangeAimAction>(input);
  // The unknown field is held as raw bytes, tag included, which lets it be written back without
  // knowing its meaning.
  EXPECT_EQ(aim.extensions, unknown);
  EXPECT_EQ(Encoded(aim), Concat({{0x10, 0x01, 0xCD, 0x0C}, Float(1.0f), unknown}));
  // Tag gaps of the pool game parameters read as unknown fields.
  const auto params = Decoded<RecMatch::PoolGameParams>({0x28, 0x05, 0x18, 0x02});
  // Field 5 (0x28) is the unknown one here and field 3 (0x18) the table index, so the two change
  // places when written.
  EXPECT_EQ(params.tableConfigIndex, 2);
  EXPECT_EQ(Encoded(params), Bytes({0x18, 0x02, 0x28, 0x05}));
  const auto game = Decoded<StageDefinition::GameParameters>({0x58, 0x01, 0x50, 0x01});
  EXPECT_EQ(Encoded(game), Bytes({0x50, 0x01, 0x58, 0x01}));
  // The online state keeps nothing it does not know.
  const auto hit = Decoded<HitInfo>({0xA8, 0x01, 0x09, 0x78, 0x01});
  // The input opens with 0xA8, 0x01, which is 168 = 21 * 8, field 21 with value 9. It is skipped
  // without an error, the known field 15 after it is still read, and only that field is written
  // again.
  EXPECT_EQ(hit.turnNumber, 1);
  EXPECT_EQ(Encoded(hit), Bytes({0x78, 0x01}));
}

TEST(SnookerBytes, PackedListsAreReadAndWrittenUnpacked) {
  // Field 3 comes both ways: packed as 0x1A with two bytes holding 5 and 7, then as a single
  // varint 9 under 0x18. Both forms feed the same list in input order. Field 4 arrives packed with
  // the single value 4.
  const auto setup = Decoded<StageChallengeSetup>({0x1A, 0x02, 0x05, 0x07, 0x18, 0x09, 0x22, 0x01, 0x04});
  EXPECT_EQ(setup.classifiers, (std::vector<int32_t>{5, 7, 9}));
  EXPECT_EQ(setup.okBallsToPotWithReds, (std::vector<int32_t>{4}));
  EXPECT_EQ(Encoded(setup), Bytes({0x18, 0x05, 0x18, 0x07, 0x18, 0x09, 0x20, 0x04}));
}

TEST(SnookerBytes, ReadsMergeIntoWhatTheRecordHolds) {
  // Aim actions split by a spin action (tags 1, 2, 1) all land in input order.
  const Bytes split = Concat({{0x0A, 0x06, 0xCD, 0x0C}, Float(1), {0x12, 0x00, 0x0A, 0x06, 0xCD, 0x0C}, Float(2)});
  const auto actions = Decoded<RecMatch::PlayerActions>(split);
  ASSERT_EQ(actions.changeAimActions.size(), 2u);
  EXPECT_EQ(actions.changeAimActions[0].aimAngle, 1);
  EXPECT_EQ(actions.changeAimActions[1].aimAngle, 2);
  // The spin action has length 0, yet it still counts as one element.
  EXPECT_EQ(actions.changeSpinAction.size(), 1u);

  // The same input twice: lists append, nested records merge, the last scalar wins.
  RecMatch::RecPlayerTurn turn;
  // A value present before the read shows that lists are extended, not replaced.
  turn.potBallTypes = {9};
  const Bytes once = Concat({{0x70, 0x01},  // potBallTypes 1
                             {0x0D},
                             Float(1),  // startTurnTime 1
                             {0x2A, 0x05, 0x0D},
                             Float(3)});                                         // hitBallParams.hitBallTime 3
  const Bytes other = Concat({{0x0D}, Float(5), {0x2A, 0x05, 0x2D}, Float(4)});  // symDeltaTime 4
  // The input is read as one stream: potBallTypes gets 1 twice behind the 9, and startTurnTime
  // goes 1, 1, 5.
  ASSERT_TRUE(ProtoSerializer::Decode(Concat({once, once, other}), turn));
  EXPECT_EQ(turn.potBallTypes, (std::vector<int32_t>{9, 1, 1}));
  EXPECT_EQ(turn.startTurnTime, 5);
  ASSERT_TRUE(turn.hitBallParams);
  // The last hitBallParams carries just symDeltaTime, so the 3 read earlier stays. Replacing the
  // nested record instead of merging it would lose that value.
  EXPECT_EQ(turn.hitBallParams->hitBallTime, 3);
  EXPECT_EQ(turn.hitBallParams->symDeltaTime, 4);
}

TEST(SnookerBytes, MalformedInputGivesNoModel) {
  // Each row breaks one rule for RecPlayerTurn: field 1 is a float, 5 a nested record and 14 a
  // number list. For example 0x71 is 14 * 8 + 1, the list's field with an eight-byte wire type,
  // and 0x08 is field 1 sent as a varint.
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"truncated float", {0x0D, 0x00, 0x00}},
      {"field number 0", {0x00, 0x01}},
      {"float as varint", {0x08, 0x01}},
      {"nested record as fixed32", {0x15, 1, 2, 3, 4}},
      {"flag of 2", {0x40, 0x02}},
      {"truncated nested record", {0x2A, 0x05, 0x0D}},
      {"flag of 2 in a nested record", {0x2A, 0x02, 0x20, 0x02}},
      {"list element as fixed64", {0x71, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    // Starts with a value so that the check below proves a failed load clears it.
    std::optional<RecMatch::RecPlayerTurn> turn = RecMatch::RecPlayerTurn{};
    EXPECT_FALSE(ProtoIO::LoadFromByteStream(data, turn));
    EXPECT_FALSE(turn.has_value());
    RecMatch::RecPlayerTurn existing;
    existing.ballCount = 7;
    existing.potBallTypes = {1};
    const RecMatch::RecPlayerTurn before = existing;
    // The bytes begin with a valid element, potBallTypes 2, before the broken part. A decoder that
    // wrote straight into the record would leave {1, 2} behind, so this shows that a merge applies
    // completely or not at all.
    EXPECT_FALSE(ProtoSerializer::Decode(Concat({{0x70, 0x02}, data}), existing).ok);
    EXPECT_TRUE(existing == before) << "a failed merge changes nothing";
  }
  EXPECT_EQ(Decoded<RecMatch::ChangeCueShowAction>({0xC8, 0x0C, 0x01}).showCue, true);
  std::optional<RecMatch::ChangeCueShowAction> show;
  // The same field 201 as above, with 2 instead of 1: a flag that is neither 0 nor 1 fails the
  // load.
  EXPECT_FALSE(ProtoIO::LoadFromByteStream(Bytes{0xC8, 0x0C, 0x02}, show));
}

TEST(SnookerRegistry, EveryTypeIsRegisteredOnceUnderItsFullName) {
  // Names stand in key order, and a nested type follows its outer one because it extends that name
  // with a dot. A new type has to be entered at its sorted place. The same short name may occur
  // twice under different outer types, such as HitBallParams and RecMatch.HitBallParams.
  const std::vector<std::string> expected = {
      "AccessFilter",
      "BoardState",
      "BoardState.BallState",
      "Challenge",
      "Challenge.BallSetting",
      "Challenge.LevelItemDescription",
      "Challenge.TableState",
      "ConnectionDescription",
      "ConnectionDescription.ConnectionTry",
      "GameStateCommand",
      "GameStateCommands",
      "HitBallParams",
      "HitInfo",
      "InAppPromotionDAO",
      "InAppPromotionDAO.ABBucket",
      "InAppPromotionDAO.PromotionPersistentObject",
      "InAppPromotionDB",
      "InAppPromotionDB.FilterInfo",
      "InAppPromotionDB.FilterLists",
      "InAppPromotionDB.InAppObject",
      "InAppPromotionDB.InAppPromotion",
      "InAppPromotionDB.PromotionUISetting",
      "InAppPromotionDB.UIWidgetSetting",
      "InternalColor",
      "InternalVector2",
      "InternalVector3",
      "InternalVector4",
      "LocalStages",
      "LocalStages.LocalScore",
      "LocalStages.LocalStage",
      "LockCondition",
      "MultiplayerRooms",
      "MultiplayerRooms.RoomFormats",
      "MultiplayerRooms.RoomFormats.RoomFormatRange",
      "MultiplayerRooms.RoomInfo",
      "MultiplayerRooms.UsernameRule",
      "PlayerBreak",
      "PlayerBreak.PlayerTurn",
      "PlayerBreak.PlayerTurn.PottedBall",
      "RecMatch",
      "RecMatch.BallState",
      "RecMatch.ChangeAimAction",
      "RecMatch.ChangeCueAimAction",
      "RecMatch.ChangeCueBallPositionAction",
      "RecMatch.ChangeCueDirectionAction",
      "RecMatch.ChangeCueHitAction",
      "RecMatch.ChangeCueReboundAction",
      "RecMatch.ChangeCueShowAction",
      "RecMatch.ChangeObjectReboundAction",
      "RecMatch.ChangePerspectiveCameraAction",
      "RecMatch.ChangePowerAction",
      "RecMatch.ChangeReboundShowAction",
      "RecMatch.ChangeSpinAction",
      "RecMatch.HitBallParams",
      "RecMatch.ManipulateCameraAction",
      "RecMatch.MatchConfig",
      "RecMatch.PlayerActions",
      "RecMatch.PoolGameParams",
      "RecMatch.RecBall",
      "RecMatch.RecPlayerBreak",
      "RecMatch.RecPlayerConfig",
      "RecMatch.RecPlayerTurn",
      "RecMatch.TableConfig",
      "RecMatch.TableState",
      "RecMatch.WalkAroundTableAction",
      "RoomFormats",
      "RoomFormats.RoomFormatRange",
      "RoomIntroMessage",
      "Score",
      "SpreadDefinition",
      "SpreadDefinition.FloatRange",
      "SpreadDefinition.LengthSpreadRange",
      "SpreadDefinition.RangedPoint",
      "SpreadDefinition.SpreadRangePoint",
      "StageChallengeSetup",
      "StageChallengeSetup.PlayerSkillBonus",
      "StageDefinition",
      "StageDefinition.AIPlayerRef",
      "StageDefinition.GameParameters",
      "StageOpponent",
      "StartTurnParams",
      "State",
      "TaskProbability",
      "TimerInfo",
      "Vector2",
      "Vector3",
      "Vector4",
      "ZbPhyMotionParams",
      "ZbPhyTransform",
  };
  EXPECT_EQ(model_bytes::RegisteredUnder("ProtoModels.Snooker."), expected);
}

}  // namespace
