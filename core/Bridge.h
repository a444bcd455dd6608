#pragma once

#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/TypeName.h"

// The backend of an interface T that stands for a phone or hosted-service API. The backend in
// use is the one put in engine::Services, else one made on first use by the maker the module's
// registration chose at start-up (the local backends of this build). An engine reset drops it;
// the maker stays. An interface X derives from Bridge<X>.
template <class T>
class Bridge {
 public:
  using Maker = std::function<std::shared_ptr<T>()>;

  static T& instance() {
    if (std::shared_ptr<T> found = engine::Services::Find<T>()) return *found;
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
