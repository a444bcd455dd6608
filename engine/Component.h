#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;
struct Collision;
namespace detail {
class RoutineScheduler;
}

// A behaviour attached to a game object. Callbacks are empty by default; the runtime calls them
// in the frame order written in docs/engine.md.
class Component : public Object {
 public:
  ~Component() override;

  Ref<GameObject> gameObject() const;
  Ref<Transform> transform() const;
  // The object's name (a component has no name of its own).
  const std::string& name() const override;
  void SetName(std::string name) override;
  // "Ball (TableTennis.PhysicsBall)".
  std::string ToString() const override;
  // Full type name, namespace included (see TypeNameOf).
  const std::string& TypeName() const { return *typeName_; }

  bool enabled() const { return enabled_; }
  // Fires OnEnable/OnDisable when the object is active in the hierarchy.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  Ref<T> GetComponent() const;
  template <class T>
  std::vector<Ref<T>> GetComponents() const;
  template <class T>
  Ref<T> GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  Ref<T> GetComponentInParent(bool includeInactive = false) const;

  // Starts a routine owned by this component; its first step runs before this returns.
  // Gives an empty handle (and logs an error) when the object is inactive.
  RoutineHandle StartCoroutine(Routine routine);
  // Stops a routine this component started.
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnAnimatorMove() {}
  virtual void OnAnimatorIK(int /*layer*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // A named message with a text argument (GameObject::SendMessage); true when it was handled.
  virtual bool HandleMessage(std::string_view /*method*/, std::string_view /*argument*/) { return false; }

 protected:
  Component();

 private:
  friend class GameObject;
  friend class Transform;
  friend class detail::SceneObjects;
  friend class detail::RoutineScheduler;

  GameObject* gameObject_ = nullptr;
  // The type's name, made once per type (TypeNameOf).
  const std::string* typeName_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  bool destroying_ = false;
  bool receivesCallbacks_ = true;
  // The per-frame phases the type declares (PhaseBits); a type made outside AddComponent gets
  // them all.
  uint8_t phases_ = 0xFF;
  int routineCount_ = 0;
  uint64_t behaviourOrder_ = 0;  // place among the callback receivers, in creation order
};

namespace detail {

enum PhaseBits : uint8_t {
  kPhaseFixedUpdate = 1,
  kPhaseUpdate = 2,
  kPhaseLateUpdate = 4,
  kPhaseAnimatorMove = 8,
  kPhaseAnimatorIK = 16,
};

// The phases T overrides: &T::Update names Component's own function only when no class between
// Component and T declares one. A member that is not accessible here counts as declared.
template <class T>
constexpr uint8_t PhasesOf() {
  uint8_t phases = 0;
  auto declared = [](auto member, auto base) { return !std::is_same_v<decltype(member), decltype(base)>; };
  if constexpr (requires { &T::FixedUpdate; }) {
    if (declared(&T::FixedUpdate, &Component::FixedUpdate)) phases |= kPhaseFixedUpdate;
  } else {
    phases |= kPhaseFixedUpdate;
  }
  if constexpr (requires { &T::Update; }) {
    if (declared(&T::Update, &Component::Update)) phases |= kPhaseUpdate;
  } else {
    phases |= kPhaseUpdate;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if (declared(&T::LateUpdate, &Component::LateUpdate)) phases |= kPhaseLateUpdate;
  } else {
    phases |= kPhaseLateUpdate;
  }
  if constexpr (requires { &T::OnAnimatorMove; }) {
    if (declared(&T::OnAnimatorMove, &Component::OnAnimatorMove)) phases |= kPhaseAnimatorMove;
  } else {
    phases |= kPhaseAnimatorMove;
  }
  if constexpr (requires { &T::OnAnimatorIK; }) {
    if (declared(&T::OnAnimatorIK, &Component::OnAnimatorIK)) phases |= kPhaseAnimatorIK;
  } else {
    phases |= kPhaseAnimatorIK;
  }
  return phases;
}

}  // namespace detail

}  // namespace engine

#include "engine/GameObject.h"
