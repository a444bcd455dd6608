/*
 * Provides the camera, ball and feed for racket player tests. The ball is the common test ball
 * with a bounciness of the caller's choice, and Feed sends it along an analytic gravity flight
 * defined by start, landing point and clearance.
 */
#include "match/player/testing/RacketPlayerKit.h"

#include <memory>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "match/ball/AnalyticFlightTrajectory.h"
#include "match/ball/RallyContext.h"
#include "match/flight/GravityBallFlight.h"
#include "match/player/testing/PlayerBodyKit.h"

namespace racket_testing {

engine::Ref<engine::Camera> MakeCamera() {
  engine::Screen::SetResolution(1280, 720);
  engine::Ref<engine::GameObject> cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->transform()->SetPosition({0.0f, 2.4f, -3.8f});
  cameraObject->transform()->SetRotation(engine::Quaternion::AngleAxis(28.0f, engine::Vector3::right()));
  return cameraObject->AddComponent<engine::Camera>();
}

engine::Ref<PhysicsBall> MakeRacketBall(float bounciness) {
  engine::Ref<PhysicsBall> ball = body_testing::MakeBall();
  // A new material for each ball, so one test's bounciness does not affect another ball. It goes
  // on the collider that MakeBall added.
  auto material = std::make_shared<engine::PhysicMaterial>();
  material->bounciness = bounciness;
  ball->GetComponent<engine::Collider>()->sharedMaterial = material;
  return ball;
}

void Feed(PhysicsBall& ball, engine::Vector3 from, engine::Vector3 landing, float clearance) {
  // The parameters take the model by address; being static, it stays valid after the call returns.
  static GravityBallFlight model;
  // The parameters below are given the ball but not the start point, so the ball has to be there
  // first.
  ball.SetPosition(from);
  auto sim = AnalyticFlightTrajectory::SequenceSimulationParams::DefaultRecordFlightParams(&model, &ball, landing,
                                                                                           clearance, 0.8f, 0.0f, 0.0f);
  ball.rally().analytic.HitBall(ball.flightSequence, sim);
  ball.flightSequence.Reset();
  ball.SetKinematic(true);
  ball.SetBallInGame(true);
}

}  // namespace racket_testing
