#include "match/ball/BallTemplate.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EngineTest.h"
#include "match/ball/PhysicsBall.h"
#include "match/table/Table.h"

namespace {

class BallTemplateTest : public engine::testing::EngineTest {};

TEST_F(BallTemplateTest, BuiltBallStartsKinematicAndBouncesOnTheFloorOnceFree) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
  BuildBallTemplate(object);
  engine::Ref<PhysicsBall> ball = object->GetComponent<PhysicsBall>();
  ASSERT_TRUE(ball);
  ASSERT_TRUE(ball->cachedRigidbody());
  EXPECT_TRUE(ball->cachedRigidbody()->isKinematic);
  ASSERT_NE(ball->myMaterial(), nullptr);
  EXPECT_FALSE(ball->ballHitTable().empty());
  EXPECT_FALSE(ball->ballHitFloor().empty());

  engine::Ref<engine::GameObject> court = engine::GameObject::Create("Court");
  BuildCourtColliders(court);
  ASSERT_TRUE(court->transform()->Find("Table"));
  ASSERT_TRUE(court->transform()->Find("Floor"));
  // Beside the table, onto the floor.
  ball->SetPosition({1.2f, 0.5f, 0});
  ball->SetKinematic(false);
  bool bounced = false;
  for (int i = 0; i < 120 && !bounced; ++i) {
    engine::Runtime::Step();
    bounced = ball->cachedRigidbody()->velocity.y > 0.5f;
  }
  EXPECT_TRUE(bounced);
  EXPECT_GE(ball->position().y, 0.02f - 1e-4f);
}

}  // namespace

TEST_F(BallTemplateTest, FreeBallBouncesOnTheTableTop) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
  BuildBallTemplate(object);
  engine::Ref<PhysicsBall> ball = object->GetComponent<PhysicsBall>();
  BuildCourtColliders(engine::GameObject::Create("Court"));
  ball->SetPosition({0.3f, 1.2f, 0.6f});
  ball->SetKinematic(false);
  float lowest = 10.0f;
  bool bounced = false;
  for (int i = 0; i < 120 && !bounced; ++i) {
    engine::Runtime::Step();
    lowest = std::min(lowest, ball->position().y);
    bounced = ball->cachedRigidbody()->velocity.y > 0.5f;
  }
  EXPECT_TRUE(bounced);
  EXPECT_GE(lowest, 0.761915f + 0.02f - 1e-3f);
}

// The free ball dropped from 30 cm onto the table top comes back up about 23 cm, as the table
// standard asks. The rigid body moves in fixed steps of 0.02 s: the contact is found up to a step
// late and the top of the rise is a sampled position, so the rebound is within 2 cm of 23 cm.
TEST_F(BallTemplateTest, FreeBallDroppedOnTheTableReboundsAboutTwentyThreeCentimetres) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
  BuildBallTemplate(object);
  engine::Ref<PhysicsBall> ball = object->GetComponent<PhysicsBall>();
  BuildCourtColliders(engine::GameObject::Create("Court"));
  const float resting = Table::tabletopy + 0.02f;
  ball->SetPosition({0.3f, resting + 0.30f, 0.6f});
  ball->SetKinematic(false);
  bool bounced = false;
  float top = 0.0f;
  for (int i = 0; i < 200; ++i) {
    engine::Runtime::Step();
    const float vy = ball->cachedRigidbody()->velocity.y;
    if (vy > 0.0f) bounced = true;
    if (bounced) top = std::max(top, ball->position().y - resting);
    if (bounced && vy < 0.0f) break;
  }
  ASSERT_TRUE(bounced);
  EXPECT_NEAR(top, 0.23f, 0.02f);
}
