#pragma once

#include <memory>

#include "core/InitClass.h"

// The one T of a plain class, created with its parameterless constructor on first use and kept
// for the rest of the run. A class X derives from Singleton<X>; a constructor that is not public
// needs `friend class Singleton<X>;`.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!_instance) _instance.reset(new T());
    return *_instance;
  }
  static T& instance() { return Instance(); }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static inline std::unique_ptr<T> _instance;
};

// As Singleton, and Init runs once on the new object, after it is stored (so Init may use the
// getter).
template <class T>
class SingletonInit : public InitClass {
 public:
  static T& instance() {
    if (!_instance) {
      _instance.reset(new T());
      _instance->Init();
    }
    return *_instance;
  }
  static T& Instance() { return instance(); }

 protected:
  SingletonInit() = default;

 private:
  static inline std::unique_ptr<T> _instance;
};
