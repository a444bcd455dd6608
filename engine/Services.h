#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// The shared instances of the world in force, one per type (one slot per type, as
// entt::locator<T>): configurations, managers, the file store, the platform backends. Code asks
// for them through its class's getter (core/Singleton.h: ServiceSlot and the kinds built on it),
// which keeps its instance here; a test or a module's registration puts its own implementation
// in with Put. They belong to the world (engine/World.h): destroying it (World::Destroy,
// Runtime::Reset) drops them all, so each test starts afresh. Instances are dropped outside the
// registry's lock, the latest put first, so a destructor may use the registry. A world the
// program never destroys drops nothing at exit: an instance may need statics that are gone by
// then (the file store flushes through Application::FlushStorage).
class Services {
 public:
  // Makes `instance` the T of the run, dropping the one before; null removes T. T is named, never
  // deduced: Put<ZbFileIO>(store), so a subclass is found as its base.
  template <class T>
  static void Put(std::type_identity_t<std::shared_ptr<T>> instance) {
    PutErased(Key<T>(), std::shared_ptr<void>(std::move(instance)));
  }
  // The T of the run, or null when none is put.
  template <class T>
  static std::shared_ptr<T> Find() {
    return std::static_pointer_cast<T>(FindErased(Key<T>()));
  }
  // The same without taking a share: one load, no lock or search, for code that asks often (the
  // rally's hot loops). The pointer holds while T stays put; a Put, Remove or reset changes what
  // the next call answers at once, so nothing answered here outlives the registry's own share.
  template <class T>
  static T* Get() {
    return static_cast<T*>(Key<T>()->load(std::memory_order_acquire));
  }
  // The T of the run, made with T's parameterless constructor and put when there is none.
  template <class T>
  static T& GetOrPut() {
    if (T* found = Get<T>()) return *found;
    auto made = std::make_shared<T>();
    Put<T>(made);
    return *made;
  }
  template <class T>
  static void Remove() {
    PutErased(Key<T>(), nullptr);
  }
  // Drops every instance, the latest put first (destroying the world does it after its reset
  // hooks).
  static void Clear();
  // How many instances are put.
  static size_t size();

 private:
  // A type's key is its slot: the address of the instance the world in force holds for it (null
  // when none), written under the registry's lock whenever the type's entry changes. One world is
  // in force at a time and destroying it nulls every slot, so the slot is that world's.
  using TypeKey = std::atomic<void*>*;

  // One slot per type, the same in every file of the program (writable, so a linker never folds
  // two types' slots into one).
  template <class T>
  static TypeKey Key() {
    static std::atomic<void*> slot{nullptr};
    return &slot;
  }
  // Shared by every T; a null instance removes.
  static void PutErased(TypeKey key, std::shared_ptr<void> instance);
  static std::shared_ptr<void> FindErased(TypeKey key);
};

}  // namespace engine
