#pragma once

// Small helpers of the model families' byte tests.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"

namespace model_bytes {

using Bytes = std::vector<uint8_t>;

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

inline Bytes Varint(uint64_t v) {
  Bytes out;
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
  return out;
}

// The four little-endian bytes of a float.
inline Bytes Float(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16),
          static_cast<uint8_t>(bits >> 24)};
}

template <typename T>
Bytes Encoded(const T& record) {
  auto bytes = ProtoSerializer::Encode(record);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(Bytes{});
}

template <typename T>
T Decoded(const Bytes& bytes) {
  auto record = ProtoSerializer::Decode<T>(bytes);
  EXPECT_TRUE(record.has_value());
  return record.value_or(T{});
}

// The registered names that begin with `prefix`, without it, in key order; a name met twice
// is listed twice.
inline std::vector<std::string> RegisteredUnder(const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : ProtoSerializer::Entries()) {
    if (entry.fullName.compare(0, prefix.size(), prefix) != 0) continue;
    names.push_back(entry.fullName.substr(prefix.size()));
  }
  return names;
}

}  // namespace model_bytes
