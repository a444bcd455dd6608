#include "save/records/ProtoSerializer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "save/records/PlayerModelRecords.h"
#include "save/records/proto/player_records.pb.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct DerivedSkillLevel : SkillLevel {};

TEST(ProtoSerializerKeys, NamesSortWithoutCasePunctuationFirstAndPrefixesFirst) {
  const std::vector<std::pair<std::string, std::string>> ordered = {
      {"ProtoModels.AnalyticsDAO", "ProtoModels.ANNComitee"},
      {"ProtoModels.Lead", "ProtoModels.Lead.Leaderboard"},
      {"ProtoModels.Lead.Leaderboard", "ProtoModels.LeaderboardUpdateResponse"},
      {"ProtoModels.userchallengeleaderboard", "ProtoModels.UserChallengeLeaderboardResponse"},
      {"ProtoModels.A.B", "ProtoModels.A1"},
      {"ProtoModels.A1", "ProtoModels.AB"},
      {"ProtoModels.SkillLevel", "ProtoModels.SkillType"},
  };
  for (const auto& [first, second] : ordered) {
    EXPECT_TRUE(ProtoSerializer::NameLess(first, second)) << first << " < " << second;
    EXPECT_FALSE(ProtoSerializer::NameLess(second, first)) << second << " !< " << first;
  }
}

TEST(ProtoSerializerKeys, KeysFollowTheOrderOfTheFullNames) {
  const auto& entries = ProtoSerializer::Entries();
  ASSERT_FALSE(entries.empty());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(ProtoSerializer::GetKeyImpl(entries[i].type), static_cast<int>(i)) << entries[i].fullName;
    if (i > 0) {
      EXPECT_TRUE(ProtoSerializer::NameLess(entries[i - 1].fullName, entries[i].fullName))
          << entries[i - 1].fullName << " before " << entries[i].fullName;
    }
  }
  const int skillLevel = ProtoSerializer::GetKeyImpl(typeid(SkillLevel));
  ASSERT_GE(skillLevel, 0);
  EXPECT_EQ(entries[static_cast<size_t>(skillLevel)].kind, ProtoSerializer::TypeKind::SkipsUnknownFields);
  const int skillType = ProtoSerializer::GetKeyImpl(typeid(SkillType));
  ASSERT_GE(skillType, 0);
  EXPECT_EQ(entries[static_cast<size_t>(skillType)].kind, ProtoSerializer::TypeKind::Enumeration);
  EXPECT_EQ(skillType, skillLevel + 1);
}

template <typename T>
concept Encodable = requires(const T& t) {
  ProtoSerializer::Encode(t);
};

TEST(ProtoSerializerKeys, ATypeDerivedFromARecordIsNotRegisteredNorEncodable) {
  EXPECT_EQ(ProtoSerializer::GetKeyImpl(typeid(DerivedSkillLevel)), -1);
  EXPECT_EQ(ProtoSerializer::GetKeyImpl(typeid(int)), -1);
  static_assert(Encodable<SkillLevel>);
  static_assert(!Encodable<DerivedSkillLevel>);
  static_assert(!Encodable<int>);
}

TEST(ProtoSerializerDispatch, KeysOutsideTheRegistryDoNothing) {
  SkillLevel level;
  level.level = 1;
  Bytes out;
  ProtoWriter writer(out);
  ProtoSerializer().Serialize(-1, &level, writer);
  ProtoSerializer().Serialize(static_cast<int>(ProtoSerializer::Entries().size()), &level, writer);
  EXPECT_TRUE(out.empty());
  ProtoReader reader(out);
  EXPECT_FALSE(ProtoSerializer().Deserialize(-1, &level, reader));
}

TEST(ProtoSerializerRoot, RecordsRoundTripThroughTheFrame) {
  const SkillLevel level{SkillType::Setup, 0.5f, 4};
  auto bytes = ProtoSerializer::Encode(level);
  ASSERT_TRUE(bytes.has_value());
  wirecheck::SkillLevel reference;
  reference.set_type(wirecheck::SETUP);
  reference.set_level(0.5f);
  reference.set_skilltypeint(4);
  const std::string expected = reference.SerializeAsString();
  EXPECT_EQ(*bytes, Bytes(expected.begin(), expected.end()));
  EXPECT_EQ(ProtoSerializer::Decode<SkillLevel>(*bytes), level);

  auto empty = ProtoSerializer::Decode<UsedItemProperty>(Bytes{});
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty, UsedItemProperty{});
}

TEST(ProtoSerializerRoot, FailuresAreResultsWithTheErrorText) {
  SkillLevel bad;
  bad.type = static_cast<SkillType>(4);
  Bytes out;
  ProtoStatus status = ProtoSerializer::Encode(bad, out);
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.error.find("ProtoModels.SkillType.4"), std::string::npos);
  EXPECT_FALSE(ProtoSerializer::Encode(bad).has_value());

  EXPECT_FALSE(ProtoSerializer::Decode<SkillLevel>(Bytes{0x08, 0x04}).has_value());
  EXPECT_FALSE(ProtoSerializer::Decode<SkillLevel>(Bytes{0x15, 0x00}).has_value());
}

// Encodes put their bytes together in a buffer the thread keeps: what an earlier, larger or
// failed encode left there never shows in a later one.
TEST(ProtoSerializerRoot, EncodesInARowGiveEachRecordsOwnBytes) {
  auto reference = [](const UsedItemProperty& item) {
    wirecheck::UsedItemProperty p;
    if (item.type != 0) p.set_type(item.type);
    if (item.activeId) p.set_activeid(*item.activeId);
    const std::string bytes = p.SerializeAsString();
    return Bytes(bytes.begin(), bytes.end());
  };
  const UsedItemProperty large{-3, std::string(70'000, 'x')};
  const UsedItemProperty small{5, "id"};
  const UsedItemProperty empty{};
  SkillLevel bad;
  bad.type = static_cast<SkillType>(7);

  EXPECT_EQ(ProtoSerializer::Encode(large), reference(large));
  EXPECT_EQ(ProtoSerializer::Encode(small), reference(small));
  EXPECT_FALSE(ProtoSerializer::Encode(bad).has_value());
  EXPECT_EQ(ProtoSerializer::Encode(empty), Bytes{});
  EXPECT_EQ(ProtoSerializer::Encode(small), reference(small));
  EXPECT_EQ(ProtoSerializer::Encode(large), reference(large));

  // Appending keeps what `out` held; a failure leaves it as it was.
  Bytes out{0xAA, 0xBB};
  ASSERT_TRUE(ProtoSerializer::Encode(small, out));
  Bytes expected{0xAA, 0xBB};
  const Bytes smallBytes = reference(small);
  expected.insert(expected.end(), smallBytes.begin(), smallBytes.end());
  EXPECT_EQ(out, expected);
  EXPECT_FALSE(ProtoSerializer::Encode(bad, out));
  EXPECT_EQ(out, expected);
}

TEST(ProtoSerializerRoot, AnEnumAloneIsFieldOneAlwaysWritten) {
  EXPECT_EQ(ProtoSerializer::Encode(SkillType::Serve), Bytes({0x08, 0x00}));
  EXPECT_EQ(ProtoSerializer::Encode(TrainingType::Skill), Bytes({0x08, 0x01}));
  EXPECT_FALSE(ProtoSerializer::Encode(static_cast<HandednessSettings>(2)).has_value());
  EXPECT_EQ(ProtoSerializer::Decode<SkillType>(Bytes{0x08, 0x03}), SkillType::Attack);
  EXPECT_EQ(ProtoSerializer::Decode<SkillType>(Bytes{}), SkillType::Serve);
  EXPECT_FALSE(ProtoSerializer::Decode<SkillType>(Bytes{0x08, 0x04}).has_value());
  EXPECT_FALSE(ProtoSerializer::Decode<SkillType>(Bytes{0x0D, 0, 0, 0, 0}).has_value());
}

}  // namespace
