/*
 * Checks the shot bench on a small table with one ball and one rail, and the memory bench on a
 * world of its own. The shot bench is tried in two ways: OnDrawGizmos previews the shot without
 * running the engine, and Runtime::Step plays it for real. The preview tests therefore count lines
 * and spheres in a DebugDraw, while the play test looks at the ball's body.
 */
#include "physics/scene/PhysicsEngineTest.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "physics/scene/PhysicsEngineMemoryTest.h"
#include "physics/scene/ZbPLineCollider.h"
#include "physics/scene/ZbPSphereCollider.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using namespace ZbPhysics;

// Each test starts from a ball at the origin and a rail across its path at z 0.5, with one shot of
// amplitude 2 along +z. The bench sits at height 0.2 so that preview lines drawn at its height can
// be told from lines at ground level.
class PhysicsEngineTestTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto root = GameObject::Create("Table");
    world_ = root->AddComponent<ZbPWorld>();
    // With the world's own updates off, the bench alone steps it and no frame advances it twice.
    world_->updateMode = ZbPWorld::UpdateMode::None;
    // A restitution above zero is needed for the ball to come back off the rail, which the play
    // test relies on.
    world_->defaultBodyDefinitions->restitutionCoefficient = 0.8f;
    auto ball = GameObject::Create("Cue", root->transform());
    ball->AddComponent<ZbPSphereCollider>()->sphere->radius = 0.0286f;
    ball_ = ball->AddComponent<ZbPBody>();
    ball_->body->type = PhysicsBody::PhysicsBodyType::DynamicBody;
    auto rail = GameObject::Create("Rail", root->transform());
    rail->AddComponent<ZbPLineCollider>()->line =
        std::make_shared<LineShape>(Vector3(-1, 0, 0.5f), Vector3(1, 0, 0.5f));
    auto bench = GameObject::Create("Bench");
    bench->transform()->SetPosition({0, 0.2f, 0});
    bench_ = bench->AddComponent<PhysicsEngineTest>();
    bench_->world = world_;
    PhysicsEngineTest::ImpulseDefinition shot;
    shot.body = ball_;
    shot.applyForceDirectly = true;
    shot.forceAmplitude = 2.0f;  // along (0, 0, 1): into the rail
    bench_->impulses.push_back(shot);
    bench_->impulses.push_back(PhysicsEngineTest::ImpulseDefinition{});  // no ball: skipped
  }

  Ref<ZbPWorld> world_;
  Ref<ZbPBody> ball_;
  Ref<PhysicsEngineTest> bench_;
};

TEST_F(PhysicsEngineTestTest, ThePreviewRunsItsStepsAndDrawsOnlyTheMovingBalls) {
  struct Case {
    float deltaTime;
    size_t paths;  // one white line per step of the one dynamic ball
  };
  // Ten steps of 0.1 make 1.0 second and four of 0.3 make 1.2, so the expected counts are those
  // that just cover one second. A delta of zero has to give no steps at all instead of looping
  // without end.
  const Case cases[] = {{0.1f, 10}, {0.3f, 4}, {0.0f, 0}};
  for (const Case& c : cases) {
    bench_->deltaTime = c.deltaTime;
    bench_->drawSymulationLines = true;
    // A new DebugDraw for each case keeps the line counts from adding up.
    DebugDraw draw;
    bench_->OnDrawGizmos(draw, false);
    EXPECT_EQ(draw.lines().size(), c.paths) << c.deltaTime;
    for (const auto& line : draw.lines()) {
      EXPECT_FLOAT_EQ(line.from.y, 0.2f);  // on the bench's height
    }
    // The impulse was applied, even without steps.
    EXPECT_TRUE(ball_->body->myMotion.isMoving() || c.deltaTime > 0.0f);
  }
}

TEST_F(PhysicsEngineTestTest, TheMarkersShowTheContactsOfThePreview) {
  bench_->deltaTime = 0.1f;
  bench_->drawSymulationLines = true;
  bench_->drawCollision1 = true;
  bench_->drawCollision4 = true;
  bench_->showIsRolling = true;
  DebugDraw draw;
  bench_->OnDrawGizmos(draw, false);
  ASSERT_EQ(draw.spheres().size(), 2u);
  EXPECT_EQ(draw.spheres()[0].color.r, 1.0f);
  // The marker lies on the rail itself. The ball's centre at contact would be one radius short, at
  // about 0.4714, well outside the tolerance.
  EXPECT_NEAR(draw.spheres()[0].centre.z, 0.5f, 1e-4f);  // the contact on the rail
  EXPECT_FLOAT_EQ(draw.spheres()[0].radius, 0.4f);
  // One rolling-or-sliding mark and one path per step.
  EXPECT_EQ(draw.lines().size(), 20u);
  // In play the markers come off the world's events.
  bench_->OnDrawGizmos(draw, true);
  EXPECT_FALSE(world_->world->onCollision.hasHandlers());
  EXPECT_FALSE(world_->world->onAfterCollision.hasHandlers());
}

TEST_F(PhysicsEngineTestTest, InPlayTheBenchStrikesAndStepsTheWorld) {
  engine::Runtime::Step(1.0f / 60.0f);
  // Compares pointers: the bench must play on the scene's own world, not on a copy of it.
  EXPECT_EQ(bench_->myTestWorld, world_->world);
  EXPECT_EQ(world_->world->physicsBodies.Count(), 2);
  // Thirty more frames are half a second, within which the ball has to reach the rail and turn
  // back.
  for (int i = 0; i < 30; ++i) engine::Runtime::Step(1.0f / 60.0f);
  // Struck along z, bounced off the rail at z 0.5.
  EXPECT_LT(ball_->body->myMotion.velocity.z, 0.0f);
  EXPECT_LT(ball_->body->currentTransform.position.z, 0.5f);
}

TEST_F(PhysicsEngineTestTest, TheMemoryBenchHoldsItsNumberOfBodies) {
  auto bench = GameObject::Create("Memory")->AddComponent<PhysicsEngineMemoryTest>();
  bench->world = std::make_shared<PhysicsWorld>();
  // Starting with 25 bodies, above the 20 expected afterwards, tests that the bench removes the
  // surplus; an empty world would only test that it adds.
  for (int i = 0; i < 25; ++i) bench->world->AddPhysicsBody(std::make_shared<PhysicsBody>());
  bench->sphereCastOnUpdate = true;
  bench->updateWorld = true;
  engine::Runtime::Step(1.0f / 60.0f);
  EXPECT_EQ(bench->world->physicsBodies.Count(), 20);
  EXPECT_TRUE(bench->world->useBroadPhase);
  // They all stand at the cast's origin, inside the probe from the start: none is met.
  EXPECT_EQ(bench->world->sphereCastCollisions.Count(), 0);
}

}  // namespace
