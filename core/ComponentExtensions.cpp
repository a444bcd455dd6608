/*
 * Delays callbacks with coroutines, either directly or as named operations a queued action can run
 * and stop. WaitAndExecute hands its handle to the caller, while the queued form keeps one in
 * engine::Services, since its stop arrives as a separate call. RegisterQueuedWaitOperations has to
 * run before the names are used through ReflectionAction.
 */
#include "core/ComponentExtensions.h"

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/Transform.h"

namespace {
// The stored wait routine; an engine reset drops it.
struct StoredWait {
  engine::RoutineHandle handle;
  bool stored = false;
};
// Creates the entry on demand, so it also works after a reset. The reference is tied to the entry
// in Services: look it up again after a wait or callback instead of holding it.
StoredWait& storedWait() {
  std::shared_ptr<StoredWait> wait = engine::Services::Find<StoredWait>();
  if (!wait) {
    wait = std::make_shared<StoredWait>();
    engine::Services::Put<StoredWait>(wait);
  }
  return *wait;
}
}  // namespace

engine::RoutineHandle ComponentExtensions::WaitAndExecute(engine::Component& component, float time,
                                                          VoidDelegate callback) {
  // Zero or negative time runs the callback before returning and gives an empty handle, as there
  // is nothing to stop.
  if (time <= 0.0f) {
    if (callback) callback();
    return {};
  }
  return component.StartCoroutine(DoWaitAndExecuteEnum(component, time, std::move(callback)));
}

// The callback is taken by value, so it lives in the coroutine's frame after the caller has
// returned.
engine::Routine ComponentExtensions::DoWaitAndExecuteEnum(engine::Component& /*component*/, float time,
                                                          VoidDelegate callback) {
  co_await engine::WaitForSeconds{time};
  if (callback) callback();
}

void ComponentExtensions::ResetTransformation(engine::Transform& transform) {
  transform.SetPosition(engine::Vector3::zero());
  transform.SetLocalRotation(engine::Quaternion::identity());
  transform.SetLocalScale(engine::Vector3::one());
}

// Carries names and arguments only. The names must match registered operations, and the arguments
// must have the exact types those unpack.
ReflectionAction::ActionBuilderParams ComponentExtensions::GetWaitAndExecuteParams(const std::string& runActionName,
                                                                                   const std::string& stopActionName,
                                                                                   std::vector<std::any> runParams,
                                                                                   std::vector<std::any> stopParams) {
  ReflectionAction::ActionBuilderParams params;
  params.typeName = kTypeName;
  params.runMethodName = runActionName;
  params.runMethodParams = std::move(runParams);
  params.stopMethodName = stopActionName;
  params.stopMethodParams = std::move(stopParams);
  return params;
}

void ComponentExtensions::WaitAndExecuteAction(engine::Component& component, float time,
                                               QueuableAction::OnComplete onComplete) {
  if (time <= 0.0f) {
    if (onComplete) onComplete();
    return;
  }
  StoredWait& wait = storedWait();
  wait.handle = component.StartCoroutine(DoWaitAndExecute(component, time, std::move(onComplete)));
  // A routine that is not running after the start leaves nothing to stop, so it does not count as
  // stored.
  wait.stored = wait.handle.IsRunning();
}

engine::Routine ComponentExtensions::DoWaitAndExecute(engine::Component& /*component*/, float time,
                                                      VoidDelegate callback) {
  co_await engine::WaitForSeconds{time};
  if (callback) callback();
  storedWait() = {};
}

void ComponentExtensions::StopWaitAndExecuteAction(engine::Component* component,
                                                   QueuableAction::OnComplete onComplete) {
  StoredWait& wait = storedWait();
  // With no component or no stored wait, the call ends here and onComplete does not run.
  if (component == nullptr || !wait.stored) return;
  component->StopCoroutine(wait.handle);
  if (onComplete) onComplete();
  storedWait() = {};
}

bool ComponentExtensions::HasStoredWait() { return storedWait().stored; }

void ComponentExtensions::RegisterQueuedWaitOperations() {
  using Args = std::vector<std::any>;
  using OnComplete = QueuableAction::OnComplete;
  ReflectionAction::Operation wait;
  // Counts the completion as well: component, seconds, callback. The call below reads up to
  // args[2], so the two must agree.
  wait.parameterCount = 3;
  wait.lastIsCompletion = true;
  wait.call = [](const std::any&, const Args& args) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact: seconds passed as 2 or 2.0 fail, 2.0f works.
    const auto* component = std::any_cast<engine::Ref<engine::Component>>(&args[0]);
    const auto* time = std::any_cast<float>(&args[1]);
    const auto* done = std::any_cast<OnComplete>(&args[2]);
    if (component == nullptr || !*component || time == nullptr) {
      engine::Log::Error("WaitAndExecuteAction: expected a live component and seconds");
      return;
    }
    WaitAndExecuteAction(*component->get(), *time, done != nullptr ? *done : OnComplete());
  };
  ReflectionAction::RegisterOperation(kTypeName, "WaitAndExecuteAction", std::move(wait));
  ReflectionAction::Operation stop;
  stop.parameterCount = 2;
  stop.lastIsCompletion = true;
  stop.call = [](const std::any&, const Args& args) {
    const auto* component = std::any_cast<engine::Ref<engine::Component>>(&args[0]);
    const auto* done = std::any_cast<OnComplete>(&args[1]);
    // A missing or mistyped component becomes null, which the stop ignores without logging, unlike
    // the wait above.
    StopWaitAndExecuteAction(component != nullptr ? component->get() : nullptr, done != nullptr ? *done : OnComplete());
  };
  ReflectionAction::RegisterOperation(kTypeName, "StopWaitAndExecuteAction", std::move(stop));
}
