#include "save/records/PlayerModel.h"

#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/proto/player_model.pb.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace pb = google::protobuf;

Bytes Of(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Gives every member of the message a value that is not its default; lists get two elements,
// the first one 0 or empty. `seed` varies the values between members.
void Fill(pb::Message& message, int seed) {
  const pb::Descriptor* type = message.GetDescriptor();
  const pb::Reflection* r = message.GetReflection();
  for (int i = 0; i < type->field_count(); ++i) {
    const pb::FieldDescriptor* f = type->field(i);
    const int v = seed + f->number();
    const int count = f->is_repeated() ? 2 : 1;
    for (int k = 0; k < count; ++k) {
      const bool zero = f->is_repeated() && k == 0;
      switch (f->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_BOOL:
          f->is_repeated() ? r->AddBool(&message, f, !zero) : r->SetBool(&message, f, true);
          break;
        case pb::FieldDescriptor::CPPTYPE_INT32:
          f->is_repeated() ? r->AddInt32(&message, f, zero ? 0 : -v) : r->SetInt32(&message, f, v % 2 ? -v : v);
          break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
          f->is_repeated() ? r->AddInt64(&message, f, zero ? 0 : v) : r->SetInt64(&message, f, (int64_t{v} << 40) + v);
          break;
        case pb::FieldDescriptor::CPPTYPE_FLOAT:
          f->is_repeated() ? r->AddFloat(&message, f, zero ? 0 : v * 0.5f) : r->SetFloat(&message, f, v * 0.25f);
          break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
          f->is_repeated() ? r->AddDouble(&message, f, zero ? 0 : v * 0.5) : r->SetDouble(&message, f, v * 1e-3);
          break;
        case pb::FieldDescriptor::CPPTYPE_ENUM: {
          const pb::EnumDescriptor* e = f->enum_type();
          const pb::EnumValueDescriptor* value = e->value((zero ? 0 : v) % e->value_count());
          if (!f->is_repeated() && value->number() == 0) value = e->value(1);
          f->is_repeated() ? r->AddEnum(&message, f, value) : r->SetEnum(&message, f, value);
          break;
        }
        case pb::FieldDescriptor::CPPTYPE_STRING: {
          const std::string text = zero ? "" : f->name() + std::to_string(v);
          f->is_repeated() ? r->AddString(&message, f, text) : r->SetString(&message, f, text);
          break;
        }
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
          Fill(f->is_repeated() ? *r->AddMessage(&message, f) : *r->MutableMessage(&message, f), v + k);
          break;
        default: FAIL() << "unexpected member type of " << f->full_name();
      }
    }
  }
}

TEST(PlayerModelRecord, ANewRecordEncodesToZeroBytesAndZeroBytesDecodeToANewRecord) {
  EXPECT_EQ(ProtoSerializer::Encode(PlayerModel{}), Bytes{});
  EXPECT_EQ(ProtoSerializer::Decode<PlayerModel>(Bytes{}), PlayerModel{});
}

TEST(PlayerModelRecord, EveryMemberMatchesTheStandardLibraryByteForByte) {
  wirecheck::PlayerModel reference;
  Fill(reference, 0);
  const Bytes expected = Of(reference.SerializeAsString());

  auto model = ProtoSerializer::Decode<PlayerModel>(expected);
  ASSERT_TRUE(model.has_value());
  EXPECT_EQ(ProtoSerializer::Encode(*model), expected);

  // A few values read back as the reference holds them.
  EXPECT_TRUE(model->shownTutorial);
  EXPECT_EQ(model->coins, reference.coins());
  EXPECT_EQ(model->creationTime, reference.creationtime());
  EXPECT_EQ(model->mood, reference.mood());
  EXPECT_EQ(model->rankLevelDouble, reference.rankleveldouble());
  EXPECT_EQ(static_cast<int>(model->handedness), static_cast<int>(reference.handedness()));
  EXPECT_EQ(model->name, reference.name());
  ASSERT_EQ(model->skills.size(), 2u);
  EXPECT_EQ(model->skills[1].level, reference.skills(1).level());
  ASSERT_EQ(model->multiplayerMessages.size(), 2u);
  EXPECT_EQ(model->multiplayerMessages[0], "");
  ASSERT_TRUE(model->profileData.has_value());
  EXPECT_EQ(model->profileData->playerName, reference.profiledata().playername());
  EXPECT_TRUE(model->achievements.has_value());
  EXPECT_TRUE(model->cardData.has_value());
  EXPECT_EQ(model->purchases.size(), 2u);
  ASSERT_EQ(model->usageDataList.size(), 2u);
  EXPECT_EQ(model->usageDataList[1].coinsUsed, reference.usagedatalist(1).coinsused());
}

TEST(PlayerModelRecord, MembersAreWrittenInAscendingTagOrder) {
  PlayerModel model;
  model.selectedAvatar = "a";  // 152
  model.coins = 1;             // 9
  model.shownTutorial = true;  // 1
  model.ic = 2;                // 132
  EXPECT_EQ(ProtoSerializer::Encode(model), Bytes({0x08, 0x01, 0x48, 0x01, 0xA0, 0x08, 0x02, 0xC2, 0x09, 0x01, 'a'}));
}

TEST(PlayerModelRecord, EmptyListsAndEmptyTextsRoundTripAsThePlayerExpects) {
  PlayerModel model;
  model.usedItems.push_back(UsedItemProperty{2, std::string()});
  model.skills = {};
  const auto bytes = ProtoSerializer::Encode(model);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, Bytes({0xEA, 0x04, 0x04, 0x08, 0x02, 0x12, 0x00}));
  auto back = ProtoSerializer::Decode<PlayerModel>(*bytes);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->usedItems.size(), 1u);
  EXPECT_EQ(back->usedItems[0].activeId, std::optional<std::string>(""));
  EXPECT_TRUE(back->skills.empty());
}

TEST(PlayerModelRecord, UnknownMembersAreDroppedAtTheNextSave) {
  // Member 97 is not in the record; 9 (coins) is.
  const Bytes file{0x88, 0x06, 0x05, 0x48, 0x03};
  auto model = ProtoSerializer::Decode<PlayerModel>(file);
  ASSERT_TRUE(model.has_value());
  EXPECT_EQ(model->coins, 3);
  EXPECT_EQ(ProtoSerializer::Encode(*model), Bytes({0x48, 0x03}));
}

TEST(PlayerModelRecord, AnUndeclaredEnumValueAnywhereFailsTheWholeRecord) {
  PlayerModel badSkill;
  badSkill.coins = 10;
  badSkill.skills.push_back(SkillLevel{static_cast<SkillType>(4), 1, 0});
  EXPECT_FALSE(ProtoSerializer::Encode(badSkill).has_value());

  PlayerModel badTraining;
  badTraining.activeTraining.push_back(Training{static_cast<TrainingType>(2), 0, 0});
  EXPECT_FALSE(ProtoSerializer::Encode(badTraining).has_value());

  // handedness (83) = 2, after a valid coins member.
  EXPECT_FALSE(ProtoSerializer::Decode<PlayerModel>(Bytes{0x48, 0x03, 0x98, 0x05, 0x02}).has_value());
}

}  // namespace
