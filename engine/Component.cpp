/*
 * Ties a component to its game object and passes enabling and coroutine work on to the shared
 * world parts. The object pointer can be null, and the accessors then give empty handles or fall
 * back to the component's own name.
 */
#include "engine/Component.h"

#include "engine/Routine.h"
#include "engine/detail/WorldParts.h"

namespace engine {

namespace {
const std::string kNoTypeName;
}  // namespace

// The type name points at a shared empty string until a real one is set, so TypeName and ToString
// can always dereference it.
Component::Component() : Object(std::string()), typeName_(&kNoTypeName) {}

Component::~Component() = default;

Ref<GameObject> Component::gameObject() const { return Ref<GameObject>(gameObject_); }

Ref<Transform> Component::transform() const {
  return gameObject_ != nullptr ? Ref<Transform>(gameObject_->transform_) : Ref<Transform>();
}

const std::string& Component::name() const { return gameObject_ != nullptr ? gameObject_->name() : Object::name(); }

void Component::SetName(std::string name) {
  if (gameObject_ != nullptr) {
    gameObject_->SetName(std::move(name));
  } else {
    Object::SetName(std::move(name));
  }
}

std::string Component::ToString() const { return name() + " (" + *typeName_ + ")"; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject_ != nullptr) detail::Parts().objects.RefreshComponent(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) { return StartRoutineOn(this, std::move(routine)); }

void Component::StopCoroutine(const RoutineHandle& handle) {
  // An empty or expired handle locks to null and is ignored, as is a routine owned by another
  // component.
  auto state = handle.state_.lock();
  if (state && state->owner == this) detail::Parts().routines.Stop(state);
}

void Component::StopAllCoroutines() { detail::Parts().routines.StopAllOf(this); }

}  // namespace engine
