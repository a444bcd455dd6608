/*
 * Checks the records of the other models against bytes written out by hand. CheckCases takes a
 * table of cases and tests each in both directions; input that is legal but not what the encoder
 * writes, such as packed lists or unknown fields, is decoded and encoded again separately. Further
 * tests cover undefined enum values, with the exact error texts and the rule that a failure leaves
 * its target alone, and the names and order in the codec's registry.
 */
#include "models/other/OtherModels.h"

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
using model_bytes::Varint;
using namespace other;
using NodeType = ANNComitee::ANNData::ANNLayerData::ANNNodeData::ANNNodeType;

// One table row: fill changes a freshly made record, and bytes is its complete encoding, empty
// when nothing is to be written.
template <typename T>
struct ByteCase {
  const char* name;
  std::function<void(T&)> fill;
  Bytes bytes;
};

// A row must hold both ways, so it suits only bytes the encoder itself would write. The record
// type needs a default constructor and ==.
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

TEST(OtherBytes, TextsNumbersAndLists) {
  // 0x28 is field 5 as a varint. 1 << 33 needs 34 bits, hence five varint bytes, and would be lost
  // in a 32-bit field.
  CheckCases<MailMessages::Message>({
      {"fresh message", [](auto&) {}, {}},
      {"an empty sender is written", [](auto& m) { m.senderName = ""; }, {0x0A, 0x00}},
      {"a time beyond 32 bits", [](auto& m) { m.timeRead = int64_t{1} << 33; },
       Concat({{0x28}, Varint(uint64_t{1} << 33)})},
  });
  CheckCases<OnlineEventsData::OnlineEventData>({
      {"stageStats is a plain int", [](auto& e) { e.stageStats = 5; }, {0x50, 0x05}},
  });
  // 0x20 is field 4 as a varint, repeated for each element. BombBooster is 0 and still written: in
  // a list, leaving it out would change the length.
  CheckCases<Match3Stages::Stage>({
      {"an enum list writes every element, 0 included",
       [](auto& s) {
         s.forbittenBoosters = {BoosterType::BombBooster, BoosterType::DiscoBooster};
       },
       {0x20, 0x00, 0x20, 0x02}},
  });
  // 0x09 is field 1 with wire type 1, eight bytes of data. The weight 0.0 is written in full,
  // while a single nodeType of value 0 is left out.
  CheckCases<ANNComitee::ANNData::ANNLayerData::ANNNodeData>({
      {"Sigmoid is the default and left out", [](auto& n) { n.nodeType = NodeType::Sigmoid; }, {}},
      {"Tanh", [](auto& n) { n.nodeType = NodeType::Tanh; }, {0x18, 0x05}},
      {"weights one fixed64 field each", [](auto& n) { n.weights = {0.0}; }, {0x09, 0, 0, 0, 0, 0, 0, 0, 0}},
  });
  CheckCases<Promotions>({
      {"empty promotions are written as empty fields",
       [](auto& p) { p.promotions.resize(2); },
       {0x0A, 0x00, 0x0A, 0x00}},
  });
  // The two texts differ: status tells empty from unset and so writes a zero length, while data
  // treats empty as its default.
  CheckCases<FBResponse>({
      {"an empty status is written", [](auto& r) { r.status = ""; }, {0x12, 0x00}},
      {"an empty data text is left out", [](auto& r) { r.data = ""; }, {}},
  });
  // Packed enum and double lists read element by element.
  const auto stage = Decoded<Match3Stages::Stage>({0x22, 0x02, 0x01, 0x02});
  // 0x22 is field 4 as one length-delimited block of two bytes, 1 and 2. Writing it back gives two
  // separate 0x20 fields, so packed input does not come back byte for byte.
  EXPECT_EQ(stage.forbittenBoosters,
            (std::vector<BoosterType>{BoosterType::VericalRocketBooster, BoosterType::DiscoBooster}));
  EXPECT_EQ(Encoded(stage), Bytes({0x20, 0x01, 0x20, 0x02}));
  // Unknown fields are dropped, but for the social-network response, which keeps them.
  EXPECT_EQ(Encoded(Decoded<EventLog>({0x18, 0x01, 0x10, 0x02})), Bytes({0x10, 0x02}));
  // The unknown field 5 comes first in the input but last in the output: known fields are written
  // before the kept ones.
  EXPECT_EQ(Encoded(Decoded<FBResponse>({0x28, 0x01, 0x1A, 0x01, 'd'})), Bytes({0x1A, 0x01, 'd', 0x28, 0x01}));
}

TEST(OtherBytes, OnlineChallengesAndTheirBackEndBody) {
  CheckCases<OnlineChallengesDAO>({
      {"a new record writes nothing", [](auto&) {}, {}},
      {"an empty element is an empty field", [](auto& d) { d.challenges.resize(1); }, {0x0A, 0x00}},
  });
  // Field 15 is the last whose key fits in one byte, 0x78. Field 16 is 16 << 3 = 128, so its key
  // takes two, 0x80 0x01, and the final 0x01 is the flag.
  CheckCases<OnlineChallengesDAO::StageData>({
      {"an empty id is written", [](auto& s) { s.challengeId = ""; }, {0x0A, 0x00}},
      {"flags and the last tags",
       [](auto& s) {
         s.isBestPositionSet = true;
         s.rating = 4;
         s.isDownloadIncrementSent = true;
       },
       {0x40, 0x01, 0x78, 0x04, 0x80, 0x01, 0x01}},
      {"present statistics and body with only defaults",
       [](auto& s) {
         s.stats.emplace();
         s.serverChallenge.emplace();
       },
       {0x52, 0x00, 0x5A, 0x00}},
  });
  // Tags 2 and 9 are gaps: read and dropped.
  const auto stage = Decoded<OnlineChallengesDAO::StageData>({0x10, 0x07, 0x18, 0x03, 0x4A, 0x01, 'x'});
  EXPECT_EQ(stage.stars, 3);
  EXPECT_EQ(Encoded(stage), Bytes({0x18, 0x03}));
  // The back end's body keeps the fields it does not know, inside the record that drops its own.
  const Bytes withBody = {0x5A, 0x06, 0x0A, 0x01, 'a', 0xF8, 0x07, 0x02, 0x48, 0x01};
  // The body is field 11, six bytes long. Inside it 0xF8 0x07 is the varint 1016, field 127, which
  // the body keeps; the 0x48 after it is field 9 of the outer record and is dropped.
  const auto kept = Decoded<OnlineChallengesDAO::StageData>(withBody);
  ASSERT_TRUE(kept.serverChallenge);
  EXPECT_EQ(kept.serverChallenge->app, "a");
  EXPECT_EQ(Encoded(kept), Bytes({0x5A, 0x06, 0x0A, 0x01, 'a', 0xF8, 0x07, 0x02}));
  // A second element merges nothing: lists append.
  OnlineChallengesDAO dao = Decoded<OnlineChallengesDAO>({0x0A, 0x02, 0x18, 0x01});
  ASSERT_TRUE(ProtoSerializer::Decode(Bytes{0x0A, 0x02, 0x18, 0x02}, dao));
  ASSERT_EQ(dao.challenges.size(), 2u);
  EXPECT_EQ(dao.challenges[1].stars, 2);
}

TEST(OtherBytes, UndefinedEnumValuesFailNamingTypeAndValue) {
  const std::string nodeType = "ProtoModels.ANNComitee.ANNData.ANNLayerData.ANNNodeData.ANNNodeType";
  // 6 is one past Tanh, the highest value defined. -1 goes through uint64_t and takes ten bytes,
  // as a negative enum value does on the wire.
  const std::vector<std::pair<const char*, Bytes>> reads = {
      {"member", {0x18, 0x06}},
      {"negative member", Concat({{0x18}, Varint(static_cast<uint64_t>(-1))})},
  };
  for (const auto& [name, data] : reads) {
    SCOPED_TRACE(name);
    ANNComitee::ANNData::ANNLayerData::ANNNodeData node;
    const ProtoStatus status = ProtoSerializer::Decode(data, node);
    EXPECT_NE(status.error.find(nodeType), std::string::npos) << status.error;
    std::optional<ANNComitee::ANNData::ANNLayerData::ANNNodeData> loaded;
    // The loader reports failure by its result alone and must leave the optional empty, with no
    // half-read record in it.
    EXPECT_FALSE(ProtoIO::LoadFromByteStream(data, loaded));
    EXPECT_FALSE(loaded.has_value());
  }
  Match3Stages::Stage stage;
  // The first element, 1, is valid, and only the second is refused. The same stage goes through
  // both reads, so the check that its list is empty shows that the good elements were not kept
  // either.
  EXPECT_EQ(ProtoSerializer::Decode(Bytes{0x20, 0x01, 0x20, 0x03}, stage).error,
            "No ProtoModels.BoosterType enum is mapped to the wire-value 3");
  EXPECT_EQ(ProtoSerializer::Decode(Bytes{0x22, 0x02, 0x01, 0x07}, stage).error,
            "No ProtoModels.BoosterType enum is mapped to the wire-value 7");
  EXPECT_TRUE(stage.forbittenBoosters.empty()) << "a failed read changes nothing";
  // Root values: field 1, always written; 0 to 5 only.
  EXPECT_EQ(Encoded(NodeType::Sigmoid), Bytes({0x08, 0x00}));
  EXPECT_EQ(Decoded<NodeType>({0x08, 0x05}), NodeType::Tanh);
  std::vector<uint8_t> out;
  EXPECT_EQ(ProtoSerializer::Encode(static_cast<NodeType>(6), out).error,
            "No wire-value is mapped to the enum " + nodeType + ".6 at position 1");
  stage.forbittenBoosters = {static_cast<BoosterType>(9)};
  // The position reads 1 here as well, although the list is field 4, so it must not be taken for
  // the field number.
  EXPECT_EQ(ProtoSerializer::Encode(stage, out).error,
            "No wire-value is mapped to the enum ProtoModels.BoosterType.9 at position 1");
  EXPECT_TRUE(out.empty()) << "a failed write gives no bytes";
  EXPECT_FALSE(ProtoIO::SerializeToByteArray(stage).has_value());
}

TEST(OtherRegistry, EveryTypeIsRegisteredOnceUnderItsFullName) {
  const std::vector<std::string> expected = {
      "ABTestData",
      "ABTestData.TestData",
      "ANNComitee",
      "ANNComitee.ANNData",
      "ANNComitee.ANNData.ANNLayerData",
      "ANNComitee.ANNData.ANNLayerData.ANNNodeData",
      "ANNComitee.ANNData.ANNLayerData.ANNNodeData.ANNNodeType",
      "ANNComitee.ANNData.ANNTrainingParameters",
      "BoosterType",
      "DecoratingRoom",
      "DecoratingRooms",
      "EventLog",
      "EventLog.Event",
      "MailMessages",
      "MailMessages.Message",
      "Match3Stages",
      "Match3Stages.Stage",
      "OnlineChallengesDAO",
      "OnlineChallengesDAO.StageData",
      "OnlineEventsData",
      "OnlineEventsData.LikesData",
      "OnlineEventsData.OnlineEventData",
      "OnlineEventsData.OnlineEventScore",
      "OnlineEventsData.StageStats",
      "PlayerInfoStats",
      "PlayerSkillDataDB",
      "PlayerSkillDataDB.Shot",
      "PlayerSkillDataDB.Vector3",
      "Promotions",
      "Promotions.Promotion",
      "RoomDecoration",
      "RoomDecoration.Room",
      "RoomDecoration.VariantGroup",
      "RoomDecoration.VisualObject",
      "UserShotReviews",
      "UserShotReviews.UserShotReview",
  };
  // Names are collected in the order of the registry's entries, so the comparison checks order as
  // well as presence, and a type registered twice would appear twice. Only listed names are
  // collected: a new type is not covered until it is added to expected, in its place.
  std::vector<std::string> ours;
  for (const auto& entry : ProtoSerializer::Entries()) {
    for (const std::string& name : expected) {
      if (entry.fullName == "ProtoModels." + name) ours.push_back(name);
    }
  }
  EXPECT_EQ(ours, expected);
  EXPECT_EQ(model_bytes::RegisteredUnder("FBModels."), (std::vector<std::string>{"Response"}));
}

}  // namespace
