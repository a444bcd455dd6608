#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// A byte buffer of fixed capacity that never grows: the stored length and a cursor. Values are
// written and read little-endian; a write past the capacity or a read past a given end fails and
// moves nothing.
class ZbByteBuffer {
 public:
  static constexpr size_t kCapacity = 1024;

  size_t length() const { return length_; }
  size_t cursor() const { return cursor_; }
  void SetCursor(size_t at) { cursor_ = at <= length_ ? at : length_; }
  void Clear() { length_ = cursor_ = 0; }
  std::span<const uint8_t> stored() const { return {bytes_.data(), length_}; }

  // At the cursor; the stored length grows to cover what was written.
  bool Write(const uint8_t* data, size_t size);
  bool WriteInt32(int32_t value);
  bool WriteFloat(float value);
  // Overwrites four stored bytes at a position without moving the cursor.
  void PatchInt32(size_t at, int32_t value);
  // Appends behind the stored bytes (the cursor stays).
  bool Append(std::span<const uint8_t> data);
  // Moves the unread bytes (from the cursor) to the front.
  void Compact();
  // Drops the stored bytes from `at` on.
  void Truncate(size_t at) {
    if (at < length_) length_ = at;
    if (cursor_ > length_) cursor_ = length_;
  }

  // From the cursor, not past end (nor past the stored bytes).
  bool Read(uint8_t* out, size_t size, size_t end);
  bool ReadInt32(int32_t& value, size_t end);
  bool ReadFloat(float& value, size_t end);
  // Peeks four bytes at a position of the stored bytes.
  bool PeekInt32(size_t at, int32_t& value) const;

 private:
  std::array<uint8_t, kCapacity> bytes_{};
  size_t length_ = 0;
  size_t cursor_ = 0;
};
