/*
 * Ties each object to the scene registry for its whole life and passes requests to destroy it on
 * to the world's object list. The three static functions do nothing when given an empty or dead
 * handle.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeName.h"
#include "engine/detail/WorldParts.h"

namespace engine {

namespace detail {
void DeadHandleAccess() {
  Log::Error("Access through an empty handle or to a destroyed engine object");
  std::abort();
}
}  // namespace detail

Object::Object(std::string name) : name_(std::move(name)) { detail::SceneObjects::Register(this); }

Object::~Object() { detail::SceneObjects::Invalidate(this); }

// typeid on *this names the most derived class, not Object.
std::string Object::ToString() const { return name() + " (" + DottedTypeName(typeid(*this)) + ")"; }

void Object::Destroy(const Ref<Object>& object, float delaySeconds) {
  if (!object) return;
  // A negative delay counts as none.
  detail::Parts().objects.DestroyLater(object, Time::timeAsDouble() + std::max(0.0f, delaySeconds));
}

void Object::DestroyImmediate(const Ref<Object>& object) {
  if (Object* o = object.get()) detail::Parts().objects.DestroyNow(o);
}

void Object::DontDestroyOnLoad(const Ref<Object>& object) {
  Object* o = object.get();
  if (o == nullptr) return;
  Ref<GameObject> go;
  // The flag sits on game objects, so a component stands for the one it is attached to; any other
  // kind is ignored.
  if (auto* g = dynamic_cast<GameObject*>(o)) {
    go = Ref<GameObject>(g);
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    go = c->gameObject();
  }
  if (!go) return;
  // Persistence belongs to the root: the whole hierarchy stays together.
  Ref<GameObject> root = go->transform()->root()->gameObject();
  root->persistent_ = true;
}

}  // namespace engine
