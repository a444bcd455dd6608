/*
 * Strikes the balls and then follows one of two paths. In play, Start rebuilds the world and
 * applies the impulses, and FixedUpdate steps it. In a preview, the same rebuild and impulses are
 * followed by a loop that draws each ball's predicted move and then steps the world, while
 * collision handlers add their markers from inside the step. Those handlers draw through
 * markerDraw_, which is set only while that loop runs.
 */
#include "physics/scene/PhysicsEngineTest.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "physics/CollisionDetection.h"
#include "physics/MathEx.h"
#include "physics/Shape.h"

namespace ZbPhysics {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {

constexpr Color kRolling{0, 1, 1, 1};
constexpr Color kSliding{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

void PhysicsEngineTest::ImpulseDefinition::Apply() const {
  if (!body || !body->body) return;
  PhysicsBody& target = *body->body;
  // The motion is the forward vector rotated and scaled: zero angles and an amplitude of 2 give a
  // velocity of (0, 0, 2). The strike's offset, force and time are then ignored.
  if (applyForceDirectly) {
    PhysicsBody::MotionParams motion;
    motion.velocity = Quaternion::Euler(eulerAngleOfForce) * Vector3::forward() * forceAmplitude;
    target.ApplyForce(motion);
    return;
  }
  const Vector3 offset = Quaternion::Euler(appliedPointOffsetEulerAngles) * Vector3::up() * appliedPointOffsetMagnitude;
  // With useAngleStrength, an angle of 0 and a strength of 3 give (0, 0, 3), and force is not
  // read.
  const Vector3 push = useAngleStrength ? Quaternion::Euler(0, angle, 0) * Vector3(0, 0, strength) : force;
  target.ApplyForce(push, offset, impulseTime, 1, 1, 1, 1, 1, 1, 1);
}

// The handlers capture this, so they must come off a world that may outlive the bench.
PhysicsEngineTest::~PhysicsEngineTest() { UnsubscribeMarkers(); }

Vector3 PhysicsEngineTest::OnBenchGround(Vector3 p) const {
  return ZbPhysicsVector3Ex::OnGround(p, transform()->position().y);
}

void PhysicsEngineTest::Start() {
  if (!world) return;
  world->InitializeWorldFromChildren();
  myTestWorld = world->world;
  // Only the before-collision handler goes here; an after-collision one left by a preview stays
  // subscribed but draws nothing while markerDraw_ is null.
  UnsubscribeBeforeMarker();
  for (const ImpulseDefinition& impulse : impulses) impulse.Apply();
}

void PhysicsEngineTest::Update() {
  if (!sphereCastOnUpdate || !myTestWorld || !world) return;
  for (int i = 0; i < sphereCastTimes; ++i) {
    myTestWorld->SphereCastAll(engine::Ray(Vector3::zero(), Vector3::forward()), 10.0f, 10.0f, 10.0f,
                               world->defaultBodyDefinitions, Vector3::zero());
  }
}

void PhysicsEngineTest::FixedUpdate() {
  if (myTestWorld) myTestWorld->Step(engine::Time::fixedDeltaTime());
}

void PhysicsEngineTest::OnDrawGizmos(DebugDraw& draw, bool playing) {
  if (!world || !world->world) return;
  if (!playing && drawSymulationLines) {
    Preview(draw);
  } else {
    UnsubscribeMarkers();
  }
}

void PhysicsEngineTest::SubscribeMarkers(const std::shared_ptr<PhysicsWorld>& target) {
  // Removing the old pair first keeps repeated previews from stacking handlers, whose tokens would
  // be overwritten and lost.
  UnsubscribeMarkers();
  markedWorld_ = target;
  afterMarker_ = target->onAfterCollision.Add([this](Collision& c) { MarkAfter(c); });
  beforeMarker_ = target->onCollision.Add([this](Collision& c) { MarkBefore(c); });
}

void PhysicsEngineTest::UnsubscribeBeforeMarker() {
  // Token 0 means not subscribed. If the world is already gone the lock fails and only the token
  // is reset.
  if (const auto marked = markedWorld_.lock(); marked && beforeMarker_ != 0) marked->onCollision.Remove(beforeMarker_);
  beforeMarker_ = 0;
}

void PhysicsEngineTest::UnsubscribeMarkers() {
  // This must run before markedWorld_ is reset below, since it finds the world through it.
  UnsubscribeBeforeMarker();
  if (const auto marked = markedWorld_.lock(); marked && afterMarker_ != 0) {
    marked->onAfterCollision.Remove(afterMarker_);
  }
  afterMarker_ = 0;
  markedWorld_.reset();
}

void PhysicsEngineTest::MarkBefore(const Collision& c) {
  if (markerDraw_ == nullptr) return;
  // Preview sets colours on the same overlay, so the handler puts back the one it found.
  DebugDrawColorScope keep(*markerDraw_);
  if (drawCollision1) {
    markerDraw_->color = Color(1, 0, 0, 1);
    markerDraw_->DrawWireSphere(OnBenchGround(c.collisionPoint), hitPointSize);
  }
  if (drawCollision2) {
    markerDraw_->color = Color(0, 0, 1, 1);
    markerDraw_->DrawWireSphere(OnBenchGround(c.body1.transformAtCollision.position), hitPointSize);
  }
}

void PhysicsEngineTest::MarkAfter(const Collision& c) {
  if (markerDraw_ == nullptr) return;
  DebugDrawColorScope keep(*markerDraw_);
  if (drawCollision3) {
    markerDraw_->color = Color(0, 1, 0, 1);
    markerDraw_->DrawWireSphere(OnBenchGround(c.body2.transformResolution.position), hitPointSize);
  }
  if (drawCollision4 && c.body1.body != nullptr) {
    markerDraw_->color = kSliding;
    markerDraw_->DrawWireSphere(OnBenchGround(c.body1.body->currentTransform.position), hitPointSize);
  }
}

void PhysicsEngineTest::Preview(DebugDraw& draw) {
  if (!world || !world->world) return;
  DebugDrawColorScope keep(draw);
  world->InitializeWorldFromChildren();
  // Holding a shared pointer keeps this world alive for the whole simulation.
  const std::shared_ptr<PhysicsWorld> shared = world->world;
  PhysicsWorld& target = *shared;
  // Motion is cleared before the impulses, so the shot starts from rest; the other order would
  // erase it.
  for (int i = 0; i < target.physicsBodies.Count(); ++i) target.physicsBodies[i]->myMotion.Stop();
  for (const ImpulseDefinition& impulse : impulses) impulse.Apply();
  SubscribeMarkers(shared);
  // A step of zero or less could not advance the simulation and would break the division below.
  if (deltaTime <= 0.0f) return;

  // Cleared here so that the totals printed at the end cover only this preview's steps.
  CollisionDetection::stats.Clear();
  markerDraw_ = &draw;
  // Rounded up, so the whole duration is covered: 1 second at 0.3 gives 4 steps.
  const int steps = static_cast<int>(std::ceil(testDuration / deltaTime));
  for (int step = 0; step < steps; ++step) {
    for (const std::shared_ptr<PhysicsBody>& body : target.physicsBodies) {
      if (!body || body->type == PhysicsBody::PhysicsBodyType::StaticBody) continue;
      const Vector3 at = OnBenchGround(body->currentTransform.position);
      if (showIsRolling) {
        const bool rolling = body->isRolling();
        draw.color = rolling ? kRolling : kSliding;
        draw.DrawLine(at, at + (rolling ? Vector3::up() : Vector3::down()));
      }
      // Predicted before the step, so the line shows where the ball is heading; the next pass
      // starts from where the step really left it.
      const PhysicsBody::Transform predicted = body->TransformAfterDelta(deltaTime);
      const PhysicsBody::Transform& current = body->currentTransform;
      const auto* sphere = body->GetShape<SphereShape>();
      if (sphere != nullptr && drawRotationLines) {
        const std::pair<Vector3, Color> marks[] = {{Vector3(0, sphere->radius, 0), Color(0, 1, 1, 1)},
                                                   {Vector3(0, 0, sphere->radius), Color(0, 0, 1, 1)},
                                                   {Vector3(sphere->radius, 0, 0), Color(1, 0, 0, 1)}};
        // Each mark is a point one radius from the centre along a local axis, and its line joins
        // that point's predicted and current places, showing spin as well as travel.
        for (const auto& [v, colour] : marks) {
          draw.color = colour;
          draw.DrawLine(OnBenchGround(predicted.position + predicted.rotation * v),
                        OnBenchGround(current.position + current.rotation * v));
        }
      }
      draw.color = Color(1, 1, 1, 1);
      draw.DrawLine(OnBenchGround(predicted.position), at);
    }
    target.Step(deltaTime);
  }
  // The overlay belongs to the caller, so the pointer is dropped before returning.
  markerDraw_ = nullptr;
  if (printCollisionStats) {
    const auto& s = CollisionDetection::stats;
    engine::Log::Info(
        {"BallBall - aabb=", std::to_string(s.ballBallAABBFail), ",check=", std::to_string(s.ballBallCheck),
         " BallLine - aabb=", std::to_string(s.ballLineAABBFail), ",check=", std::to_string(s.ballLineCheck),
         " - Sweep(items:", std::to_string(s.sweepItems), " checks:", std::to_string(s.sweepChecks),
         " potential:", std::to_string(s.sweepPotentialCollisions), ")"});
  }
}

}  // namespace ZbPhysics
