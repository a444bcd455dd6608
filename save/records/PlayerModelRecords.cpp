#include "save/records/PlayerModelRecords.h"

#include "save/records/RecordDescriptor.h"

const EnumDescriptor& ProtoEnumDescriptor(HandednessSettings) {
  static const EnumDescriptor d("ProtoModels.HandednessSettings", {0, 1});
  return d;
}

const EnumDescriptor& ProtoEnumDescriptor(SkillType) {
  static const EnumDescriptor d("ProtoModels.SkillType", {0, 1, 2, 3});
  return d;
}

const EnumDescriptor& ProtoEnumDescriptor(TrainingType) {
  static const EnumDescriptor d("ProtoModels.TrainingType", {0, 1});
  return d;
}

const RecordDescriptor<SkillLevel>& SkillLevel::Descriptor() {
  static const RecordDescriptor<SkillLevel> d("ProtoModels.SkillLevel",
                                              {
                                                  Field(1, "type", &SkillLevel::type),
                                                  Field(2, "level", &SkillLevel::level),
                                                  Field(3, "skillTypeInt", &SkillLevel::skillTypeInt),
                                              });
  return d;
}

const RecordDescriptor<ActiveTraining>& ActiveTraining::Descriptor() {
  static const RecordDescriptor<ActiveTraining> d("ProtoModels.ActiveTraining",
                                                  {
                                                      Field(1, "id", &ActiveTraining::id),
                                                      Field(2, "startTime", &ActiveTraining::startTime),
                                                  });
  return d;
}

const RecordDescriptor<Training>& Training::Descriptor() {
  static const RecordDescriptor<Training> d("ProtoModels.Training",
                                            {
                                                Field(1, "trainingType", &Training::trainingType),
                                                Field(2, "statIndex", &Training::statIndex),
                                                Field(3, "statVal", &Training::statVal),
                                            });
  return d;
}

const RecordDescriptor<UsedItemProperty>& UsedItemProperty::Descriptor() {
  static const RecordDescriptor<UsedItemProperty> d("ProtoModels.UsedItemProperty",
                                                    {
                                                        Field(1, "type", &UsedItemProperty::type),
                                                        Field(2, "activeId", &UsedItemProperty::activeId),
                                                    });
  return d;
}

const RecordDescriptor<CharacterLookProperty>& CharacterLookProperty::Descriptor() {
  static const RecordDescriptor<CharacterLookProperty> d(
      "ProtoModels.CharacterLookProperty", {
                                               Field(1, "type", &CharacterLookProperty::type),
                                               Field(2, "activeIndex", &CharacterLookProperty::activeIndex),
                                           });
  return d;
}
