#include "match/flight/FlightPool.h"

#include <string>

#include "engine/Log.h"
#include "match/flight/BallFlightAnalytic.h"
#include "match/flight/CatmullRomSplineBallFlight.h"
#include "match/flight/FlightSimulator.h"
#include "match/flight/GravityBallFlight.h"
#include "match/flight/MagnusForceAndAirResistanceSquaredBallFlight.h"

namespace {

template <class T>
std::unique_ptr<BallFlight> Create() {
  return std::make_unique<T>();
}

constexpr int kPrewarmedSplineFlights = 5;
constexpr int kPrewarmedSplinePoints = 50;

}  // namespace

FlightPool::FlightPool() {
  RegisterFlightClass(typeid(GravityBallFlight), &Create<GravityBallFlight>);
  RegisterFlightClass(typeid(MagnusForceAndAirResistanceSquaredBallFlight),
                      &Create<MagnusForceAndAirResistanceSquaredBallFlight>);
  RegisterFlightClass(typeid(CatmullRomSplineBallFlight), &Create<CatmullRomSplineBallFlight>);
  RegisterFlightClass(typeid(BallFlightAnalytic), &Create<BallFlightAnalytic>);
}

FlightPool::~FlightPool() = default;

void FlightPool::Init() {
  CatmullRomSplineBallFlight* flights[kPrewarmedSplineFlights] = {};
  for (auto& flight : flights) {
    flight = GetFlightFromPool<CatmullRomSplineBallFlight>();
    flight->pool = this;
    // Room for the longest hop of a default recording, so that no recording grows them.
    flight->ReserveControlPoints(FlightSimulator::SequenceSimulationParams{}.maxIterations + 2);
    for (int i = 0; i < kPrewarmedSplinePoints; ++i) flight->AddControlPoint(::FlightParams{}, static_cast<float>(i));
  }
  for (auto* flight : flights) flight->ReturnToPool();
}

void FlightPool::RegisterFlightClass(std::type_index type, Factory factory) {
  ClassList& list = ballFlightPool[type];
  if (list.factory == nullptr) list.factory = factory;
}

BallFlight* FlightPool::GetFlightFromPool(std::type_index type) {
  ClassList& list = ballFlightPool[type];
  BallFlight* flight = nullptr;
  if (!list.idle.empty()) {
    flight = list.idle.back();
    list.idle.pop_back();
  } else {
    if (list.factory == nullptr) {
      engine::Log::Error(std::string("FlightPool: cannot create a flight of class ") + type.name());
      return nullptr;
    }
    list.owned.push_back(list.factory());
    flight = list.owned.back().get();
    // Every object can be idle at once: returns never need to grow the idle list.
    list.idle.reserve(list.owned.size());
  }
  flight->idleInPool_ = false;
  flight->pool = this;
  return flight;
}

void FlightPool::ReturnFlightToPool(BallFlight* flight) {
  if (flight == nullptr) return;
  auto it = ballFlightPool.find(typeid(*flight));
  bool owned = false;
  if (flight->pool == this && it != ballFlightPool.end()) {
    for (const auto& candidate : it->second.owned) {
      if (candidate.get() == flight) {
        owned = true;
        break;
      }
    }
  }
  if (!owned) {
    engine::Log::Error("FlightPool: refused a flight that this pool did not hand out");
    return;
  }
  if (flight->idleInPool_) {
    engine::Log::Error("FlightPool: refused a flight returned twice");
    return;
  }
  flight->idleInPool_ = true;
  it->second.idle.push_back(flight);
}

int FlightPool::IdleCount(std::type_index type) const {
  auto it = ballFlightPool.find(type);
  return it == ballFlightPool.end() ? 0 : static_cast<int>(it->second.idle.size());
}

int FlightPool::CreatedCount(std::type_index type) const {
  auto it = ballFlightPool.find(type);
  return it == ballFlightPool.end() ? 0 : static_cast<int>(it->second.owned.size());
}
