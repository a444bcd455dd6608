#pragma once

#include <cstdlib>
#include <functional>
#include <memory>

#include "core/Singleton.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/TypeName.h"

// The backend of an interface T that stands for a phone or hosted-service API. The backend in
// use is the one in its ServiceSlot (core/Singleton.h; a test puts its own with SetInstance),
// else one made on first use by the maker the module's registration chose at start-up (the local
// backends of this build). An engine reset drops the backend; the maker, a process-wide
// registration, stays. An interface X derives from Bridge<X>.
template <class T>
class Bridge : public ServiceSlot<T> {
 public:
  using Maker = std::function<std::shared_ptr<T>()>;

  static T& instance() {
    if (T* found = engine::Services::Get<T>()) return *found;
    const Maker& make = maker();
    std::shared_ptr<T> made = make ? make() : nullptr;
    if (!made) {
      engine::Log::Error("No backend for " + engine::TypeNameOf<T>() + ": its module's registration sets one");
      std::abort();
    }
    engine::Services::Put<T>(made);
    return *made;
  }
  // The maker of the backend (start-up).
  static void SetBackend(Maker make) { maker() = std::move(make); }

 protected:
  Bridge() = default;
  ~Bridge() = default;

 private:
  static Maker& maker() {
    static Maker make;
    return make;
  }
};
