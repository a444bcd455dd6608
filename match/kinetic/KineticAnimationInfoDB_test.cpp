#include "match/kinetic/KineticAnimationInfoDB.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"

namespace {

class KineticAnimationInfoDBTest : public engine::testing::EngineTest {
 protected:
  KineticAnimationInfoDB db_;
};

TEST_F(KineticAnimationInfoDBTest, GetOrCreateMakesOneAllZeroRecordPerName) {
  HitAnimationInfo* smash = db_.GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::Smash);
  ASSERT_NE(smash, nullptr);
  EXPECT_EQ(smash->animatorStateName, "Smash");
  EXPECT_EQ(smash->clipLength, 0.0f);
  EXPECT_EQ(smash->hitTime, 0.0f);
  EXPECT_TRUE(smash->checkpoints.empty());
  EXPECT_EQ(smash->rotationChange.w, 0.0f);
  EXPECT_EQ(db_.hitAnimations.size(), 1u);
  smash->clipLength = 1.0f;
  // The same record again; the list does not grow, and earlier records do not move.
  HitAnimationInfo* push = db_.GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandPush);
  EXPECT_EQ(db_.GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::Smash), smash);
  EXPECT_EQ(db_.GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::ForehandPush), push);
  EXPECT_EQ(db_.hitAnimations.size(), 2u);
  EXPECT_EQ(db_.GetMoveAnimationByEnum(MoveAnimationsStateEnum::HopBack), nullptr);
}

TEST_F(KineticAnimationInfoDBTest, LookupsMatchNamesExactlyAndTheFirstRecordWins) {
  db_.hitAnimations.emplace_back().animatorStateName = "Smash";
  db_.hitAnimations.back().clipLength = 1.0f;
  db_.hitAnimations.emplace_back().animatorStateName = "Smash";
  db_.hitAnimations.back().clipLength = 2.0f;
  db_.hitAnimations.emplace_back().animatorStateName = "smash";
  EXPECT_EQ(db_.GetOrCreateHitAnimationByEnum(HitAnimationsStateEnum::Smash)->clipLength, 1.0f);
  EXPECT_EQ(db_.GetAnimation("Smash")->clipLength, 1.0f);
  EXPECT_EQ(db_.GetAnimation("SMASH"), nullptr);
  EXPECT_EQ(db_.hitAnimations.size(), 3u);
}

TEST_F(KineticAnimationInfoDBTest, TheGeneralEnumerationGoesThroughNames) {
  MoveAnimationInfo* toss = db_.GetOrCreateAnimationByEnum(KineticAnimationsStateEnum::ServeToss);
  ASSERT_NE(toss, nullptr);
  EXPECT_EQ(db_.serveHitAnimations.size(), 1u);
  EXPECT_TRUE(db_.hitAnimations.empty());
  EXPECT_NE(dynamic_cast<HitAnimationInfo*>(toss), nullptr);
  db_.GetOrCreateAnimationByEnum(KineticAnimationsStateEnum::HopBack);
  db_.GetOrCreateAnimationByEnum(KineticAnimationsStateEnum::ServeCrouch);
  db_.GetOrCreateAnimationByEnum(KineticAnimationsStateEnum::BackhandTopspin1Hit1);
  EXPECT_EQ(db_.moveAnimations.size(), 1u);
  EXPECT_EQ(db_.serveMoveAnimations.size(), 1u);
  EXPECT_EQ(db_.hitAnimations.size(), 1u);
  EXPECT_EQ(db_.GetOrCreateAnimationByEnum(static_cast<KineticAnimationsStateEnum>(32)), nullptr);

  KineticAnimationInfo record;
  record.animatorStateName = "Smash";
  EXPECT_EQ(KineticAnimationInfoDB::GetEnumForAnimation(record), KineticAnimationsStateEnum::Smash);
  EXPECT_EQ(static_cast<int>(KineticAnimationInfoDB::GetEnumForAnimation(record)), 23);
  record.animatorStateName = "Nothing";
  EXPECT_EQ(KineticAnimationInfoDB::GetEnumForAnimation(record), KineticAnimationsStateEnum::HopLeftShort);
  // The names of the specific enumerations sit at their places in the general one.
  EXPECT_EQ(kinetic_names::NameOf(KineticAnimationsStateEnum::BackhandTopspin1Hit1), "BackhandTopspin1Hit1");
  EXPECT_EQ(kinetic_names::NameOf(HitAnimationsStateEnum::ForehandPush), "ForehandPush");
  EXPECT_EQ(kinetic_names::NameOf(ServeMoveAnimationsStateEnum::ServeMoveLeft), "ServeMoveLeft");
  EXPECT_EQ(static_cast<int>(*kinetic_names::KineticByName("ServeMoveLeft")), 25);
}

TEST(MoveAnimationInfoTest, TheAdjustVectorMapsNormalisedCorrectionsOntoTheRanges) {
  MoveAnimationInfo info;
  info.xAdjustRange = {-0.2f, 0.4f};
  info.zAdjustRange = {-0.1f, 0.3f};
  EXPECT_EQ(info.GetAdjustVector(-1.0f, 1.0f), engine::Vector3(-0.2f, 0.0f, 0.3f));
  EXPECT_EQ(info.GetAdjustVector(0.0f, 0.0f), engine::Vector3::zero());
  EXPECT_EQ(info.GetAdjustVector(0.5f, -2.0f), engine::Vector3(0.2f, 0.0f, -0.1f));
}

}  // namespace
