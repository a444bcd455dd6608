#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/AndroidJava.h"

// A scripted Android side for tests: put in force with Install, it records every Java call (class,
// method, arguments) and answers booleans and texts from its script (false and "" otherwise).
// Platform messages are sent with AndroidJava::SendPlatformMessage.
class ScriptedAndroid : public AndroidJava {
 public:
  struct JavaCall {
    std::string className;
    std::string method;
    std::vector<Argument> args;
  };

  static std::shared_ptr<ScriptedAndroid> Install() {
    auto android = std::make_shared<ScriptedAndroid>();
    AndroidJava::Set(android);
    return android;
  }

  Object Acquire(const std::string& className, const std::string& accessor) override {
    acquired.emplace_back(className, accessor);
    if (failingClasses.contains(className)) throw Error("java.lang.ClassNotFoundException: " + className);
    return Object{className, ++lastHandle};
  }
  Object CallObject(const Object& object, const std::string& method, const std::vector<Argument>& args) override {
    calls.push_back({object.className, method, args});
    if (failingMethods.contains(method)) throw Error("java.lang.RuntimeException: " + method);
    const auto found = objects.find({object.className, method});
    return Object{found != objects.end() ? found->second : object.className + "." + method, ++lastHandle};
  }
  Object NewObject(const std::string& className) override {
    calls.push_back({className, "<init>", {}});
    return Object{className, ++lastHandle};
  }
  void Release(const Object& object) override { released.push_back(object.handle); }
  void Call(const Object& object, const std::string& method, const std::vector<Argument>& args) override {
    calls.push_back({object.className, method, args});
  }
  bool CallBool(const Object& object, const std::string& method, const std::vector<Argument>& args) override {
    calls.push_back({object.className, method, args});
    const auto found = bools.find({object.className, method});
    return found != bools.end() && found->second;
  }
  std::string CallString(const Object& object, const std::string& method, const std::vector<Argument>& args) override {
    calls.push_back({object.className, method, args});
    const auto found = texts.find({object.className, method});
    return found != texts.end() ? found->second : "";
  }
  float GetFloatField(const Object& object, const std::string& field) override {
    calls.push_back({object.className, "field " + field, {}});
    const auto found = floats.find({object.className, field});
    return found != floats.end() ? found->second : 0.0f;
  }

  // "SupportMenu.openStoreUrl(\"pkg\", \"google\")": the class's last name part, the method and
  // the arguments (texts quoted, flags as true/false, objects by class).
  static std::string Line(const JavaCall& call) {
    std::string line = call.className.substr(call.className.rfind('.') + 1) + "." + call.method + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
      if (i > 0) line += ", ";
      const Argument& arg = call.args[i];
      if (const auto* text = std::get_if<std::string>(&arg)) {
        line += "\"" + *text + "\"";
      } else if (const auto* flag = std::get_if<bool>(&arg)) {
        line += *flag ? "true" : "false";
      } else if (const auto* number = std::get_if<int64_t>(&arg)) {
        line += std::to_string(*number) + "L";
      } else {
        const std::string& name = std::get<Object>(arg).className;
        line += name.substr(name.rfind('.') + 1);
      }
    }
    return line + ")";
  }
  // Every call as a Line, in order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const JavaCall& call : calls) lines.push_back(Line(call));
    return lines;
  }

  // The calls of one method, in order.
  std::vector<JavaCall> CallsOf(const std::string& method) const {
    std::vector<JavaCall> found;
    for (const JavaCall& call : calls) {
      if (call.method == method) found.push_back(call);
    }
    return found;
  }

  // The handles given out so far.
  int64_t lastHandle = 0;
  std::vector<std::pair<std::string, std::string>> acquired;
  std::vector<int64_t> released;
  // The class name of the object a method answers (else "<class>.<method>").
  std::map<std::pair<std::string, std::string>, std::string> objects;
  std::set<std::string> failingMethods;
  std::vector<JavaCall> calls;
  std::map<std::pair<std::string, std::string>, bool> bools;
  std::map<std::pair<std::string, std::string>, std::string> texts;
  std::map<std::pair<std::string, std::string>, float> floats;
  std::set<std::string> failingClasses;
};
