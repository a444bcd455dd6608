#pragma once

#include <functional>
#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "match/table/HitObjectTag.h"
#include "tools/firstgen/BallFlightPlan.h"

namespace engine {
class Rigidbody;
}

namespace firstgen {

class PlayerBase;

// The first-generation ball. A stroke solves, in closed form, the launch that lands the ball on
// a chosen point at a chosen time and writes the whole flight as a plan of parabolic arcs, which
// the ball plays back against the clock; every passage between arcs is reported as a table
// bounce. When the plan is used up the ball is handed to the engine's rigid body, and a contact
// or a fall below -0.5 m is reported as a floor hit. Needs a Rigidbody and a SphereCollider
// whose material's bounciness (above 0) is the serve solver's restitution.
class Ball : public engine::Component {
 public:
  static constexpr const char* kTypeName = "FirstGenerationBall";
  using OnCollisionDelegate = std::function<void(engine::Vector3 hitPoint, HitObjectTag tag)>;

  OnCollisionDelegate onCollision;
  BallFlightPlan flightPlan;
  std::shared_ptr<engine::PhysicMaterial> tablePhysicMaterial;
  engine::Vector3 prevPosition;
  float myRadius = 0.02f;
  std::shared_ptr<engine::PhysicMaterial> myMaterial;
  float rotMult = 10.0f;
  bool isBallInGame = false;

  engine::Vector3 position() const;
  void SetPosition(engine::Vector3 p);

  void TakeBall();
  void MakeKinematic();
  void HitBall(engine::Vector3 landingPos, float hn, float timeToLand, float spinX, float spinY,
               const engine::Ref<PlayerBase>& playerThatHit, bool useNormalTime, float airResistance, float rebound,
               float racketTimeScale);
  void HitServe(engine::Vector3 landingPos, float hn, float timeToLand, float spinX,
                const engine::Ref<PlayerBase>& playerThatHit, float airResistance, float rebound,
                float racketTimeScale);
  void ReportCollision(engine::Vector3 position, HitObjectTag hitObject);
  static float DurationTillOutOfRange(const GravityFlight& flight);
  // Hands the ball to the engine's physics with that velocity (a routine over frames).
  void Fire(engine::Vector3 velocity);
  engine::Vector3 Rebound(engine::Vector3 velocity, const engine::PhysicMaterial* hitMaterial) const;
  float CombineBounce(const engine::PhysicMaterial* hitMaterial) const;
  static engine::Vector3 spinAfterRebound(engine::Vector3 spin) { return {0.0f, 0.7f * spin.y, 0.0f}; }
  // The ball collider's bounciness.
  float bounciness() const;

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Ref<engine::Rigidbody> body();
  // Adds the bounce arc after the last stage; r scales the horizontal velocity.
  FlightPlanStage& AddBounceStage(float rebound);

  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace firstgen
