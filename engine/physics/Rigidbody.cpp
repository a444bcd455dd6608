#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/detail/WorldParts.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace detail {
PhysicsState& Physics() { return Parts().physics; }
}  // namespace detail

namespace {

// A solid sphere's moment of inertia over m·r²: how the body's spin answers friction.
constexpr float kInertiaFactor = 0.4f;

bool Contains(const std::vector<const Collider*>& list, const Collider* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

using detail::ContactBegin;

std::vector<ContactBegin>& PendingContacts() { return detail::Physics().contacts; }

// Skips an object or component destroyed (or switched off) by an earlier callback.
void SendCollisionEnter(const Ref<GameObject>& target, const Collision& collision) {
  GameObject* go = target.get();
  if (go == nullptr) return;
  go->ForEachComponent([&collision](Component& component) {
    if (!component.isActiveAndEnabled()) return;
    try {
      component.OnCollisionEnter(collision);
    } catch (const std::exception& e) {
      Log::Error("Exception in OnCollisionEnter of " + component.ToString() + ": " + e.what());
    } catch (...) {
      Log::Error("Exception in OnCollisionEnter of " + component.ToString());
    }
  });
}

void FlushContacts() {
  // A callback that steps physics again leaves its contacts to this outer flush.
  bool& flushing = detail::Physics().flushingContacts;
  if (flushing) return;
  flushing = true;
  auto& contacts = PendingContacts();
  for (size_t i = 0; i < contacts.size(); ++i) {
    const ContactBegin contact = contacts[i];  // a copy: the list may grow meanwhile
    SendCollisionEnter(contact.body, contact.bodySide);
    SendCollisionEnter(contact.other, contact.otherSide);
  }
  contacts.clear();
  flushing = false;
}

bool IsFixed(const Collider& collider) {
  const Ref<Rigidbody> body = collider.GetComponent<Rigidbody>();
  return !body || body->isKinematic;
}

}  // namespace

void Rigidbody::Awake() {
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    RuntimeHooks::physicsStep().Add(&Rigidbody::SimulateAll);
  }
  detail::PhysicsBodies().push_back(this);
  touching_.reserve(4);
  touchingNow_.reserve(4);
}

void Rigidbody::OnDestroy() { std::erase(detail::PhysicsBodies(), this); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: accumulatedForce_ += force; break;
    case ForceMode::Acceleration: accumulatedForce_ += force * mass; break;
    case ForceMode::Impulse: accumulatedVelocityChange_ += mass > 0.0f ? force / mass : Vector3::zero(); break;
    case ForceMode::VelocityChange: accumulatedVelocityChange_ += force; break;
  }
}

void Rigidbody::SimulateAll(float deltaTime) {
  auto& bodies = detail::PhysicsBodies();
  for (size_t i = 0; i < bodies.size(); ++i) {
    Rigidbody* body = bodies[i];
    if (body->gameObject() && body->gameObject()->activeInHierarchy()) body->Simulate(deltaTime);
  }
  // Callbacks run only now, so they cannot remove a body in the middle of the step.
  FlushContacts();
}

void Rigidbody::Simulate(float dt) {
  if (isKinematic) {
    accumulatedForce_ = Vector3::zero();
    accumulatedVelocityChange_ = Vector3::zero();
    touching_.clear();
    return;
  }
  if (useGravity) velocity += Physics::gravity * dt;
  if (mass > 0.0f) velocity += accumulatedForce_ / mass * dt;
  velocity += accumulatedVelocityChange_;
  accumulatedForce_ = Vector3::zero();
  accumulatedVelocityChange_ = Vector3::zero();
  velocity *= std::max(0.0f, 1.0f - drag * dt);
  angularVelocity *= std::max(0.0f, 1.0f - angularDrag * dt);

  Ref<Transform> t = transform();
  t->SetPosition(t->position() + velocity * dt);
  const float turn = angularVelocity.magnitude() * dt * Mathf::Rad2Deg;
  if (turn > 0.0f) t->SetRotation(Quaternion::AngleAxis(turn, angularVelocity) * t->rotation());

  if (Ref<SphereCollider> sphere = GetComponent<SphereCollider>(); sphere && sphere->enabled()) {
    Collide(*sphere);
  } else {
    touching_.clear();
  }
}

void Rigidbody::Collide(SphereCollider& sphere) {
  touchingNow_.clear();
  const float radius = sphere.worldRadius();
  const PhysicMaterial& mine = sphere.material();
  auto& colliders = detail::PhysicsColliders();
  for (size_t i = 0; i < colliders.size(); ++i) {
    const Collider* other = colliders[i];
    if (other == &sphere || other->gameObject() == gameObject() || !IsFixed(*other)) continue;
    ContactPoint contact;
    if (!other->ContactWithSphere(sphere.worldCenter(), radius, contact)) continue;
    touchingNow_.push_back(other);

    const Vector3 n = contact.normal;
    Ref<Transform> t = transform();
    t->SetPosition(t->position() + n * contact.depth);
    const Vector3 before = velocity;
    const float vn = Vector3::Dot(velocity, n);
    Vector3 impulse;
    if (vn < 0.0f) {
      const PhysicMaterial& theirs = other->material();
      const float e = -vn > Physics::bounceThreshold ? PhysicMaterial::CombineBounciness(mine, theirs) : 0.0f;
      const float jn = -(1.0f + e) * vn;
      impulse = n * jn;
      // Friction at the contact point, which also turns the ball.
      const Vector3 arm = n * -radius;
      const Vector3 pointVelocity = velocity + Vector3::Cross(angularVelocity, arm);
      const Vector3 slip = pointVelocity - n * Vector3::Dot(pointVelocity, n);
      const float slipSpeed = slip.magnitude();
      if (slipSpeed > Vector3::kEpsilon && radius > 0.0f) {
        const Vector3 along = slip / slipSpeed;
        const float mu = PhysicMaterial::CombineFriction(mine, theirs);
        const float jt = std::min(slipSpeed / (1.0f + 1.0f / kInertiaFactor), mu * jn);
        impulse -= along * jt;
        angularVelocity += Vector3::Cross(arm, along * -jt) / (kInertiaFactor * radius * radius);
      }
      velocity += impulse;
    }
    if (!Contains(touching_, other)) {
      ContactBegin& begin = PendingContacts().emplace_back();
      begin.body = gameObject();
      begin.other = other->gameObject();
      Collision& mineSide = begin.bodySide;
      mineSide.collider = Ref<Collider>(const_cast<Collider*>(other));
      mineSide.gameObject = other->gameObject();
      mineSide.relativeVelocity = before;
      mineSide.point = contact.point;
      mineSide.normal = n;
      mineSide.impulse = impulse;
      Collision& theirSide = begin.otherSide;
      theirSide.collider = Ref<Collider>(&sphere);
      theirSide.gameObject = gameObject();
      theirSide.rigidbody = Ref<Rigidbody>(this);
      theirSide.relativeVelocity = before * -1.0f;
      theirSide.point = contact.point;
      theirSide.normal = n * -1.0f;
      theirSide.impulse = impulse * -1.0f;
    }
  }
  std::swap(touching_, touchingNow_);
}

}  // namespace engine
