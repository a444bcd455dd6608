#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// A datagram of the local link that does not read: short, malformed or of another version.
class LanWireError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the local link's numbers: little-endian, IEEE 754 floats, bools as one byte, strings as
// their UTF-8 byte count in 7-bit groups (least significant first) and the bytes.
class LanWriter {
 public:
  explicit LanWriter(std::vector<uint8_t>& out) : out_(out) {}
  void WriteInt32(int32_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  void WriteBool(bool value) { out_.push_back(value ? 1 : 0); }
  void WriteString(const std::string& text);
  void WriteVector(engine::Vector3 v);

 private:
  std::vector<uint8_t>& out_;
};

// Reads what LanWriter writes; every read is checked against the bytes that remain and throws
// LanWireError past them.
class LanReader {
 public:
  // Longest string the link reads.
  static constexpr size_t kMaxStringBytes = 256;

  explicit LanReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  int32_t ReadInt32();
  float ReadFloat();
  double ReadDouble();
  bool ReadBool();
  std::string ReadString();
  engine::Vector3 ReadVector();
  size_t remaining() const { return bytes_.size() - at_; }

 private:
  void Need(size_t count, const char* what) const;
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};
