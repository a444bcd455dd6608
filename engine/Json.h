#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/JsonFields.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

// Reading authored data: each type reads through its field table (engine/JsonFields.h), which
// overwrites only the keys the file has, so the constructor's defaults stand for the rest.

// Math values in data files: objects with the component names ({"x": 1, "y": 2}); missing
// components keep their defaults, other keys are refused. A colour may also be a hex text
// ("#FF8800" or "FF8800CC").
namespace engine {

inline void from_json(const nlohmann::json& j, Vector2& v) {
  static const json::Fields<Vector2> fields = json::Fields<Vector2>().Add("x", &Vector2::x).Add("y", &Vector2::y);
  fields.Read(j, v);
}
inline void from_json(const nlohmann::json& j, Vector3& v) {
  static const json::Fields<Vector3> fields =
      json::Fields<Vector3>().Add("x", &Vector3::x).Add("y", &Vector3::y).Add("z", &Vector3::z);
  fields.Read(j, v);
}
inline void from_json(const nlohmann::json& j, Vector4& v) {
  static const json::Fields<Vector4> fields =
      json::Fields<Vector4>().Add("x", &Vector4::x).Add("y", &Vector4::y).Add("z", &Vector4::z).Add("w", &Vector4::w);
  fields.Read(j, v);
}
inline void from_json(const nlohmann::json& j, Quaternion& q) {
  static const json::Fields<Quaternion> fields = json::Fields<Quaternion>()
                                                     .Add("x", &Quaternion::x)
                                                     .Add("y", &Quaternion::y)
                                                     .Add("z", &Quaternion::z)
                                                     .Add("w", &Quaternion::w);
  fields.Read(j, q);
}
inline void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    if (!ColorUtility::TryParseHex(j.get<std::string>(), c)) {
      throw json::SchemaError("", "colour text is not RRGGBB or RRGGBBAA hex");
    }
    return;
  }
  static const json::Fields<Color> fields =
      json::Fields<Color>().Add("r", &Color::r).Add("g", &Color::g).Add("b", &Color::b).Add("a", &Color::a);
  fields.Read(j, c);
}

inline void to_json(nlohmann::json& j, const Vector2& v) { j = {{"x", v.x}, {"y", v.y}}; }
inline void to_json(nlohmann::json& j, const Vector3& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
inline void to_json(nlohmann::json& j, const Vector4& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
inline void to_json(nlohmann::json& j, const Quaternion& q) { j = {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }
inline void to_json(nlohmann::json& j, const Color& c) { j = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

}  // namespace engine
