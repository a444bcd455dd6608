/*
 * Builds a break shot from the authored table, runs it and judges the outcome. Build loads the
 * asset, sets up the world, cushions and balls, then adds the shot bench, the memory bench and the
 * report, in that order. The three share the world or the static counters in
 * CollisionDetection::stats, which the report reads and clears after each fixed step. The report
 * ends the run through Application::Quit, with code 0 when the balls rest and 1 when time runs
 * out.
 */
#include "physics/scene/PhysicsEngineTestScene.h"

#include <cstdio>
#include <string>

#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "physics/CollisionDetection.h"
#include "physics/scene/PhysicsEngineMemoryTest.h"
#include "physics/scene/PhysicsEngineTest.h"
#include "physics/scene/ZbPCompositeLineCollider.h"
#include "physics/scene/ZbPLineCollider.h"
#include "physics/scene/ZbPSphereCollider.h"

namespace ZbPhysics {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// Formats with a set number of decimals, which std::to_string cannot do: 0.5 with 2 decimals gives
// "0.50". snprintf cuts the text at 31 characters instead of overrunning the buffer.
std::string Fixed(float value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
  return text;
}

// Only x and z of the given point are used: the centre is put one radius above the ground, so the
// table may leave y at any value. The collider sits on the same object as the body because
// ZbPBody::GetBodyWithShape looks for its shape there.
Ref<ZbPBody> MakeBall(const std::string& name, Vector3 at, const PhysicsEngineTestTable& table,
                      const Ref<engine::Transform>& parent) {
  auto object = GameObject::Create(name, parent);
  object->transform()->SetPosition({at.x, table.ballRadius, at.z});
  auto collider = object->AddComponent<ZbPSphereCollider>();
  collider->sphere->radius = table.ballRadius;
  collider->sphere->mass = table.ballMass;
  auto ball = object->AddComponent<ZbPBody>();
  ball->body->type = PhysicsBody::PhysicsBodyType::DynamicBody;
  ball->body->tag = name;
  ball->body->physicsDefinitions = table.ballMaterial;
  return ball;
}

// A chain of n points becomes n - 1 child objects, each placed at its start point with a line
// running from zero to the next point. Points (0,0,0), (1,0,0), (1,0,1) give two segments, the
// second at (1,0,0) with its line ending at (0,0,1). The list must not be empty, since front() is
// read first; the table reader demands two points.
void MakeCushion(const PhysicsEngineTestTable::Cushion& cushion, const Ref<engine::Transform>& parent) {
  auto object = GameObject::Create(cushion.name, parent);
  object->transform()->SetPosition(cushion.points.front());
  object->AddComponent<ZbPCompositeLineCollider>();
  for (size_t i = 0; i + 1 < cushion.points.size(); ++i) {
    auto segment = GameObject::Create("Segment" + std::to_string(i + 1), object->transform());
    segment->transform()->SetPosition(cushion.points[i]);
    auto line = segment->AddComponent<ZbPLineCollider>();
    line->line = std::make_shared<LineShape>(Vector3::zero(), cushion.points[i + 1] - cushion.points[i]);
  }
}

}  // namespace

void PhysicsEngineTestScene::Register() {
  engine::SceneManager::RegisterScene(kScene, [] {
    // A failed build ends the process with exit code 1 rather than leaving a scene with nothing to
    // finish it.
    if (!Build()) engine::Application::Quit(1);
  });
}

// Touches the options only when this scene was asked for, so other scenes keep their own frame
// limit.
void PhysicsEngineTestScene::PrepareRun() {
  if (engine::CommandLine::Option("scene") != std::string(kScene)) return;
  if (!engine::CommandLine::Option("frames")) engine::CommandLine::Set("frames", std::string("0"));
}

bool PhysicsEngineTestScene::Build() {
  const std::shared_ptr<PhysicsEngineTestTable> table =
      engine::Resources::Load<PhysicsEngineTestTable>(PhysicsEngineTestTable::kTypeName);
  if (!table) {
    engine::Log::Error("The physics bench cannot start without its table");
    return false;
  }
  auto root = GameObject::Create(kScene);
  auto world = root->AddComponent<ZbPWorld>();
  // The shot bench steps the world every fixed step.
  world->updateMode = ZbPWorld::UpdateMode::None;
  // MakeCushion sets no material, so the cushion material enters through the world's default;
  // balls get theirs in MakeBall.
  world->defaultBodyDefinitions = table->cushionMaterial;
  PhysicsWorld& physics = *world->world;
  physics.maxCollisionSubsteps = table->maxCollisionSubsteps;
  physics.useForceResolution = table->useForceResolution;
  physics.minDistanceForContact = table->minDistanceForContact;
  // The table holds gravity as a positive amount, and the sign is applied here: 9.81 becomes (0,
  // -9.81, 0).
  physics.worldConstants.gravity = {0.0f, -table->gravity, 0.0f};
  physics.worldConstants.floorPhysicsDefinitions->dynamicFrictionCoefficient = table->clothSlidingFriction;
  physics.worldConstants.floorPhysicsDefinitions->rollingFrictionCoefficient = table->clothRollingFriction;

  auto cushions = GameObject::Create("Cushions", root->transform());
  for (const PhysicsEngineTestTable::Cushion& cushion : table->cushions) MakeCushion(cushion, cushions->transform());
  std::vector<Ref<ZbPBody>> balls;
  // The cue ball goes in first, so the list's size is 1 when the rack starts and the rack balls
  // are named from "Ball1" on.
  balls.push_back(MakeBall("CueBall", table->cueBall, *table, root->transform()));
  const float spacing = 2.0f * table->ballRadius + table->rackGap;
  // The factor is the square root of 3 over 2, the height of an equilateral triangle of side 1, so
  // balls in adjoining rows are also one spacing apart. Radius 0.0286 and gap 0.0001 give a
  // spacing of 0.0573 and a row step of about 0.0496.
  const float rowStep = spacing * 0.8660254f;
  for (int row = 0; row < table->rackRows; ++row) {
    for (int i = 0; i <= row; ++i) {
      // Row r holds r + 1 balls centred on the apex's x: in row 2 the offsets are -1, 0 and +1
      // spacings, in row 1 they are -0.5 and +0.5.
      const Vector3 at = table->rackApex + Vector3(spacing * (static_cast<float>(i) - 0.5f * static_cast<float>(row)),
                                                   0, rowStep * static_cast<float>(row));
      balls.push_back(MakeBall("Ball" + std::to_string(balls.size()), at, *table, root->transform()));
    }
  }

  auto benchObject = GameObject::Create("Bench");
  auto bench = benchObject->AddComponent<PhysicsEngineTest>();
  bench->world = world;
  for (const PhysicsEngineTestTable::Shot& shot : table->shots) {
    PhysicsEngineTest::ImpulseDefinition impulse;
    for (const Ref<ZbPBody>& ball : balls) {
      if (ball->name() == shot.ball) impulse.body = ball;
    }
    // An unknown name only warns. The impulse is still added with an empty body, so the bench's
    // list keeps the table's length and order.
    if (!impulse.body) engine::Log::Warning("The physics bench has no ball \"" + shot.ball + "\" to strike");
    impulse.applyForceDirectly = shot.applyForceDirectly;
    impulse.eulerAngleOfForce = shot.eulerAngleOfForce;
    impulse.forceAmplitude = shot.forceAmplitude;
    impulse.force = shot.force;
    impulse.useAngleStrength = shot.useAngleStrength;
    impulse.angle = shot.angle;
    impulse.strength = shot.strength;
    impulse.appliedPointOffsetEulerAngles = shot.appliedPointOffsetEulerAngles;
    impulse.appliedPointOffsetMagnitude = shot.appliedPointOffsetMagnitude;
    impulse.impulseTime = shot.impulseTime;
    bench->impulses.push_back(impulse);
  }

  auto memory = GameObject::Create("MemoryBench")->AddComponent<PhysicsEngineMemoryTest>();
  // A clone gives the memory bench a definition of its own, apart from the one the table's balls
  // are set up with.
  memory->defaultBodyDefinition = table->ballMaterial->Clone();
  memory->sphereCastOnUpdate = true;
  memory->updateWorld = true;

  // Has to stay the last object made: ahead of the benches, its updates would read the counters
  // before the step and clear them before the casts.
  auto report = GameObject::Create("Report")->AddComponent<PhysicsEngineTestReport>();
  report->world = world;
  report->balls = balls;
  report->maxSeconds = table->maxSeconds;
  engine::Log::Info("Physics bench: " + std::to_string(balls.size()) + " balls and " +
                    std::to_string(table->cushions.size()) + " cushions, " + std::to_string(table->shots.size()) +
                    " shots");
  return true;
}

PhysicsEngineTestReport::~PhysicsEngineTestReport() {
  // The handler captures this object, so it must be gone from the event before the report is. The
  // weak pointer covers a world destroyed first, and a zero token means Start never subscribed.
  if (const auto watched = watched_.lock(); watched && counter_ != 0) watched->onAfterCollision.Remove(counter_);
}

void PhysicsEngineTestReport::Start() {
  // The counters are static and may still hold counts from before this scene started.
  CollisionDetection::stats.Clear();
  if (!world) return;
  watched_ = world->world;
  counter_ = world->world->onAfterCollision.Add([this](Collision&) { ++collisions_; });
}

// Adds the step's counters to the totals before clearing them, then decides whether the run is
// over. Rest is tested before the time limit, so balls that stop on the very last permitted step
// still count as a success. A table without shots finishes on the first update.
void PhysicsEngineTestReport::FixedUpdate() {
  if (done_ || !world) return;
  auto& s = CollisionDetection::stats;
  ++updates_;
  simulated_ += engine::Time::fixedDeltaTime();
  ballBallChecks_ += s.ballBallCheck;
  ballLineChecks_ += s.ballLineCheck;
  boxMisses_ += s.ballBallAABBFail + s.ballLineAABBFail;
  sweepChecks_ += s.sweepChecks;
  potential_ += s.sweepPotentialCollisions;
  engine::Log::Info(
      {"BallBall - aabb=", std::to_string(s.ballBallAABBFail), ",check=", std::to_string(s.ballBallCheck),
       " BallLine - aabb=", std::to_string(s.ballLineAABBFail), ",check=", std::to_string(s.ballLineCheck),
       " - Sweep(items:", std::to_string(s.sweepItems), " checks:", std::to_string(s.sweepChecks),
       " potential:", std::to_string(s.sweepPotentialCollisions), " sortIter:", std::to_string(s.sortIterations), ")"});
  s.Clear();
  bool moving = false;
  // Missing balls count as resting, so an empty reference cannot hold the run open.
  for (const Ref<ZbPBody>& ball : balls) moving = moving || (ball && ball->body->myMotion.isMoving());
  if (!moving) {
    Finish(true);
  } else if (simulated_ >= maxSeconds) {
    Finish(false);
  }
}

void PhysicsEngineTestReport::Update() { CollisionDetection::stats.Clear(); }

void PhysicsEngineTestReport::Finish(bool atRest) {
  // Later fixed updates may still come after Quit is called; the flag keeps them from reporting
  // twice.
  done_ = true;
  engine::Log::Report("Physics bench: " + std::to_string(balls.size()) + " balls " +
                      (atRest ? "at rest" : "still moving") + " after " + Fixed(simulated_, 2) + " s (" +
                      std::to_string(updates_) + " updates, " + std::to_string(collisions_) + " collisions)");
  engine::Log::Report("Collision statistics: ball-ball checks " + std::to_string(ballBallChecks_) +
                      ", ball-line checks " + std::to_string(ballLineChecks_) + ", box misses " +
                      std::to_string(boxMisses_) + ", sweep checks " + std::to_string(sweepChecks_) +
                      ", proposed pairs " + std::to_string(potential_));
  for (const Ref<ZbPBody>& ball : balls) {
    if (!ball) continue;
    // Read from the physics body, because the scene object receives its pose only in
    // ZbPBody::LateUpdate and can be behind the step just taken.
    const Vector3 p = ball->body->currentTransform.position;
    engine::Log::Report("Ball " + ball->name() + " rests at x=" + Fixed(p.x, 3) + " z=" + Fixed(p.z, 3));
  }
  // Tested after the positions are written, so a run that timed out also shows where each ball had
  // got to.
  if (!atRest) {
    engine::Log::Error("The physics bench's balls are still moving after " + Fixed(maxSeconds, 0) + " s");
    engine::Application::Quit(1);
    return;
  }
  engine::Application::Quit(0);
}

}  // namespace ZbPhysics
