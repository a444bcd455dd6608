#pragma once

#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/actions/QueuableAction.h"
#include "core/actions/ReflectionAction.h"
#include "engine/Component.h"
#include "engine/Ref.h"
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

  // ---- The queued wait (one at a time for the whole application)

  static constexpr const char* kTypeName = "ComponentExtensions";
  // Builder params of operations of this type; with "WaitAndExecuteAction" and
  // "StopWaitAndExecuteAction" they describe a queued wait (run params: component, seconds, a
  // slot for the completion; stop params: component, a callback or an empty slot).
  static ReflectionAction::ActionBuilderParams GetWaitAndExecuteParams(const std::string& runActionName,
                                                                       const std::string& stopActionName,
                                                                       std::vector<std::any> runParams,
                                                                       std::vector<std::any> stopParams);
  // time <= 0: onComplete now and nothing stored; otherwise the wait routine is started on the
  // component and stored, replacing an earlier one.
  static void WaitAndExecuteAction(engine::Component& component, float time, QueuableAction::OnComplete onComplete);
  static engine::Routine DoWaitAndExecute(engine::Component& component, float time, VoidDelegate callback);
  // Stops the stored wait and runs onComplete; nothing without a component or a stored wait.
  static void StopWaitAndExecuteAction(engine::Component* component, QueuableAction::OnComplete onComplete);
  static bool HasStoredWait();
  // Makes the two operations callable by name (core's registration).
  static void RegisterQueuedWaitOperations();
};
