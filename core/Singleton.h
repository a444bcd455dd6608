#pragma once

#include <memory>
#include <utility>

#include "core/InitClass.h"
#include "engine/Services.h"

// The slot of T in engine::Services (one per type, as entt::locator<T>): what every getter of the
// engine's lifetime keeps its instance in (Singleton, SingletonInit, AssetSingleton,
// LoadedSingleton, Bridge). SetInstance puts one in (a test's own, a subclass; null takes it
// out), ResetInstance takes it out, FindInstance and HasInstance look without making one. An
// engine reset empties every slot; the getter's next use makes a new instance.
//
// A class may declare a public `void OnSetInstance()`: it runs on every instance put through
// SetInstance, the getters' own included (numbering the entries of a loaded table).
template <class T>
class ServiceSlot {
 public:
  static void SetInstance(std::shared_ptr<T> instance) {
    T* const put = instance.get();
    engine::Services::Put<T>(std::move(instance));
    if constexpr (requires(T & t) { t.OnSetInstance(); }) {
      if (put != nullptr) put->OnSetInstance();
    }
  }
  static void ResetInstance() { engine::Services::Remove<T>(); }
  // The one put, or null; one load, so code on a hot path may ask every time.
  static T* FindInstance() { return engine::Services::Get<T>(); }
  static bool HasInstance() { return FindInstance() != nullptr; }

 protected:
  ServiceSlot() = default;
  ~ServiceSlot() = default;
};

// The one T of a plain class, in its ServiceSlot: the one put there, else one made on first use,
// by T::MakeInstance() when the class declares that public static (a class that loads or reads
// its instance), else with T's parameterless constructor. An engine reset drops it (the next use
// makes a new one). A class X derives from Singleton<X>; a constructor that is not public needs
// `friend class Singleton<X>;`.
template <class T>
class Singleton : public ServiceSlot<T> {
 public:
  static T& Instance() {
    if (T* found = engine::Services::Get<T>()) return *found;
    std::shared_ptr<T> made;
    if constexpr (requires { T::MakeInstance(); }) {
      made = T::MakeInstance();
    } else {
      made.reset(new T());
    }
    T& kept = *made;
    ServiceSlot<T>::SetInstance(std::move(made));
    return kept;
  }
  static T& instance() { return Instance(); }

 protected:
  Singleton() = default;
  ~Singleton() = default;
};

// As Singleton, and Init runs once on a new object, after it is stored (so Init may use the
// getter). An object put in from outside is used as it is.
template <class T>
class SingletonInit : public InitClass, public ServiceSlot<T> {
 public:
  static T& instance() {
    if (T* found = engine::Services::Get<T>()) return *found;
    std::shared_ptr<T> made;
    if constexpr (requires { T::MakeInstance(); }) {
      made = T::MakeInstance();
    } else {
      made.reset(new T());
    }
    T& kept = *made;
    ServiceSlot<T>::SetInstance(std::move(made));
    kept.Init();
    return kept;
  }
  static T& Instance() { return instance(); }

 protected:
  SingletonInit() = default;
};
