#include "match/player/testing/PlayerBodyKit.h"

#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "match/Table.h"
#include "match/flight/FlightSimulator.h"
#include "match/kinetic/PlayerAnimationSet.h"

namespace body_testing {

using engine::Vector3;
using Params = PlayerAnimationsController::HitAnimationParams;

namespace {
Params Entry(HitAnimationsStateEnum stroke, int group, HitParamsDB::HitType type) {
  Params p;
  p.hitEnum = stroke;
  p.group = group;
  p.type = type;
  return p;
}
}  // namespace

std::vector<Params> AttackStrokes() {
  using H = HitAnimationsStateEnum;
  using T = HitParamsDB::HitType;
  return {Entry(H::ForehandTopspin1, 0, T::TopspinHit),  Entry(H::BackhandTopspin1Hit1, 0, T::TopspinBackhand),
          Entry(H::ForehandTopspin2, 1, T::TopspinHit),  Entry(H::BackhandTopspin2, 1, T::TopspinBackhand),
          Entry(H::ForehandDrive2, 1, T::TopspinHit),    Entry(H::BackhandTopspin1Hit2, 1, T::TopspinBackhand),
          Entry(H::ForehandTopspin3, 2, T::TopspinHit),  Entry(H::BackhandTopspin3Hit1, 2, T::TopspinBackhand),
          Entry(H::ForehandTopspin11, 2, T::TopspinHit), Entry(H::Smash, 2, T::Smash),
          Entry(H::ForehandPush, 3, T::SaveHit),         Entry(H::BackhandPush, 3, T::SaveHit),
          Entry(H::ForehandBackspin2, 3, T::SaveHit),    Entry(H::BackhandBackspin3, 3, T::SaveHit)};
}

std::vector<Params> BackStrokes() {
  using H = HitAnimationsStateEnum;
  using T = HitParamsDB::HitType;
  return {Entry(H::ForehandBackspin1, 0, T::Backspin),     Entry(H::BackhandBackspin1, 0, T::Backspin),
          Entry(H::ForehandBackspin2, 1, T::Backspin),     Entry(H::BackhandBackspin2, 1, T::Backspin),
          Entry(H::BackhandBackspin3, 2, T::BackspinSave), Entry(H::ForehandPush, 2, T::BackspinSave),
          Entry(H::BackhandPush, 2, T::BackspinSave),      Entry(H::ForehandTopspin1, 3, T::SaveHit)};
}

void ConfigureController(PlayerAnimationsController& c) {
  c.hitAnimations = AttackStrokes();
  c.backHitAnimations = BackStrokes();
  c.serveStartAnim = {{ServeMoveAnimationsStateEnum::ServePrepareDown, 1.0f, true}};
  c.serveMoveLeft = {ServeMoveAnimationsStateEnum::ServeMoveLeft, 1.0f, true};
  c.serveMoveRight = {ServeMoveAnimationsStateEnum::ServeMoveRight, 1.0f, true};
  c.serveGetUp = {ServeMoveAnimationsStateEnum::ServePrepareUp, 1.0f, true};
  c.serveWait = {ServeMoveAnimationsStateEnum::ServeCrouch, 1.0f, true};
  c.maxMoveSpeed = 3.0f;
  c.maxJumpSpeed = 1.5f;
  c.useIK = true;
  c.crossFadeDuration = 0.0f;
  c.xAdjustRange = {-0.35f, 0.35f};
  c.zAdjustRange = {-0.25f, 0.25f};
}

Vector3 Body::position() const { return body->transform()->position(); }

Body MakeBody(int side, Vector3 position) {
  Body b;
  b.player = engine::GameObject::Create(side < 0 ? "Player" : "Opponent");
  b.player->transform()->SetPosition(position);
  b.controller = b.player->AddComponent<PlayerAnimationsController>();
  ConfigureController(*b.controller);
  b.body = engine::GameObject::Create("Body", b.player->transform());
  b.body->transform()->SetPosition(position);
  b.body->transform()->SetRotation(side < 0 ? engine::Quaternion::identity()
                                            : engine::Quaternion::AngleAxis(180.0f, Vector3::up()));
  b.hand = engine::GameObject::Create(PlayerAnimationSet::kHandBone, b.body->transform())->transform();
  b.racket = engine::GameObject::Create(PlayerAnimationSet::kRacketBone, b.hand)->transform();
  b.animator = b.body->AddComponent<engine::Animator>();
  if (const auto set = engine::Resources::Load<PlayerAnimationSet>(PlayerAnimationSet::kAssetName)) {
    b.animator->SetController(set->controller());
    b.animator->Play("Idle");
  }
  b.plan = b.body->AddComponent<KineticPlan>();
  b.ik = b.body->AddComponent<engine::FullBodyBipedIK>();
  b.ik->rightArm.bones = {b.hand};
  b.ik->SetEnabled(false);
  return b;
}

engine::Ref<PhysicsBall> MakeBall() {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Ball");
  object->AddComponent<engine::Rigidbody>()->mass = 0.0027f;
  object->AddComponent<engine::SphereCollider>()->radius = 0.02f;
  engine::Ref<PhysicsBall> ball = object->AddComponent<PhysicsBall>();
  ball->onCollision = [](MatchBall&, const Vector3&, const Vector3&, HitObjectTag) {};
  return ball;
}

FlightParams ShotTo(int receiverSide, Vector3 landing, float flightTime, Vector3 spin) {
  FlightParams p;
  p.position = Vector3(0.0f, Table::tabletopy + 0.3f, -static_cast<float>(receiverSide) * 1.2f);
  const Vector3 g = engine::Physics::gravity;
  p.velocity = (landing - p.position) / flightTime - g * (0.5f * flightTime);
  p.angularVelocity = spin;
  return p;
}

void Launch(PhysicsBall& ball, const FlightParams& launch, BallFlight& model) {
  auto sim = FlightSimulator::SequenceSimulationParams::DefaultRecordFlightParams(launch, &model);
  sim.deltaTime = 0.01f;
  ball.SetPosition(launch.position);
  FlightSimulator::instance().FillFlightSequence(ball.flightSequence, sim);
  ball.flightSequence.Reset();
  ball.SetKinematic(true);
}

}  // namespace body_testing
