#pragma once

#include <cmath>

#include "engine/math/Vector3.h"
#include "match/flight/BallFlight.h"

// A rally shot in air: gravity, Magnus lift from the spin and drag growing with the square of
// the speed, integrated one step per Update. Answers only for its current state: the ...At
// forms are the base's zero vectors.
class MagnusForceAndAirResistanceSquaredBallFlight : public BallFlight {
 public:
  // Total force of the last integration step, newtons.
  engine::Vector3 lastTotalForce;
  // Current position, velocity and spin.
  ::FlightParams currentBallData;

  struct PhysicsHelperFunctions {
    static float BallLift(float radius);
    static float BallDrag(float radius);
    static float SilhouetteArea(float radius);
  };

  void SetInitialConditions(const ::FlightParams& ic, PhysicsBall* ball) override;
  void Reset() override;
  void Update(float deltaTime) override;
  engine::Vector3 Position() const override { return currentBallData.position; }
  engine::Vector3 Velocity() const override { return currentBallData.velocity; }
  engine::Vector3 AngularVelocity() const override { return currentBallData.angularVelocity; }
  ::FlightParams GetParamsAtHeight(float height) const override;
  void RollBackToHeight(float height) override;
  float GetTimeToRollBackToHeight(float height) const override;

  // World gravity (read at every call) times the mass.
  engine::Vector3 GravityForce() const;
  engine::Vector3 LiftForce(engine::Vector3 v) const;
  engine::Vector3 AirDragForce(engine::Vector3 v) const;
  engine::Vector3 GetTotalForce(float deltaTime) const;
  void UpdateBallParams(float dt);

  // What a step reads besides the flight's own state: the lift and drag factors of the constants
  // asset and the world gravity times the mass. A caller stepping one flight many times takes
  // them once; Step with them is the same arithmetic as Update.
  struct StepConstants {
    float ballLift = 0.0f;
    float ballDrag = 0.0f;
    engine::Vector3 gravityForce;
  };
  StepConstants CurrentStepConstants() const;
  void Step(const StepConstants& k, float deltaTime) {
    flightTime += deltaTime;
    Integrate(k, deltaTime);
  }
  // The current state without the virtual calls of FlightParams().
  ::FlightParams State() const {
    ::FlightParams s;
    s.position = currentBallData.position;
    s.velocity = currentBallData.velocity;
    s.angularVelocity = currentBallData.angularVelocity;
    return s;
  }

  // Three components in one packed register (the fourth is 0): each lane does the same single
  // precision operations as the scalar vector code, in the same order, so the results are the
  // same bit for bit, with a third of the instructions.
  using Packed = float __attribute__((vector_size(16)));
  static Packed Pack(engine::Vector3 v) { return Packed{v.x, v.y, v.z, 0.0f}; }
  static engine::Vector3 Unpack(Packed v) { return {v[0], v[1], v[2]}; }

  // The spin's surface velocity (spin in revolutions per second) that Integrate crosses with the
  // velocity: constant through a flight.
  Packed SurfaceSpin(engine::Vector3 angularVelocity) const { return Pack(angularVelocity) * (2.0f * kPi * radius); }

  // One integration step on a packed position and velocity (the arithmetic of Update): the total
  // force as a predictor-corrector average of the speed-dependent forces, then position and
  // velocity under it. For callers that keep a flight's state in registers; returns the force.
  static Packed Integrate(Packed& position, Packed& velocity, Packed surface, const StepConstants& k, float mass,
                          float dt) {
    const Packed v = velocity;
    const Packed gr = Pack(k.gravityForce);
    const Packed l1 = Cross(surface, v) * k.ballLift;
    const Packed d1 = v * (-k.ballDrag * Magnitude(v));
    const Packed predicted = v + (gr + l1 + d1) / mass * dt;
    const Packed l2 = Cross(surface, predicted) * k.ballLift;
    const Packed d2 = predicted * (-k.ballDrag * Magnitude(predicted));
    const Packed force = gr + (l1 + l2) * 0.5f + (d1 + d2) * 0.5f;
    const Packed a = force / mass;
    position = position + (v * dt + a * (0.5f * dt * dt));
    velocity = v + a * dt;
    return force;
  }

 private:
  static constexpr float kPi = 3.1415927f;

  static Packed Cross(Packed a, Packed b) {
    return __builtin_shufflevector(a, a, 1, 2, 0, 3) * __builtin_shufflevector(b, b, 2, 0, 1, 3) -
           __builtin_shufflevector(a, a, 2, 0, 1, 3) * __builtin_shufflevector(b, b, 1, 2, 0, 3);
  }
  // (x·x + y·y) + z·z, as Vector3::magnitude.
  static float Magnitude(Packed v) {
    const Packed q = v * v;
    return std::sqrt(q[0] + q[1] + q[2]);
  }

  void Integrate(const StepConstants& k, float dt) {
    Packed position = Pack(currentBallData.position);
    Packed velocity = Pack(currentBallData.velocity);
    lastTotalForce = Unpack(Integrate(position, velocity, SurfaceSpin(currentBallData.angularVelocity), k, mass, dt));
    currentBallData.position = Unpack(position);
    currentBallData.velocity = Unpack(velocity);
  }

  // The state after rolling back along the last step's parabola; false without a last step.
  bool RolledBackState(float height, ::FlightParams& state, float& tau) const;
};
