#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/Resources.h"
#include "engine/physics/Physics.h"
#include "match/flight/BallFlightConstants.h"

namespace flight_testing {

// Flies with the built-in default constants, changed by `tweak`, and the default world gravity
// while it lives; restores the previous constants afterwards.
class ScopedFlightConstants {
 public:
  explicit ScopedFlightConstants(const std::function<void(BallFlightConstants&)>& tweak = {})
      : previous_(std::exchange(BallFlightConstants::instance_, std::make_shared<BallFlightConstants>())) {
    if (tweak) tweak(*BallFlightConstants::instance_);
    engine::Physics::ResetSettings();
  }
  ~ScopedFlightConstants() {
    BallFlightConstants::instance_ = previous_;
    engine::Physics::ResetSettings();
  }
  ScopedFlightConstants(const ScopedFlightConstants&) = delete;
  ScopedFlightConstants& operator=(const ScopedFlightConstants&) = delete;

  BallFlightConstants& constants() { return *BallFlightConstants::instance_; }

 private:
  std::shared_ptr<BallFlightConstants> previous_;
};

// Flies with the shipped asset "BallFlightConstants" while it lives; restores the
// previous constants afterwards. constants() is null when the asset cannot be loaded.
class ScopedAuthoredFlightConstants {
 public:
  ScopedAuthoredFlightConstants()
      : previous_(std::exchange(BallFlightConstants::instance_,
                                engine::Resources::Load<BallFlightConstants>("BallFlightConstants"))) {
    engine::Physics::ResetSettings();
  }
  ~ScopedAuthoredFlightConstants() {
    BallFlightConstants::instance_ = previous_;
    engine::Physics::ResetSettings();
  }
  ScopedAuthoredFlightConstants(const ScopedAuthoredFlightConstants&) = delete;
  ScopedAuthoredFlightConstants& operator=(const ScopedAuthoredFlightConstants&) = delete;

  const BallFlightConstants* constants() const { return BallFlightConstants::instance_.get(); }

 private:
  std::shared_ptr<BallFlightConstants> previous_;
};

// Constants without air: no drag and no lift.
inline void Vacuum(BallFlightConstants& c) {
  c.dragCoeff = 0.0f;
  c.liftCoeff = 0.0f;
}

}  // namespace flight_testing
