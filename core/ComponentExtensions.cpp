#include "core/ComponentExtensions.h"

#include "engine/Transform.h"

engine::RoutineHandle ComponentExtensions::WaitAndExecute(engine::Component& component, float time,
                                                          VoidDelegate callback) {
  if (time <= 0.0f) {
    if (callback) callback();
    return {};
  }
  return component.StartCoroutine(DoWaitAndExecuteEnum(component, time, std::move(callback)));
}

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
