#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/ComponentInit.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Runtime.h"
#include "engine/TypeName.h"

namespace singleton_detail {

// The find-or-create getter shared by BehaviourSingleton and BehaviourSingletonInit. Every class
// T has its own slot, lock and quitting flag.
template <class T, class Base, bool kInit>
class BehaviourSingletonBase : public Base {
 public:
  static engine::Ref<T> Instance() {
    WatchReset();
    // The kept component is gone: it was destroyed, even if an OnDestroy override did not say so.
    if (hadInstance_ && !_instance) applicationIsQuitting = true;
    if (applicationIsQuitting) {
      engine::Log::Warning("[Singleton] Instance '" + engine::TypeNameOf<T>() +
                           "' already destroyed on application quit. Won't create again - returning null.");
      return {};
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!_instance) {
      std::vector<engine::Ref<T>> found = engine::Object::FindObjectsOfType<T>();
      _instance = found.empty() ? engine::Ref<T>() : found.front();
      if (found.size() > 1) {
        engine::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning "
            "the scene might fix it.");
        hadInstance_ = true;
        return _instance;
      }
      if (!_instance) {
        engine::Ref<engine::GameObject> singleton = engine::GameObject::Create("New Game Object");
        _instance = singleton->template AddComponent<T>();
        if constexpr (kInit) {
          if (_instance) _instance->Init();
        }
        singleton->SetName(engine::TypeNameOf<T>());
        engine::Object::DontDestroyOnLoad(singleton);
        engine::Log::Info("[Singleton] An instance of " + engine::TypeNameOf<T>() + " is needed in the scene, so '" +
                          singleton->ToString() + "' was created with DontDestroyOnLoad.");
      } else {
        engine::Log::Info("[Singleton] Using instance already created: " + _instance->gameObject()->name());
      }
    }
    hadInstance_ = static_cast<bool>(_instance);
    return _instance;
  }
  static engine::Ref<T> instance() { return Instance(); }

  static inline engine::Ref<T> _instance;
  static inline std::recursive_mutex _lock;
  // Set for the rest of the run once any component of T is destroyed.
  static inline bool applicationIsQuitting = false;

 protected:
  // An override must call this (the destructor sets the flag too, as a backstop).
  void OnDestroy() override { applicationIsQuitting = true; }
  ~BehaviourSingletonBase() override { applicationIsQuitting = true; }

 private:
  static inline bool hadInstance_ = false;

  // An engine reset (tests) starts the class afresh.
  static void WatchReset() {
    static const bool watching = [] {
      engine::RuntimeHooks::reset().Add([] {
        _instance.Reset();
        hadInstance_ = false;
        applicationIsQuitting = false;
      });
      return true;
    }();
    (void)watching;
  }
};

}  // namespace singleton_detail

// The one live T component: the one in the loaded scenes, or one created on a new object named
// after the type that persists across scene loads. A class X derives from BehaviourSingleton<X>.
// Once a component of T is destroyed (as at quit), the getter answers null for the rest of the run.
template <class T>
class BehaviourSingleton : public singleton_detail::BehaviourSingletonBase<T, engine::Component, false> {};

// As BehaviourSingleton, and Init runs on a component the getter created (not on one it found).
template <class T>
class BehaviourSingletonInit : public singleton_detail::BehaviourSingletonBase<T, ComponentInit, true> {};
