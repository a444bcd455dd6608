#pragma once

#include <cstdlib>
#include <memory>

#include "core/Seam.h"
#include "core/Singleton.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/TypeName.h"

// The backend of an interface T that stands for a phone or hosted-service API. The backend in
// use is the one in its ServiceSlot (core/Singleton.h; a test puts its own with SetInstance),
// else one made on first use by the seam Backend, which the module's registration fills at
// start-up (the local backends of this build). An engine reset drops the backend; the seam, a
// process-wide registration, stays. An interface X derives from Bridge<X>.
template <class T>
class Bridge : public ServiceSlot<T> {
 public:
  // Makes the backend: Seam<X::Backend>::Emplace([] { return std::make_shared<LocalX>(); }).
  struct Backend : SeamCall<std::shared_ptr<T>()> {
    using SeamCall<std::shared_ptr<T>()>::SeamCall;
  };

  static T& instance() {
    if (T* found = engine::Services::Get<T>()) return *found;
    const Backend* make = Seam<Backend>::Find();
    std::shared_ptr<T> made = make ? (*make)() : nullptr;
    if (!made) {
      engine::Log::Error("No backend for " + engine::TypeNameOf<T>() + ": its module's registration sets one");
      std::abort();
    }
    engine::Services::Put<T>(made);
    return *made;
  }

 protected:
  Bridge() = default;
  ~Bridge() = default;
};
