#pragma once

#include <functional>

#include "core/math/FloatRange.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"
#include "match/shot/FlightInitialConditionsSearch.h"

class PhysicsBall;
class PlayerControl;

// A ball machine of a test scene: at a fixed interval it fires a ball at the middle of the other
// half with a random sideways aim, net clearance, spin and strength, found by its own launch
// search and flight model, and tells the player control bench that a ball is coming. When a
// returned ball is reported, it moves to where that ball can be taken and fires the next one as
// it gets there.
class BallShooter : public engine::Component {
 public:
  // The bench to tell of every shot; may be absent.
  engine::Ref<PlayerControl> player;
  engine::Ref<PhysicsBall> ball;
  FloatRange heightAboveNetRange;
  FloatRange strengthRange;
  FloatRange spinRange;
  float timeScale = 1.0f;
  float durationTillShot = 2.0f;
  float xRange = 0.5f;
  // Called after every shot, after the bench has been told.
  std::function<void()> onShotBall;

  float timeTillShot = 0.0f;
  // The last shot's speed, its smallest and largest acceptable speeds, elevation and spin.
  float lastSpeed = 0.0f, lastSmallest = 0.0f, lastLargest = 0.0f, lastAngle = 0.0f, lastSpin = 0.0f;
  // Whether some speed of the last shot's elevation and spin lands on the other half; when none
  // does, the smallest and largest are the search's top speed.
  bool lastLands = false;
  int shots = 0;

  void SetupSearch(engine::Vector3 forwardDirection);
  void ShootBall();
  // The returned ball's flight has been filled into the ball's sequence.
  void OnBallReturned();

  void Awake() override;
  void Update() override;

  FlightInitialConditionsSearch& search() { return search_; }

 private:
  FlightInitialConditionsSearch search_;
  MagnusForceAndAirResistanceSquaredBallFlight symFlight_;
};
