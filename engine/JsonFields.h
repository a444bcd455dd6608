#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Strict reading of authored data through one field table per type:
//
//   void from_json(const nlohmann::json& j, Room& room) {
//     static const engine::json::Fields<Room> fields = engine::json::Fields<Room>()
//         .Add("fee", &Room::fee)
//         .Add("prize", &Room::prize)
//         .Custom("ranges", [](const nlohmann::json& v, Room& r) { ... });
//     fields.Read(j, room);
//   }
//
// A key the file lacks, or holds null, keeps the constructor's value. A key the table does not
// name, or a value of the wrong type or out of its member's range, throws SchemaError naming the
// key's path ("rooms[2].fee: expected a whole number, got 1.5"); the asset loader catches it and
// refuses the asset with the asset's name.
namespace engine::json {

class SchemaError : public std::runtime_error {
 public:
  SchemaError(std::string path, std::string message)
      : std::runtime_error(path.empty() ? message : path + ": " + message),
        path_(std::move(path)),
        message_(std::move(message)) {}

  const std::string& path() const { return path_; }
  const std::string& message() const { return message_; }
  // The same error one level further out: `outer` is a key or an "[index]".
  SchemaError Within(std::string_view outer) const {
    std::string p(outer);
    if (!path_.empty()) p += path_.front() == '[' ? path_ : "." + path_;
    return SchemaError(std::move(p), message_);
  }

 private:
  std::string path_;
  std::string message_;
};

// Refuses a number outside [min, max] (NaN too) at `key`, for values a field table has read
// that the code cannot fly or rate with ("timing.maxTimeMult: expected a number from 0.01 to 10,
// got 0"). A float is compared with the bounds rounded to float, so a file that writes a bound
// itself (0.0001, which no float holds exactly) is not refused at it.
template <class V>
requires std::is_arithmetic_v<V>
void RequireWithin(std::string_view key, V value, double min, double max) {
  if constexpr (std::is_same_v<V, float>) {
    // A finite bound stays finite in float, so an infinite value is refused as in double.
    const auto toFloat = [](double bound) {
      constexpr double kLargest = std::numeric_limits<float>::max();
      return static_cast<float>(std::isfinite(bound) ? std::clamp(bound, -kLargest, kLargest) : bound);
    };
    if (value >= toFloat(min) && value <= toFloat(max)) return;
  } else {
    if (static_cast<double>(value) >= min && static_cast<double>(value) <= max) return;
  }
  auto text = [](double v) {
    std::string t = std::to_string(v);
    if (t.find('.') != std::string::npos) {
      while (t.back() == '0') t.pop_back();
      if (t.back() == '.') t.pop_back();
    }
    return t;
  };
  throw SchemaError(std::string(key), "expected a number from " + text(min) + " to " + text(max) + ", got " +
                                          text(static_cast<double>(value)));
}

namespace detail {

// Whether j nests at most `limit` lists or objects deep, found without recursion.
inline bool NestsAtMost(const nlohmann::json& j, size_t limit) {
  std::vector<std::pair<const nlohmann::json*, size_t>> pending{{&j, 0}};
  while (!pending.empty()) {
    const auto [value, depth] = pending.back();
    pending.pop_back();
    if (!value->is_structured()) continue;
    if (depth >= limit) return false;
    for (const auto& child : *value) pending.emplace_back(&child, depth + 1);
  }
  return true;
}

inline std::string Describe(const nlohmann::json& j) {
  // dump() recurses once a level: a deeply nested value is named, not shown.
  if (!NestsAtMost(j, 64)) return std::string(j.type_name()) + (j.is_array() ? " [...]" : " {...}");
  std::string text = j.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return std::string(j.type_name()) + " " + text;
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
void ReadInteger(const nlohmann::json& j, T& out) {
  if (j.is_number_integer()) {
    if (j.is_number_unsigned()) {
      const auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        throw SchemaError("", "out of range: " + Describe(j));
      out = static_cast<T>(v);
    } else {
      const auto v = j.get<int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
          throw SchemaError("", "out of range: " + Describe(j));
        }
      } else {
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
          throw SchemaError("", "out of range: " + Describe(j));
        }
      }
      out = static_cast<T>(v);
    }
    return;
  }
  if (j.is_number_float()) {
    const double v = j.get<double>();
    if (!std::isfinite(v) || v != std::trunc(v)) throw SchemaError("", "expected a whole number, got " + Describe(j));
    // Exact bounds of the member's type as doubles (the upper one is exclusive).
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (v < low || v >= high) throw SchemaError("", "out of range: " + Describe(j));
    out = static_cast<T>(v);
    return;
  }
  throw SchemaError("", "expected a whole number, got " + Describe(j));
}

}  // namespace detail

// Reads one value strictly into out (the table's members, list elements, map values).
template <class T>
void ReadValue(const nlohmann::json& j, T& out) {
  using namespace detail;
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw SchemaError("", "expected true or false, got " + Describe(j));
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    ReadInteger(j, raw);
    out = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(j, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throw SchemaError("", "expected a number, got " + Describe(j));
    const double v = j.get<double>();
    if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
      throw SchemaError("", "out of range: " + Describe(j));
    }
    out = static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) throw SchemaError("", "expected a text, got " + Describe(j));
    out = j.get<std::string>();
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
    } else {
      typename T::value_type value{};
      ReadValue(j, value);
      out = std::move(value);
    }
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) throw SchemaError("", "expected a list, got " + Describe(j));
    T list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        typename T::value_type element{};
        ReadValue(j[i], element);
        list.push_back(std::move(element));
      } catch (const SchemaError& e) {
        throw e.Within("[" + std::to_string(i) + "]");
      }
    }
    out = std::move(list);
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) throw SchemaError("", "expected an object, got " + Describe(j));
    T map;
    for (auto it = j.begin(); it != j.end(); ++it) {
      try {
        ReadValue(*it, map[it.key()]);
      } catch (const SchemaError& e) {
        throw e.Within(it.key());
      }
    }
    out = std::move(map);
  } else {
    // A type of its own: its from_json (a field table of its own, found by argument lookup).
    from_json(j, out);
  }
}

template <class T>
class Fields {
 public:
  using Reader = std::function<void(const nlohmann::json& value, T& target)>;

  // A member read with ReadValue.
  template <class M>
  Fields Add(const char* key, M T::*member) && {
    entries_.push_back({key, [member](const nlohmann::json& v, T& t) { ReadValue(v, t.*member); }});
    return std::move(*this);
  }
  // A key read by hand (the reader may throw SchemaError with an empty path).
  Fields Custom(const char* key, Reader reader) && {
    entries_.push_back({key, std::move(reader)});
    return std::move(*this);
  }
  // The fields of a base type's table, for a type derived from it.
  template <class Base>
  requires std::is_base_of_v<Base, T> Fields Include(const Fields<Base>& base) && {
    for (const auto& e : base.entries()) {
      entries_.push_back({e.key, [read = e.read](const nlohmann::json& v, T& t) { read(v, static_cast<Base&>(t)); }});
    }
    return std::move(*this);
  }

  // Keys the table does not name are skipped instead of refused (replies of outside services,
  // which may grow; never authored assets).
  Fields IgnoreUnknownKeys() && {
    ignoreUnknown_ = true;
    return std::move(*this);
  }

  // Reads every key of j into value; j must be an object.
  void Read(const nlohmann::json& j, T& value) const {
    if (!j.is_object()) throw SchemaError("", "expected an object, got " + detail::Describe(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
      const Entry* entry = Find(it.key());
      if (entry == nullptr) {
        if (ignoreUnknown_) continue;
        throw SchemaError(it.key(), "unknown key");
      }
      if (it->is_null()) continue;
      try {
        entry->read(*it, value);
      } catch (const SchemaError& e) {
        throw e.Within(it.key());
      } catch (const nlohmann::json::exception& e) {
        throw SchemaError(it.key(), e.what());
      }
    }
  }

  struct Entry {
    std::string key;
    Reader read;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  const Entry* Find(const std::string& key) const {
    for (const auto& e : entries_) {
      if (e.key == key) return &e;
    }
    return nullptr;
  }

  std::vector<Entry> entries_;
  bool ignoreUnknown_ = false;
};

}  // namespace engine::json
