/*
 * Builds the bodies, balls and shots that player tests share. Strokes, settings and the body come
 * straight from PlayerTemplates, so tests run on the same setup as the templates. ShotTo works out
 * a launch in closed form, and Launch records it into a ball's flight sequence through the ball's
 * own rally simulator.
 */
#include "match/player/testing/PlayerBodyKit.h"

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "match/ball/RallyContext.h"
#include "match/flight/FlightSimulator.h"
#include "match/player/PlayerTemplates.h"
#include "match/table/Table.h"

namespace body_testing {

using engine::Vector3;
std::vector<PlayerAnimationsController::HitAnimationParams> AttackStrokes() { return PlayerTemplates::AttackStrokes(); }
std::vector<PlayerAnimationsController::HitAnimationParams> BackStrokes() { return PlayerTemplates::BackStrokes(); }
void ConfigureController(PlayerAnimationsController& c) { PlayerTemplates::ConfigureController(c); }

Vector3 Body::position() const { return body->transform()->position(); }

Body MakeBody(int side, Vector3 position) {
  Body b;
  // BuildBody returns the template's type, so the cast assigns that base part; the derived Body
  // adds a method and no data.
  static_cast<PlayerTemplates::Body&>(b) =
      PlayerTemplates::BuildBody(engine::GameObject::Create(side < 0 ? "Player" : "Opponent"), side, position);
  return b;
}

engine::Ref<PhysicsBall> MakeBall() {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
  object->AddComponent<engine::Rigidbody>()->mass = 0.0027f;
  object->AddComponent<engine::SphereCollider>()->radius = 0.02f;
  engine::Ref<PhysicsBall> ball = object->AddComponent<PhysicsBall>();
  return ball;
}

FlightParams ShotTo(int receiverSide, Vector3 landing, float flightTime, Vector3 spin) {
  FlightParams p;
  p.position = Vector3(0.0f, Table::tabletopy + 0.3f, -static_cast<float>(receiverSide) * 1.2f);
  const Vector3 g = engine::Physics::gravity;
  // Solves landing = start + v t + g t² / 2 for v, so flightTime must not be zero. Falling 0.28 in
  // 0.5 s under a gravity of -9.81 needs -0.56 + 2.45 = 1.89 upwards. Spin is left out, as in a
  // vacuum it bends nothing.
  p.velocity = (landing - p.position) / flightTime - g * (0.5f * flightTime);
  p.angularVelocity = spin;
  return p;
}

void Launch(PhysicsBall& ball, const FlightParams& launch, BallFlight& model) {
  auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &model);
  sim.deltaTime = 0.01f;
  ball.SetPosition(launch.position);
  ball.rally().simulator.FillFlightSequence(ball.flightSequence, sim);
  // Rewinds after recording, so playback begins at the launch point.
  ball.flightSequence.Reset();
  // Kinematic, so that physics forces do not pull the ball off its recorded flight.
  ball.SetKinematic(true);
}

}  // namespace body_testing
