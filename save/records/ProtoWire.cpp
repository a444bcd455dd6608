#include "save/records/ProtoWire.h"

#include <algorithm>

namespace {

constexpr int kMaxFieldNumber = (1 << 29) - 1;
constexpr int kMaxGroupDepth = 64;

size_t VarintSize(uint64_t value) {
  size_t size = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++size;
  }
  return size;
}

}  // namespace

void ProtoWriter::Grow(size_t count) {
  const size_t at = position();
  out_.resize(std::max({out_.size() * 2, at + count, size_t{256}}));
  Rebase(at);
}

void ProtoWriter::EndLongNested(size_t bodyStart) {
  const size_t length = position() - bodyStart;
  const size_t prefix = VarintSize(length);
  if (prefix > 1) {
    // The body moves up to make room for the longer prefix.
    Room(prefix - 1);
    uint8_t* body = begin_ + bodyStart;
    std::memmove(body + prefix - 1, body, length);
    at_ += prefix - 1;
  }
  uint8_t* at = begin_ + bodyStart - 1;
  uint64_t value = length;
  while (value >= 0x80) {
    *at++ = static_cast<uint8_t>(value | 0x80);
    value >>= 7;
  }
  *at = static_cast<uint8_t>(value);
}

void ProtoReader::Need(size_t count) const {
  if (end_ - pos_ < count) throw ProtoException("Unexpected end of data at position " + std::to_string(pos_));
}

uint64_t ProtoReader::ReadLongVarint() {
  if (end_ - pos_ >= 10) {
    // Ten bytes at hand: no end check per byte.
    uint64_t value = 0;
    for (int shift = 0; shift < 70; shift += 7) {
      uint8_t byte = data_[pos_++];
      if (shift < 64) value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    throw ProtoException("Malformed varint at position " + std::to_string(pos_));
  }
  uint64_t value = 0;
  for (int shift = 0; shift < 70; shift += 7) {
    Need(1);
    uint8_t byte = data_[pos_++];
    if (shift < 64) value |= static_cast<uint64_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  throw ProtoException("Malformed varint at position " + std::to_string(pos_));
}

uint32_t ProtoReader::ReadFixed32() {
  Need(4);
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 4;
  return value;
}

uint64_t ProtoReader::ReadFixed64() {
  Need(8);
  uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
  pos_ += 8;
  return value;
}

FieldHeader ProtoReader::ReadFieldHeader() {
  FieldHeader header;
  header.start = pos_;
  if (AtEnd()) return header;
  uint64_t key = ReadVarint();
  uint64_t field = key >> 3;
  uint64_t wire = key & 7;
  if (field == 0 || field > static_cast<uint64_t>(kMaxFieldNumber)) {
    throw ProtoException("Invalid field number " + std::to_string(field) + " at position " +
                         std::to_string(header.start));
  }
  if (wire > 5) {
    throw ProtoException("Invalid wire type " + std::to_string(wire) + " at position " + std::to_string(header.start));
  }
  header.field = static_cast<int>(field);
  header.wire = static_cast<WireType>(wire);
  return header;
}

std::span<const uint8_t> ProtoReader::ReadLengthDelimited() {
  uint64_t length = ReadVarint();
  if (length > end_ - pos_) throw ProtoException("Length beyond the data at position " + std::to_string(pos_));
  std::span<const uint8_t> payload(data_ + pos_, static_cast<size_t>(length));
  pos_ += static_cast<size_t>(length);
  return payload;
}

void ProtoReader::SkipField(const FieldHeader& header) {
  switch (header.wire) {
    case WireType::Varint: ReadVarint(); return;
    case WireType::Fixed64:
      Need(8);
      pos_ += 8;
      return;
    case WireType::Fixed32:
      Need(4);
      pos_ += 4;
      return;
    case WireType::LengthDelimited: ReadLengthDelimited(); return;
    case WireType::EndGroup:
      throw ProtoException("Unexpected end of group at position " + std::to_string(header.start));
    case WireType::StartGroup: {
      // Groups nest; keep the open field numbers to match their ends.
      int open[kMaxGroupDepth];
      int depth = 0;
      open[depth++] = header.field;
      while (depth > 0) {
        FieldHeader inner = ReadFieldHeader();
        if (inner.field == 0) throw ProtoException("Unterminated group at position " + std::to_string(header.start));
        if (inner.wire == WireType::StartGroup) {
          if (depth == kMaxGroupDepth) throw ProtoException("Groups nested too deeply");
          open[depth++] = inner.field;
        } else if (inner.wire == WireType::EndGroup) {
          if (open[depth - 1] != inner.field) throw ProtoException("Mismatched end of group");
          --depth;
        } else {
          SkipField(inner);
        }
      }
      return;
    }
  }
}

size_t ProtoReader::BeginNested(size_t length) {
  if (length > end_ - pos_) throw ProtoException("Length beyond the data at position " + std::to_string(pos_));
  if (depth_ == kMaxNestingDepth) {
    throw ProtoException("Nested more than " + std::to_string(kMaxNestingDepth) + " deep at position " +
                         std::to_string(pos_));
  }
  ++depth_;
  size_t previous = end_;
  end_ = pos_ + length;
  return previous;
}

void ProtoReader::EndNested(size_t previousEnd) {
  if (pos_ != end_) throw ProtoException("Nested message not read to its end");
  --depth_;
  end_ = previousEnd;
}
