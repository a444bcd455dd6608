#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/Services.h"

// The Android side of the bridges: while one is in force (Set, an engine service) the game runs
// "on Android", and the bridges reach Java objects by class and method name through it; with none
// every bridge takes its off-Android fallback. This build has no Java runtime: only tests put one
// in (a scripted fake). Answers come back as platform messages, SendPlatformMessage.
class AndroidJava {
 public:
  // A Java object handed out by Acquire, NewObject or CallObject.
  struct Object {
    std::string className;
    int64_t handle = 0;
  };
  // A Java string, boolean, long or object, in the order the method takes them.
  using Argument = std::variant<std::string, bool, int64_t, Object>;
  // A Java exception, thrown out of the call.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  virtual ~AndroidJava() = default;

  // Opens the class, calls its static accessor without arguments and releases the class.
  virtual Object Acquire(const std::string& className, const std::string& accessor) = 0;
  virtual void Call(const Object& object, const std::string& method, const std::vector<Argument>& args) = 0;
  virtual bool CallBool(const Object& object, const std::string& method, const std::vector<Argument>& args) = 0;
  virtual std::string CallString(const Object& object, const std::string& method,
                                 const std::vector<Argument>& args) = 0;
  virtual Object CallObject(const Object& object, const std::string& method, const std::vector<Argument>& args) = 0;
  // A new object of the class (its constructor without arguments).
  virtual Object NewObject(const std::string& className) = 0;
  // A float field of a Java object (the display metrics).
  virtual float GetFloatField(const Object& object, const std::string& field) = 0;
  // Lets go of a reference taken here.
  virtual void Release(const Object& object) = 0;

  // The one in force, or null off Android.
  static AndroidJava* Current() { return engine::Services::Get<AndroidJava>(); }
  static bool IsAndroid() { return Current() != nullptr; }
  static void Set(std::shared_ptr<AndroidJava> java) { engine::Services::Put<AndroidJava>(std::move(java)); }

  // A platform message: the method of the components on the scene object of that name gets the
  // text (GameObject::SendMessage); false when no such object or no component took it.
  static bool SendPlatformMessage(const std::string& objectName, const std::string& method, const std::string& text);
};
