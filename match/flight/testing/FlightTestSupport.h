#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/physics/Physics.h"
#include "match/flight/BallFlightConstants.h"
#include "match/flight/FlightPool.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/NetCollisionHandler.h"
#include "match/flight/TableCollisionHandler.h"

namespace flight_testing {

// A simulator of a test's own, with the pool and the handlers it needs (the flight folder's part
// of a rally context). Declare it before the sequences it fills: they hold its pool's flights.
struct OwnSimulator {
  FlightPool pool;
  TableCollisionHandler tableCollision;
  NetCollisionHandler netCollision;
  FlightSimulator simulator{pool, tableCollision, netCollision};
};

// Flies with the built-in default constants, changed by `tweak`, and the default world gravity
// while it lives; restores the previous constants afterwards. The constants are put in force in
// engine::Services, which an engine reset empties: a fixture that resets the engine in SetUp
// makes its constants after that reset.
class ScopedFlightConstants {
 public:
  explicit ScopedFlightConstants(const std::function<void(BallFlightConstants&)>& tweak = {})
      : previous_(engine::Services::Find<BallFlightConstants>()), constants_(std::make_shared<BallFlightConstants>()) {
    if (tweak) tweak(*constants_);
    BallFlightConstants::SetInstance(constants_);
    engine::Physics::ResetSettings();
  }
  ~ScopedFlightConstants() {
    BallFlightConstants::SetInstance(previous_);
    engine::Physics::ResetSettings();
  }
  ScopedFlightConstants(const ScopedFlightConstants&) = delete;
  ScopedFlightConstants& operator=(const ScopedFlightConstants&) = delete;

  BallFlightConstants& constants() { return *constants_; }

 private:
  std::shared_ptr<BallFlightConstants> previous_;
  std::shared_ptr<BallFlightConstants> constants_;
};

// Flies with the shipped asset "BallFlightConstants" while it lives; restores the
// previous constants afterwards. constants() is null when the asset cannot be loaded.
class ScopedAuthoredFlightConstants {
 public:
  ScopedAuthoredFlightConstants()
      : previous_(engine::Services::Find<BallFlightConstants>()),
        constants_(engine::Resources::Load<BallFlightConstants>("BallFlightConstants")) {
    BallFlightConstants::SetInstance(constants_);
    engine::Physics::ResetSettings();
  }
  ~ScopedAuthoredFlightConstants() {
    BallFlightConstants::SetInstance(previous_);
    engine::Physics::ResetSettings();
  }
  ScopedAuthoredFlightConstants(const ScopedAuthoredFlightConstants&) = delete;
  ScopedAuthoredFlightConstants& operator=(const ScopedAuthoredFlightConstants&) = delete;

  const BallFlightConstants* constants() const { return constants_.get(); }

 private:
  std::shared_ptr<BallFlightConstants> previous_;
  std::shared_ptr<BallFlightConstants> constants_;
};

// Constants without air: no drag and no lift.
inline void Vacuum(BallFlightConstants& c) {
  c.dragCoeff = 0.0f;
  c.liftCoeff = 0.0f;
}

}  // namespace flight_testing
