/*
 * Checks the scene side of the physics world against small hand-built tables. The fixture supplies
 * a root object with a world component, and each test hangs balls, rails or cushions below it,
 * scans them into bodies and then steps the world or reads the result. Since a scan picks up
 * shapes and poses as they stand, the scene is set up first and velocities are given to the bodies
 * afterwards. Expected values are worked out by hand from speeds, step lengths and transforms.
 */
#include "physics/scene/ZbPWorld.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"
#include "engine/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "physics/CollisionDetection.h"
#include "physics/scene/DebugDraw.h"
#include "physics/scene/ZbPBody.h"
#include "physics/scene/ZbPCompositeLineCollider.h"
#include "physics/scene/ZbPLineCollider.h"
#include "physics/scene/ZbPSphereCollider.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using namespace ZbPhysics;

class ZbPWorldTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = GameObject::Create("Table");
    world_ = root_->AddComponent<ZbPWorld>();
  }

  Ref<GameObject> root_;
  Ref<ZbPWorld> world_;

  // Adds a dynamic ball under the given parent, or under the table when none is given. Callers
  // mostly pass a height equal to the radius, 0.0286, which rests the ball on the plane y = 0.
  Ref<ZbPBody> AddBall(const char* name, Vector3 at, Ref<engine::Transform> parent = {}) {
    auto ball = GameObject::Create(name, parent ? parent : root_->transform());
    ball->transform()->SetPosition(at);
    auto collider = ball->AddComponent<ZbPSphereCollider>();
    collider->sphere->radius = 0.0286f;
    auto body = ball->AddComponent<ZbPBody>();
    body->body->type = PhysicsBody::PhysicsBodyType::DynamicBody;
    return body;
  }
};

TEST_F(ZbPWorldTest, TheScanMakesBodiesOfBallsAndShapesAndSkipsWhatItShould) {
  auto cue = AddBall("Cue", {0, 0.0286f, 0});
  // A bare shape object is a static body of the default material, tagged with its name.
  auto rail = GameObject::Create("Rail", root_->transform());
  // The pointer itself is replaced, so this must come before the scan: the static body takes
  // whatever line shape() returns at that moment.
  rail->AddComponent<ZbPLineCollider>()->line = std::make_shared<LineShape>(Vector3(-1, 0, 0), Vector3(1, 0, 0));
  // A plain object is no body, but its children are scanned.
  auto group = GameObject::Create("Group", root_->transform());
  auto inner = AddBall("Inner", {0.5f, 0.0286f, 0}, group->transform());
  // An inactive object hides its whole subtree.
  auto hidden = GameObject::Create("Hidden", root_->transform());
  AddBall("Below", {0.7f, 0.0286f, 0}, hidden->transform());
  hidden->SetActive(false);
  // A body without a shape is left out with its log line; its children still count.
  auto bare = GameObject::Create("Bare", root_->transform());
  bare->AddComponent<ZbPBody>();
  auto child = AddBall("Child", {0.9f, 0.0286f, 0}, bare->transform());

  // Capturing starts before the scan because the message about the missing shape is logged during
  // it.
  engine::LogCapture log;
  world_->InitializeWorldFromChildren();
  const auto& bodies = world_->world->physicsBodies;
  // Cue, Rail, Inner and Child remain, in depth-first child order, which the indices below rely
  // on. Below is lost with its inactive parent and Bare has no shape.
  ASSERT_EQ(bodies.Count(), 4);
  EXPECT_EQ(bodies[0], cue->body);
  EXPECT_EQ(bodies[1]->tag, "Rail");
  EXPECT_EQ(bodies[1]->type, PhysicsBody::PhysicsBodyType::StaticBody);
  EXPECT_EQ(bodies[1]->physicsDefinitions, world_->defaultBodyDefinitions);
  EXPECT_EQ(bodies[2], inner->body);
  EXPECT_EQ(bodies[3], child->body);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Bare has not got any shape"));
  // The body shares the authored sphere and took its pose from the scene.
  EXPECT_EQ(cue->body->shape, cue->GetComponent<ZbPSphereCollider>()->sphere);
  EXPECT_FLOAT_EQ(inner->body->currentTransform.position.x, 0.5f);

  // A rebuild brings back the same ball bodies with their motion kept.
  cue->body->myMotion.velocity = {1, 0, 0};
  world_->InitializeWorldFromChildren();
  EXPECT_EQ(world_->world->physicsBodies.Count(), 4);
  EXPECT_EQ(world_->world->physicsBodies[0], cue->body);
  EXPECT_EQ(cue->body->myMotion.velocity, Vector3(1, 0, 0));
}

TEST_F(ZbPWorldTest, ACompositeTakesItsSegmentsFromItsChildrenAtAnyDepth) {
  auto cushion = GameObject::Create("Cushion", root_->transform());
  // An offset and a quarter turn make the test fail if the cushion's own pose leaks into the
  // segments.
  cushion->transform()->SetPosition({1, 0, 2});
  cushion->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  auto composite = cushion->AddComponent<ZbPCompositeLineCollider>();
  auto first = GameObject::Create("First", cushion->transform());
  first->transform()->SetLocalPosition({0, 0, 1});
  first->AddComponent<ZbPLineCollider>()->line = std::make_shared<LineShape>(Vector3(0, 0, 0), Vector3(1, 0, 0));
  // Two levels down, scaled: the whole chain of transforms applies.
  auto holder = GameObject::Create("Holder", cushion->transform());
  holder->transform()->SetLocalScale({2, 2, 2});
  auto second = GameObject::Create("Second", holder->transform());
  second->transform()->SetLocalPosition({0, 0, -1});
  second->AddComponent<ZbPLineCollider>()->line = std::make_shared<LineShape>(Vector3(0, 0, 0), Vector3(0.5f, 0, 0));
  auto off = GameObject::Create("Off", cushion->transform());
  off->AddComponent<ZbPLineCollider>();
  off->SetActive(false);

  const auto shape = std::static_pointer_cast<CompositeLineShape>(composite->shape());
  ASSERT_EQ(shape->lines.size(), 2u);
  // Rotating there and back leaves small rounding errors, so points are compared by distance.
  auto near = [](Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-5f; };
  // The cushion's pose drops out: the child's offset (0, 0, 1) is simply added to both authored
  // end points.
  EXPECT_TRUE(near(shape->lines[0].point1, {0, 0, 1}));
  EXPECT_TRUE(near(shape->lines[0].point2, {1, 0, 1}));
  // The holder's scale of 2 doubles both the offset, -1 to -2, and the authored length, 0.5 to 1.
  EXPECT_TRUE(near(shape->lines[1].point1, {0, 0, -2}));
  EXPECT_TRUE(near(shape->lines[1].point2, {1, 0, -2}));
  // Each read builds a fresh composite.
  EXPECT_NE(composite->shape(), composite->shape());

  // The composite is one static body; its children are not scanned as bodies.
  world_->InitializeWorldFromChildren();
  ASSERT_EQ(world_->world->physicsBodies.Count(), 1);
  const PhysicsBody& body = *world_->world->physicsBodies[0];
  // The quarter turn about y sends local z onto world x. The segments at local z 1 and -2
  // therefore lie at world x 2 and -1, the two edges checked below.
  const AABBBounds box = body.shape->GetBounds(body.currentTransform, body.currentTransform);
  // Placed by the body's pose, the segments are back where the scene has them.
  EXPECT_NEAR(box.topRightBound.x, first->transform()->position().x, 1e-4f);
  EXPECT_NEAR(box.bottomLeftBound.x, second->transform()->position().x, 1e-4f);

  DebugDraw draw;
  // Red differs from the blue of the segments, so the last check can tell that the colour was put
  // back.
  draw.color = engine::Color::red();
  composite->OnDrawGizmos(draw);
  ASSERT_EQ(draw.lines().size(), 2u);
  EXPECT_EQ(draw.lines()[0].color.b, 1.0f);
  EXPECT_TRUE(near(draw.lines()[0].from, first->transform()->position()));
  EXPECT_EQ(draw.color.r, 1.0f);  // the colour in force is restored
}

TEST_F(ZbPWorldTest, PoseCopiesKeepTheObjectsHeightAndSkipOneFrameWhenAsked) {
  auto ball = AddBall("Ball", {0, 0.03f, 0});
  world_->InitializeWorldFromChildren();
  // The body's height is set far from the object's 0.03, so a copy that included y would show at
  // once.
  ball->body->currentTransform.position = {0.4f, 0.5f, -0.2f};
  ball->body->currentTransform.rotation = Quaternion::Euler(10, 20, 30);
  // The first step uses up the flag and leaves the object where it was; the second copies the
  // pose.
  ball->skipUpdateForAFrame = true;
  engine::Runtime::Step();
  EXPECT_EQ(ball->transform()->position(), Vector3(0, 0.03f, 0));
  EXPECT_FALSE(ball->skipUpdateForAFrame);
  engine::Runtime::Step();
  EXPECT_NEAR(ball->transform()->position().x, 0.4f, 1e-6f);
  EXPECT_NEAR(ball->transform()->position().y, 0.03f, 1e-6f);
  EXPECT_NEAR(ball->transform()->position().z, -0.2f, 1e-6f);
  EXPECT_LT(Quaternion::Angle(ball->transform()->rotation(), ball->body->currentTransform.rotation), 1e-3f);

  // Other follow targets; the interpolated copy does not change the body.
  auto follower = GameObject::Create("Follower");
  ball->positionUpdateTransform = follower->transform();
  ball->body->myMotion.velocity = {1, 0, 0};
  // The position is carried forward by velocity times step times fraction: 0.4 + 1 * 0.1 * 0.5 =
  // 0.45. The height expected on the follower is still the ball object's 0.03.
  ball->SyncMotorTransformWithTime(0.1f, 0.5f);
  EXPECT_NEAR(follower->transform()->position().x, 0.45f, 1e-6f);
  EXPECT_NEAR(follower->transform()->position().y, 0.03f, 1e-6f);
  EXPECT_NEAR(ball->body->currentTransform.position.x, 0.4f, 1e-6f);
}

TEST_F(ZbPWorldTest, UpdateWithTimestepRunsWholeStepsAndReturnsTheFractionLeft) {
  world_->updateMode = ZbPWorld::UpdateMode::ZbUpdate;
  auto ball = AddBall("Ball", {0, 0.0286f, 0});
  world_->InitializeWorldFromChildren();
  ball->body->myMotion.velocity = {1, 0, 0};
  // At the default 10 steps per second, 0.25 s holds two steps of 0.1 s. The ball moves 0.2 at
  // speed 1, and the 0.05 s left over is half a step.
  EXPECT_NEAR(world_->UpdateWithTimestep(0.25f), 0.5f, 1e-4f);
  EXPECT_NEAR(world_->currentTime, 0.05f, 1e-5f);
  EXPECT_NEAR(ball->body->currentTransform.position.x, 0.2f, 1e-5f);
  // Drops the 0.05 s left over; otherwise the next call would gather about 0.1 s and could run a
  // step.
  world_->currentTime = 0.0f;
  // Less than one step is gathered, so the fraction comes back without the ball moving.
  EXPECT_NEAR(world_->UpdateWithTimestep(0.05f), 0.5f, 1e-4f);
  EXPECT_NEAR(ball->body->currentTransform.position.x, 0.2f, 1e-5f);
}

TEST_F(ZbPWorldTest, TheUpdateModesChooseWhoStepsAndTheStatisticsAreLoggedPerStep) {
  struct Case {
    ZbPWorld::UpdateMode mode;
    float after;  // x after two frames of 1/60 s at 1 m/s (one fixed step of 0.02 s)
  };
  // Two frames last about 0.033 s, room for one fixed step of 0.02 s. Per-frame stepping covers
  // the full time, and the last two modes leave the ball still because nothing here calls
  // UpdateWithTimestep.
  const Case cases[] = {{ZbPWorld::UpdateMode::PhysicsStep, 0.02f},
                        {ZbPWorld::UpdateMode::EveryFrame, 2.0f / 60.0f},
                        {ZbPWorld::UpdateMode::ZbUpdate, 0.0f},
                        {ZbPWorld::UpdateMode::None, 0.0f}};
  for (const Case& c : cases) {
    // Every mode starts from a fresh runtime, so a world from an earlier case cannot step or log
    // in this one.
    engine::Runtime::Reset();
    auto root = GameObject::Create("Table");
    auto world = root->AddComponent<ZbPWorld>();
    world->updateMode = c.mode;
    world->printCollisionStats = true;
    auto ballObject = GameObject::Create("Ball", root->transform());
    ballObject->AddComponent<ZbPSphereCollider>()->sphere->radius = 0.03f;
    auto ball = ballObject->AddComponent<ZbPBody>();
    ball->body->type = PhysicsBody::PhysicsBodyType::DynamicBody;
    world->InitializeWorldFromChildren();
    ball->body->myMotion.velocity = {1, 0, 0};
    engine::LogCapture log;
    engine::Runtime::Step(1.0f / 60.0f);
    engine::Runtime::Step(1.0f / 60.0f);
    const float x = ball->body->currentTransform.position.x;
    EXPECT_NEAR(x, c.after, 1e-5f) << static_cast<int>(c.mode);
    // A mode that moves the ball must also log, and one that doesn't must stay silent. The
    // expected text stops before the sort count, leaving that number open.
    const bool stepped = c.after > 0.0f;
    EXPECT_EQ(log.Contains("BallBall - aabb=0,check=0 BallLine - aabb=0,check=0 - Sweep(items:1 checks:0 "
                           "potential:0 sortIter:"),
              stepped)
        << static_cast<int>(c.mode);
  }
}

TEST_F(ZbPWorldTest, ShapesFitTheirMeshesAndDrawInTheirColours) {
  auto rail = GameObject::Create("Rail", root_->transform());
  rail->transform()->SetPosition({3, 0, 1});
  // The fit needs both this renderer and a filter with a non-empty mesh; lacking either, it leaves
  // the shape alone.
  rail->AddComponent<engine::Renderer>();
  auto mesh = std::make_shared<engine::Mesh>();
  // Two opposite corners are enough for a box with half size (1, 0.05, 0.05), which makes x the
  // longest axis.
  mesh->vertices = {{-1, -0.05f, -0.05f}, {1, 0.05f, 0.05f}};
  rail->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
  auto line = rail->AddComponent<ZbPLineCollider>();
  line->SetParamsFromMesh();
  // The end points are local, so the rail's position (3, 0, 1) doesn't appear in them.
  EXPECT_EQ(line->line->point1, Vector3(-1, 0, 0));
  EXPECT_EQ(line->line->point2, Vector3(1, 0, 0));
  auto sphere = rail->AddComponent<ZbPSphereCollider>();
  sphere->SetParamsFromMesh();
  EXPECT_FLOAT_EQ(sphere->sphere->radius, 1.0f);
  // Without a mesh renderer nothing changes.
  auto plain = GameObject::Create("Plain")->AddComponent<ZbPLineCollider>();
  // A value unlike the default shows that the failed fit wrote nothing.
  plain->line->point2 = {0, 0, 5};
  plain->SetParamsFromMesh();
  EXPECT_EQ(plain->line->point2, Vector3(0, 0, 5));

  DebugDraw draw;
  line->OnDrawGizmos(draw);
  sphere->OnDrawGizmos(draw);
  ASSERT_EQ(draw.lines().size(), 1u);
  // Drawing applies the rail's position: (-1, 0, 0) plus (3, 0, 1) is (2, 0, 1).
  EXPECT_EQ(draw.lines()[0].from, Vector3(2, 0, 1));
  EXPECT_EQ(draw.lines()[0].color.g, 1.0f);
  ASSERT_EQ(draw.spheres().size(), 1u);
  // The mesh is centred on its object, so the fitted offset is zero and the sphere sits at the
  // rail's position.
  EXPECT_EQ(draw.spheres()[0].centre, Vector3(3, 0, 1));
}

}  // namespace
