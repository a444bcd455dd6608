#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Transform;
}

using VoidDelegate = std::function<void()>;
template <class T>
using SingleParameterDelegate = std::function<void(T)>;

// Delayed calls on a scene component, and transform resets.
class ComponentExtensions {
 public:
  // time <= 0: runs the callback (if any) now and gives no handle. Otherwise a routine on the
  // component waits time seconds of scaled time (held while the time scale is 0), then runs the
  // callback (if any); it ends with its component, so the callback never runs when the component
  // is destroyed or its object deactivated first. The handle stops it early.
  static engine::RoutineHandle WaitAndExecute(engine::Component& component, float time, VoidDelegate callback);
  // T comes from param, so a lambda callback needs no template argument.
  template <class T>
  static engine::RoutineHandle WaitAndExecute(engine::Component& component, float time,
                                              std::type_identity_t<SingleParameterDelegate<T>> callback, T param) {
    VoidDelegate call;
    if (callback) call = [callback = std::move(callback), param = std::move(param)] { callback(param); };
    return WaitAndExecute(component, time, std::move(call));
  }
  // The waiting routine of WaitAndExecute, not started.
  static engine::Routine DoWaitAndExecuteEnum(engine::Component& component, float time, VoidDelegate callback);
  // World position zero, local rotation identity, local scale one.
  static void ResetTransformation(engine::Transform& transform);
};
