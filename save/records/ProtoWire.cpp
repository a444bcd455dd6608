#include "save/records/ProtoWire.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int kMaxFieldNumber = (1 << 29) - 1;
constexpr int kMaxGroupDepth = 64;

size_t VarintSize(uint64_t value) { return (static_cast<size_t>(std::bit_width(value | 1)) * 9 + 64) / 64; }

// The long prefixes are kept as their bodies end: an outer one after all those inside it, each
// in order among its siblings. Each outer one is moved down in front of those inside it.
void SortByPosition(std::vector<ProtoWriter::LongPrefix>& prefixes) {
  const auto byPosition = [](const ProtoWriter::LongPrefix& a, const ProtoWriter::LongPrefix& b) {
    return a.at < b.at;
  };
  for (auto it = prefixes.begin(); it != prefixes.end(); ++it) {
    if (it == prefixes.begin() || (it - 1)->at < it->at) continue;
    std::rotate(std::upper_bound(prefixes.begin(), it, *it, byPosition), it, it + 1);
  }
}

}  // namespace

void ProtoWriter::Grow(size_t count) {
  const size_t at = position();
  out_.resize(std::max({out_.size() * 2, at + count, size_t{256}}));
  Rebase(at);
}

void ProtoWriter::EndLongNested(size_t bodyStart, size_t length) {
  longPrefixes_->push_back({bodyStart - 1, length});
  growth_ += VarintSize(length) - 1;
}

namespace {

// Writes the varint at `p`; gives the byte after it.
uint8_t* PutPrefix(uint8_t* p, uint64_t value) {
  while (value >= 0x80) {
    *p++ = static_cast<uint8_t>(value | 0x80);
    value >>= 7;
  }
  *p++ = static_cast<uint8_t>(value);
  return p;
}

}  // namespace

void ProtoWriter::AppendTo(std::vector<uint8_t>& out, size_t start) {
  const size_t end = position();
  out.reserve(out.size() + (end - start) + growth_);
  if (!longPrefixes_->empty()) {
    // Kept as the bodies ended, inner ones first: put them in the order of the bytes.
    SortByPosition(*longPrefixes_);
    for (const LongPrefix& prefix : *longPrefixes_) {
      out.insert(out.end(), begin_ + start, begin_ + prefix.at);
      uint8_t bytes[10];
      out.insert(out.end(), bytes, PutPrefix(bytes, prefix.length));
      start = prefix.at + 1;
    }
  }
  out.insert(out.end(), begin_ + start, begin_ + end);
}

void ProtoWriter::Finish() {
  const size_t end = position();
  if (longPrefixes_->empty()) {
    out_.resize(end);
    return;
  }
  SortByPosition(*longPrefixes_);
  out_.resize(end + growth_);
  uint8_t* data = out_.data();
  // From the back: each stretch moves up by the widening of the prefixes before it, then its
  // prefix is written below it.
  size_t shift = growth_;
  size_t stretchEnd = end;
  for (size_t i = longPrefixes_->size(); i-- > 0;) {
    const LongPrefix& prefix = (*longPrefixes_)[i];
    const size_t width = VarintSize(prefix.length);
    std::memmove(data + prefix.at + 1 + shift, data + prefix.at + 1, stretchEnd - (prefix.at + 1));
    shift -= width - 1;
    PutPrefix(data + prefix.at + shift, prefix.length);
    stretchEnd = prefix.at;
  }
  Rebase(end + growth_);
  longPrefixes_->clear();
  growth_ = 0;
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
