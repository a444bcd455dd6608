/*
 * Keeps bytes in a fixed-capacity buffer with one cursor shared by reading and writing, and a
 * length marking the end of the valid bytes. Write and Read act at the cursor and move it, Append
 * adds at the length and leaves the cursor, and Compact drops what lies before the cursor. A read
 * or write that does not fit returns false and moves nothing.
 */
#include "multiplayer/network/ZbByteBuffer.h"

#include <bit>
#include <cstring>

namespace {

void PutInt32(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
  at[2] = static_cast<uint8_t>(v >> 16);
  at[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t TakeInt32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
         (static_cast<uint32_t>(at[3]) << 24);
}

}  // namespace

bool ZbByteBuffer::Write(const uint8_t* data, size_t size) {
  if (size > kCapacity - cursor_) return false;
  if (size > 0) std::memcpy(bytes_.data() + cursor_, data, size);
  cursor_ += size;
  // Writing over earlier bytes leaves the length alone; only going past it extends it.
  if (cursor_ > length_) length_ = cursor_;
  return true;
}

bool ZbByteBuffer::WriteInt32(int32_t value) {
  uint8_t b[4];
  PutInt32(b, static_cast<uint32_t>(value));
  return Write(b, 4);
}

bool ZbByteBuffer::WriteFloat(float value) { return WriteInt32(std::bit_cast<int32_t>(value)); }

void ZbByteBuffer::PatchInt32(size_t at, int32_t value) {
  if (at + 4 <= length_) PutInt32(bytes_.data() + at, static_cast<uint32_t>(value));
}

bool ZbByteBuffer::Append(std::span<const uint8_t> data) {
  if (data.size() > kCapacity - length_) return false;
  if (!data.empty()) std::memcpy(bytes_.data() + length_, data.data(), data.size());
  length_ += data.size();
  return true;
}

// With the cursor at 2 of 10, the 8 unread bytes move to the front, overlapping their old place,
// hence memmove. Offsets taken earlier no longer hold.
void ZbByteBuffer::Compact() {
  if (cursor_ == 0) return;
  const size_t unread = length_ - cursor_;
  if (unread > 0) std::memmove(bytes_.data(), bytes_.data() + cursor_, unread);
  length_ = unread;
  cursor_ = 0;
}

bool ZbByteBuffer::Read(uint8_t* out, size_t size, size_t end) {
  // A caller's end can stop a read before later bytes, but cannot reach past the length.
  if (end > length_) end = length_;
  if (cursor_ > end || size > end - cursor_) return false;
  if (size > 0) std::memcpy(out, bytes_.data() + cursor_, size);
  cursor_ += size;
  return true;
}

bool ZbByteBuffer::ReadInt32(int32_t& value, size_t end) {
  uint8_t b[4];
  if (!Read(b, 4, end)) return false;
  value = static_cast<int32_t>(TakeInt32(b));
  return true;
}

bool ZbByteBuffer::ReadFloat(float& value, size_t end) {
  int32_t bits = 0;
  if (!ReadInt32(bits, end)) return false;
  value = std::bit_cast<float>(bits);
  return true;
}

bool ZbByteBuffer::PeekInt32(size_t at, int32_t& value) const {
  if (at > length_ || length_ - at < 4) return false;
  value = static_cast<int32_t>(TakeInt32(bytes_.data() + at));
  return true;
}
