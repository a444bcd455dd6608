#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "core/ComponentInit.h"
#include "core/Seam.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Services.h"
#include "engine/TypeName.h"

namespace singleton_detail {

// What the getter of T keeps in engine::Services: the component's handle and the quitting flag.
// An engine reset drops it, so the class starts afresh.
template <class T>
struct BehaviourSlot {
  engine::Ref<T> instance;
  bool hadInstance = false;
  // Set once any component of T is destroyed.
  bool applicationIsQuitting = false;
};

// The find-or-create getter shared by BehaviourSingleton and BehaviourSingletonInit. Every class
// T has its own slot and lock.
template <class T, class Base, bool kInit>
class BehaviourSingletonBase : public Base {
 public:
  // The seam that adds the component of T to the getter's new object (an interface's backend).
  struct Backend : SeamCall<engine::Ref<T>(engine::GameObject&)> {
    using SeamCall<engine::Ref<T>(engine::GameObject&)>::SeamCall;
  };

  static engine::Ref<T> Instance() {
    const std::shared_ptr<BehaviourSlot<T>> slot = Slot();
    // The kept component is gone: it was destroyed, even if an OnDestroy override did not say so.
    if (slot->hadInstance && !slot->instance) slot->applicationIsQuitting = true;
    if (slot->applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + engine::TypeNameOf<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return {};
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!slot->instance) {
      std::vector<engine::Ref<T>> found = engine::Object::FindObjectsOfType<T>();
      slot->instance = found.empty() ? engine::Ref<T>() : found.front();
      if (found.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
            "the scene might fix it.");
        slot->hadInstance = true;
        return slot->instance;
      }
      if (!slot->instance) {
        if (!Seam<Backend>::HasValue() && std::is_abstract_v<T>) {
          engine::Log::Error("[Singleton] No backend for " + engine::TypeNameOf<T>() +
                             ": its module's registration sets one");
          return {};
        }
        engine::Ref<engine::GameObject> singleton = engine::GameObject::Create("New Game Object");
        slot->instance = AddComponentTo(*singleton);
        if constexpr (kInit) {
          if (slot->instance) slot->instance->Init();
        }
        singleton->SetName(engine::TypeNameOf<T>());
        engine::Object::DontDestroyOnLoad(singleton);
        engine::Log::Info("[Singleton] An instance of " + engine::TypeNameOf<T>() + " is needed in the scene, so '" +
                          singleton->ToString() + "' was created with DontDestroyOnLoad.");
      } else {
        engine::Log::Info("[Singleton] Using instance already created: " + slot->instance->gameObject()->name());
      }
    }
    slot->hadInstance = static_cast<bool>(slot->instance);
    return slot->instance;
  }
  static engine::Ref<T> instance() { return Instance(); }
  // The component the getter keeps, without finding or creating one: empty when none.
  static engine::Ref<T> keptInstance() {
    const auto slot = engine::Services::Find<BehaviourSlot<T>>();
    return slot ? slot->instance : engine::Ref<T>();
  }

  // What the getter adds when it creates the component: a T, unless the seam Backend is filled
  // (start-up; an abstract T, the interface of a platform bridge, needs one).

  static inline std::recursive_mutex _lock;

 protected:
  // An override must call this (the destructor sets the flag too, as a backstop).
  void OnDestroy() override { Slot()->applicationIsQuitting = true; }
  ~BehaviourSingletonBase() override { Slot()->applicationIsQuitting = true; }

 private:
  static std::shared_ptr<BehaviourSlot<T>> Slot() {
    std::shared_ptr<BehaviourSlot<T>> slot = engine::Services::Find<BehaviourSlot<T>>();
    if (!slot) {
      slot = std::make_shared<BehaviourSlot<T>>();
      engine::Services::Put<BehaviourSlot<T>>(slot);
    }
    return slot;
  }
  static engine::Ref<T> AddComponentTo(engine::GameObject& object) {
    if (const Backend* make = Seam<Backend>::Find()) return (*make)(object);
    if constexpr (std::is_abstract_v<T>) {
      return {};
    } else {
      return object.template AddComponent<T>();
    }
  }
};

}  // namespace singleton_detail

// The one live T component: the one in the loaded scenes, or one created on a new object named
// after the type that persists across scene loads. A class X derives from BehaviourSingleton<X>.
// Once a component of T is destroyed (as at quit), the getter answers null for the rest of the run
// (until an engine reset).
template <class T>
class BehaviourSingleton : public singleton_detail::BehaviourSingletonBase<T, engine::Component, false> {};

// As BehaviourSingleton, and Init runs on a component the getter created (not on one it found).
template <class T>
class BehaviourSingletonInit : public singleton_detail::BehaviourSingletonBase<T, ComponentInit, true> {};

// The component of T that its scene put in force (a dialog, the navigation, the cloud-sync
// facade): its handle is kept in engine::Services, so it answers empty once the component is
// destroyed and an engine reset drops it. The component sets itself (SetInstance in Awake) and
// takes itself out (ReleaseInstance in OnDestroy); nothing is found or made. A class X derives
// from SceneInstance<X>.
template <class T>
class SceneInstance {
 public:
  static engine::Ref<T> instance() {
    const engine::Ref<T>* kept = engine::Services::Get<engine::Ref<T>>();
    return kept != nullptr ? *kept : engine::Ref<T>();
  }
  // An empty handle takes the kept one out.
  static void SetInstance(engine::Ref<T> component) {
    engine::Services::Put<engine::Ref<T>>(component ? std::make_shared<engine::Ref<T>>(std::move(component)) : nullptr);
  }
  static void ResetInstance() { engine::Services::Remove<engine::Ref<T>>(); }
  // Takes the kept handle out when it is the component's; another one in force stays.
  static void ReleaseInstance(const T* component) {
    if (instance().get() == component) ResetInstance();
  }

 protected:
  SceneInstance() = default;
  ~SceneInstance() = default;
};
