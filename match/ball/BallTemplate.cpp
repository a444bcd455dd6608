#include "match/ball/BallTemplate.h"

#include <memory>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/ball/PhysicsBall.h"
#include "match/table/Table.h"

namespace {

std::shared_ptr<engine::PhysicMaterial> Surface(const char* name, float bounciness, float friction) {
  auto material = std::make_shared<engine::PhysicMaterial>();
  material->name = name;
  material->bounciness = bounciness;
  material->dynamicFriction = friction;
  material->staticFriction = friction;
  return material;
}

}  // namespace

void BuildBallTemplate(const engine::Ref<engine::GameObject>& root) {
  if (!root) return;
  engine::Ref<engine::Rigidbody> body = root->AddComponent<engine::Rigidbody>();
  body->mass = 0.0027f;
  // A light ball loses speed to the air quickly once it rolls away.
  body->drag = 0.2f;
  body->angularDrag = 0.5f;

  engine::Ref<engine::SphereCollider> sphere = root->AddComponent<engine::SphereCollider>();
  sphere->radius = 0.02f;
  // With the table's 0.96 a 30 cm drop rebounds about 23 cm at the rigid body's step (see
  // assets/BallFlightConstants.md); the floor's 0.44 keeps a floor bounce at 0.7.
  sphere->sharedMaterial = Surface("Ball", 0.96f, 0.3f);

  // The ball's contacts are heard from where it is, at full volume within 2 m.
  engine::Ref<engine::AudioSource> sound = root->AddComponent<engine::AudioSource>();
  sound->spatial = true;
  sound->minDistance = 2.0f;

  engine::Ref<PhysicsBall> ball = root->AddComponent<PhysicsBall>();
  ball->ballHitTableSounds = {"BallHitTable01", "BallHitTable02", "BallHitTable03"};
  ball->ballHitPaddleSounds = {"BallHitPaddle01", "BallHitPaddle02"};
  ball->ballHitFloorSounds = {"BallHitFloor01", "BallHitFloor02"};
  ball->shoeSqueekSounds = {"ShoeSqueek01", "ShoeSqueek02"};
  ball->tablePhysicMaterial = Surface("Table", 0.96f, 0.2f);
}

void BuildCourtColliders(const engine::Ref<engine::GameObject>& root) {
  if (!root) return;
  engine::Ref<engine::GameObject> table = engine::GameObject::Create("Table", root->transform());
  table->transform()->SetLocalPosition({0.0f, Table::tabletopy * 0.5f, 0.0f});
  engine::Ref<engine::BoxCollider> box = table->AddComponent<engine::BoxCollider>();
  box->size = {Table::width, Table::tabletopy, Table::length};
  box->sharedMaterial = Surface("Table", 0.96f, 0.2f);

  engine::Ref<engine::GameObject> floor = engine::GameObject::Create("Floor", root->transform());
  engine::Ref<engine::PlaneCollider> plane = floor->AddComponent<engine::PlaneCollider>();
  plane->sharedMaterial = Surface("Floor", 0.44f, 0.5f);
}
