#include "save/records/PlayerModelRecords.h"

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"
#include "save/records/testing/RecordCrossCheck.h"

namespace {

using record_check::Bytes;

// The registered enums accept their declared numbers only, in records and as root values; an
// undeclared number fails the whole read.
TEST(PlayerModelEnums, UndeclaredNumbersFailTheWholeRead) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool (*reads)(const Bytes&);
    bool ok;
  };
  auto skillLevel = [](const Bytes& b) { return ProtoSerializer::Decode<SkillLevel>(b).has_value(); };
  auto training = [](const Bytes& b) { return ProtoSerializer::Decode<Training>(b).has_value(); };
  auto skillType = [](const Bytes& b) { return ProtoSerializer::Decode<SkillType>(b).has_value(); };
  auto trainingType = [](const Bytes& b) { return ProtoSerializer::Decode<TrainingType>(b).has_value(); };
  const Case cases[] = {
      {"SkillLevel Attack", {0x08, 0x03, 0x18, 0x01}, skillLevel, true},
      {"SkillLevel 4 after a valid member", {0x18, 0x01, 0x08, 0x04}, skillLevel, false},
      {"SkillLevel -1", {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, skillLevel, false},
      {"Training Skill", {0x08, 0x01}, training, true},
      {"Training 2", {0x08, 0x02, 0x10, 0x01}, training, false},
      {"root SkillType 3", {0x08, 0x03}, skillType, true},
      {"root SkillType 4", {0x08, 0x04}, skillType, false},
      {"root TrainingType 1", {0x08, 0x01}, trainingType, true},
      {"root TrainingType 2", {0x08, 0x02}, trainingType, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.reads(c.bytes), c.ok) << c.what;
}

TEST(PlayerModelEnums, UndeclaredValuesFailTheWriteAndZeroIsLeftOutInsideARecord) {
  EXPECT_FALSE(ProtoSerializer::Encode(Training{static_cast<TrainingType>(2), 1, 0}).has_value());
  EXPECT_FALSE(ProtoSerializer::Encode(static_cast<SkillType>(4)).has_value());
  EXPECT_EQ(ProtoSerializer::Encode(Training{TrainingType::Attribute, 1, 0}), Bytes({0x10, 0x01}));
  EXPECT_EQ(ProtoSerializer::Encode(TrainingType::Attribute), Bytes({0x08, 0x00}));
}

}  // namespace
