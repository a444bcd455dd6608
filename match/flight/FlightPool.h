#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "match/flight/BallFlight.h"

// Hands out and takes back flight objects so that a rally allocates nothing. The pool owns
// every object it created; callers hold them between GetFlightFromPool and ReturnToPool, and the
// flights it handed out go with it. A match's pool is its rally context's (match/ball/RallyContext.h),
// which the match ball keeps while it holds the pool's flights. Main thread only.
class FlightPool {
 public:
  using Factory = std::unique_ptr<BallFlight> (*)();

  FlightPool();
  ~FlightPool();
  FlightPool(const FlightPool&) = delete;
  FlightPool& operator=(const FlightPool&) = delete;

  // Pre-warms the pool with spline flights that already hold storage for 50 points.
  void Init();

  // The idle flight of exactly this class that was returned last, else a new one; its pool
  // is set to this pool. Null (logged) for a class the pool cannot create.
  BallFlight* GetFlightFromPool(std::type_index type);
  // A flight of the same class as the template flight.
  BallFlight* GetFlightFromPool(const BallFlight& sameClassAs) { return GetFlightFromPool(typeid(sameClassAs)); }
  template <class T>
  T* GetFlightFromPool() {
    RegisterFlightClass(typeid(T), [] { return std::unique_ptr<BallFlight>(new T()); });
    return dynamic_cast<T*>(GetFlightFromPool(typeid(T)));
  }

  // Takes a flight back. A flight that is already idle here, or that this pool did not hand
  // out, is refused and logged as an error.
  void ReturnFlightToPool(BallFlight* flight);

  // Makes a flight class known to the pool (the built-in models are known from the start).
  void RegisterFlightClass(std::type_index type, Factory factory);

  int IdleCount(std::type_index type) const;
  int CreatedCount(std::type_index type) const;

 private:
  struct ClassList {
    Factory factory = nullptr;
    std::vector<std::unique_ptr<BallFlight>> owned;
    // Idle objects, the one returned last at the back.
    std::vector<BallFlight*> idle;
  };
  std::unordered_map<std::type_index, ClassList> ballFlightPool;
};
