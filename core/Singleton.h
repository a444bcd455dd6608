#pragma once

#include <memory>

#include "core/InitClass.h"
#include "engine/Services.h"

// The one T of a plain class, kept in engine::Services: the one put there, else one created with
// its parameterless constructor on first use. An engine reset drops it (the next use creates a
// new one). A class X derives from Singleton<X>; a constructor that is not public needs
// `friend class Singleton<X>;`.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (std::shared_ptr<T> found = engine::Services::Find<T>()) return *found;
    std::shared_ptr<T> made(new T());
    engine::Services::Put<T>(made);
    return *made;
  }
  static T& instance() { return Instance(); }

 protected:
  Singleton() = default;
  ~Singleton() = default;
};

// As Singleton, and Init runs once on a new object, after it is stored (so Init may use the
// getter). An object put in from outside is used as it is.
template <class T>
class SingletonInit : public InitClass {
 public:
  static T& instance() {
    if (std::shared_ptr<T> found = engine::Services::Find<T>()) return *found;
    std::shared_ptr<T> made(new T());
    engine::Services::Put<T>(made);
    made->Init();
    return *made;
  }
  static T& Instance() { return instance(); }

 protected:
  SingletonInit() = default;
};
