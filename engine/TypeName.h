#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// "a::b::C" as the dotted full name "a.b.C".
std::string DottedTypeName(const std::type_info& type);

// Full type name of T, namespace included: T::kTypeName when the class declares one,
// else derived from the C++ type. (A subclass of a class with kTypeName declares its own.)
// Made once per type; the text is never destroyed, so that objects torn down at exit can still
// name their type.
template <class T>
const std::string& TypeNameOf() {
  static const std::string* const name = [] {
    if constexpr (requires { T::kTypeName; }) {
      return new std::string(T::kTypeName);
    } else {
      return new std::string(DottedTypeName(typeid(T)));
    }
  }();
  return *name;
}

}  // namespace engine
