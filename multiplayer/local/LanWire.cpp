/*
 * Turns numbers, strings and vectors into the link's bytes and back. The writer appends to the
 * caller's vector, while the reader moves a position through a span it does not own. The bytes
 * carry no field names or types, so reads must come in the order of the writes. A failed read
 * throws LanWireError.
 */
#include "multiplayer/local/LanWire.h"

#include <bit>
#include <cmath>

void LanWriter::WriteInt32(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void LanWriter::WriteFloat(float value) { WriteInt32(static_cast<int32_t>(std::bit_cast<uint32_t>(value))); }

void LanWriter::WriteDouble(double value) {
  const auto bits = std::bit_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// The high bit of a group says that another follows: 300 is written as 0xAC 0x02. The loop runs at
// least once, so an empty string is a single zero byte.
void LanWriter::WriteString(const std::string& text) {
  auto count = static_cast<uint32_t>(text.size());
  do {
    uint8_t group = count & 0x7F;
    count >>= 7;
    if (count != 0) group |= 0x80;
    out_.push_back(group);
  } while (count != 0);
  out_.insert(out_.end(), text.begin(), text.end());
}

void LanWriter::WriteVector(engine::Vector3 v) {
  WriteFloat(v.x);
  WriteFloat(v.y);
  WriteFloat(v.z);
}

// The position never passes the end, so remaining() cannot wrap below zero.
void LanReader::Need(size_t count, const char* what) const {
  if (remaining() < count) {
    throw LanWireError(std::string("short datagram: ") + what + " needs " + std::to_string(count) + " bytes, " +
                       std::to_string(remaining()) + " left");
  }
}

int32_t LanReader::ReadInt32() {
  Need(4, "an int32");
  uint32_t bits = 0;
  // Widened before the shift, since a byte promoted to int could be shifted into the sign bit.
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes_[at_ + i]) << (8 * i);
  at_ += 4;
  return static_cast<int32_t>(bits);
}

float LanReader::ReadFloat() { return std::bit_cast<float>(static_cast<uint32_t>(ReadInt32())); }

double LanReader::ReadDouble() {
  Need(8, "a float64");
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
  at_ += 8;
  return std::bit_cast<double>(bits);
}

bool LanReader::ReadBool() {
  Need(1, "a bool");
  const uint8_t b = bytes_[at_++];
  if (b > 1) throw LanWireError("malformed datagram: a bool of " + std::to_string(b));
  return b == 1;
}

std::string LanReader::ReadString() {
  uint64_t count = 0;
  for (int i = 0;; ++i) {
    // Five groups carry 35 bits, enough for a 32-bit count; the 64-bit sum keeps the excess bits
    // for the checks below.
    if (i == 5) throw LanWireError("malformed datagram: a string length of more than 5 bytes");
    Need(1, "a string length");
    const uint8_t group = bytes_[at_++];
    count |= static_cast<uint64_t>(group & 0x7F) << (7 * i);
    if ((group & 0x80) == 0) break;
  }
  // Asking for one byte more than is left makes Need throw. Both checks come before the string is
  // built, so a false length allocates nothing.
  if (count > remaining()) Need(remaining() + 1, "a string");
  if (count > kMaxStringBytes) {
    throw LanWireError("malformed datagram: a string of " + std::to_string(count) + " bytes");
  }
  std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), static_cast<size_t>(count));
  at_ += static_cast<size_t>(count);
  return text;
}

engine::Vector3 LanReader::ReadVector() {
  const float x = ReadFloat();
  const float y = ReadFloat();
  const float z = ReadFloat();
  return {x, y, z};
}
