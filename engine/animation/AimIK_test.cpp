#include "engine/animation/AimIK.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyBipedIK.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// A bone one metre up with a child half a metre along its forward axis.
class AimIKTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Ref<GameObject> body = GameObject::Create("Body");
    bone_ = GameObject::Create("Bone", body->transform())->transform();
    bone_->SetPosition({0, 1, 0});
    tip_ = GameObject::Create("Tip", bone_)->transform();
    tip_->SetLocalPosition({0, 0, 0.5f});
    aim_ = body->AddComponent<AimIK>();
    aim_->bone = bone_;
  }
  float AngleToTarget() const { return Vector3::Angle(bone_->forward(), aim_->targetPosition - bone_->position()); }

  Ref<Transform> bone_;
  Ref<Transform> tip_;
  Ref<AimIK> aim_;
};

TEST_F(AimIKTest, TheBonesAxisPointsAtTheTargetAtTheEndOfTheFrameAndItsChildrenTurnWithIt) {
  aim_->targetPosition = {2, 1, 0};
  Runtime::Step();
  EXPECT_LT(AngleToTarget(), 0.01f);
  EXPECT_NEAR(bone_->position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(tip_->position().x, 0.5f, 1e-4f);
  EXPECT_NEAR(tip_->position().z, 0.0f, 1e-4f);
  // Another local axis: the bone's up points at a target straight above.
  aim_->axis = Vector3::up();
  aim_->targetPosition = {0, 3, 0};
  aim_->Solve();
  EXPECT_LT(Vector3::Angle(bone_->up(), Vector3::up()), 0.01f);
}

TEST_F(AimIKTest, TheWeightTurnsPartWayAndNothingAtZero) {
  aim_->targetPosition = {2, 1, 0};
  struct Case {
    float weight;
    float angleLeft;
  };
  for (const Case& c : {Case{0.0f, 90.0f}, Case{0.5f, 45.0f}, Case{-1.0f, 90.0f}, Case{2.0f, 0.0f}}) {
    SCOPED_TRACE(c.weight);
    bone_->SetRotation(Quaternion::identity());
    aim_->weight = c.weight;
    aim_->Solve();
    EXPECT_NEAR(AngleToTarget(), c.angleLeft, 0.05f);
  }
}

TEST_F(AimIKTest, ATargetAtTheBoneOrNoBoneLeavesEverythingAsItIs) {
  const Quaternion turned = Quaternion::Euler(0, 30, 0);
  bone_->SetRotation(turned);
  aim_->targetPosition = bone_->position();
  aim_->Solve();
  EXPECT_TRUE(bone_->rotation() == turned);
  EXPECT_TRUE(std::isfinite(bone_->rotation().w));
  aim_->axis = Vector3::zero();
  aim_->targetPosition = {2, 1, 0};
  aim_->Solve();
  EXPECT_TRUE(bone_->rotation() == turned);
  aim_->bone = Ref<Transform>();
  aim_->axis = Vector3::forward();
  EXPECT_NO_THROW(aim_->Solve());
}

TEST_F(AimIKTest, ADisabledSolverLeavesTheBone) {
  aim_->targetPosition = {2, 1, 0};
  aim_->SetEnabled(false);
  Runtime::Step();
  EXPECT_NEAR(AngleToTarget(), 90.0f, 0.05f);
  aim_->SetEnabled(true);
  Runtime::Step();
  EXPECT_LT(AngleToTarget(), 0.01f);
}

TEST(FullBodyBipedIKTest, TheEffectorTurnsTheHandByItsRotationWeightAndFollowsItsTarget) {
  Runtime::Reset();
  Ref<GameObject> body = GameObject::Create("Body");
  Ref<Transform> hand = GameObject::Create("Hand", body->transform())->transform();
  Ref<FullBodyBipedIK> ik = body->AddComponent<FullBodyBipedIK>();
  ik->rightArm.bones = {hand};
  ik->rightHandEffector.rotation = Quaternion::Euler(0, 90, 0);
  ik->rightHandEffector.rotationWeight = 0.5f;
  ik->Solve();
  EXPECT_NEAR(Quaternion::Angle(hand->rotation(), Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
  EXPECT_EQ(hand->position(), Vector3::zero());  // position weight 0
  // A target gives both position and rotation.
  Ref<Transform> target = GameObject::Create("Target")->transform();
  target->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, -60, 0));
  ik->rightHandEffector.target = target;
  ik->rightHandEffector.positionWeight = 1.0f;
  ik->rightHandEffector.rotationWeight = 1.0f;
  Runtime::Step();
  EXPECT_NEAR((hand->position() - Vector3(1, 2, 3)).magnitude(), 0.0f, 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(hand->rotation(), target->rotation()), 0.0f, 0.05f);
  Runtime::Reset();
}

TEST(AnimatorIKGoalTest, GoalsKeepTheirPlacesAndClampedWeightsPerGoal) {
  Runtime::Reset();
  Ref<Animator> animator = GameObject::Create("Body")->AddComponent<Animator>();
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
  animator->SetIKPosition(AvatarIKGoal::RightHand, {1, 2, 3});
  animator->SetIKRotation(AvatarIKGoal::RightHand, Quaternion::Euler(0, 90, 0));
  animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1.5f);
  animator->SetIKRotationWeight(AvatarIKGoal::RightHand, -0.5f);
  animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, std::nanf(""));
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), Vector3(1, 2, 3));
  EXPECT_TRUE(animator->GetIKRotation(AvatarIKGoal::RightHand) == Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 1.0f);
  EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
  EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f);
  EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::LeftFoot), Vector3::zero());
  Runtime::Reset();
}

}  // namespace
}  // namespace engine
