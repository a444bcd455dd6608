#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// Protocol-buffers wire primitives: a writer into memory and a reader over a byte span.
// Every failure is a ProtoException.

class ProtoException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class WireType : uint8_t {
  Varint = 0,
  Fixed64 = 1,
  LengthDelimited = 2,
  StartGroup = 3,
  EndGroup = 4,
  Fixed32 = 5,
};

// Where a nested message's body begins (BeginNested), for EndNested.
struct NestedMark {
  size_t body = 0;    // position of the body's first byte
  size_t growth = 0;  // the writer's growth() then
};

// Writes into a byte vector. The vector is used as room to write in: it may hold spare bytes
// beyond position() while the writer works, and holds exactly what was written (after what it
// held before) once the writer is gone.
//
// A nested message gets one byte for its length before its body is written. A body of 128 bytes
// or more needs a longer prefix: its length is kept and the prefix widened when the bytes leave
// the writer (AppendTo, or the writer's end), so that every byte is moved once at most however
// deep such bodies nest.
class ProtoWriter {
 public:
  // A long prefix: the position of its reserved byte and its body's final length.
  struct LongPrefix {
    size_t at;
    size_t length;
  };

  // Appends to what `out` holds.
  explicit ProtoWriter(std::vector<uint8_t>& out) : out_(out) { Rebase(out.size()); }
  ~ProtoWriter() {
    if (!keepRoom_) Finish();
  }
  ProtoWriter(const ProtoWriter&) = delete;
  ProtoWriter& operator=(const ProtoWriter&) = delete;

  // Writes `buffer` from its start, taking its present size as room, and leaves it that room; the
  // bytes leave through AppendTo (the buffer's first position() bytes hold them with the long
  // prefixes not yet widened). A buffer reused for many encodes grows (and is cleared) only for
  // the largest one. `keptPrefixes`, when given, is emptied and holds the long prefixes (a list
  // reused across writers).
  static ProtoWriter Overwriting(std::vector<uint8_t>& buffer, std::vector<LongPrefix>* keptPrefixes = nullptr) {
    return ProtoWriter(buffer, 0, true, keptPrefixes);
  }

  // The bytes written so far, before the long prefixes are widened.
  size_t position() const { return static_cast<size_t>(at_ - begin_); }
  // The bytes the long prefixes will add.
  size_t growth() const { return growth_; }

  // Appends what was written from `start` (an Overwriting writer's 0) to `out`, long prefixes
  // widened. The writer's own buffer is left as it is.
  void AppendTo(std::vector<uint8_t>& out, size_t start = 0);

  void WriteHeader(int field, WireType wire) {
    WriteVarint((static_cast<uint64_t>(field) << 3) | static_cast<uint64_t>(wire));
  }
  // All bytes in one go into room made once.
  void WriteVarint(uint64_t value) { at_ += PutVarint(Room(10), value); }

  // A field's header given as its encoded bytes (`header` holds 8, of which the first
  // `headerSize` are the header), then its value: one room check for both.
  void WriteTaggedVarint(const uint8_t (&header)[8], size_t headerSize, uint64_t value) {
    uint8_t* p = Room(18);
    std::memcpy(p, header, 8);
    at_ += headerSize + PutVarint(p + headerSize, value);
  }
  void WriteTaggedFixed32(const uint8_t (&header)[8], size_t headerSize, uint32_t value) {
    uint8_t* p = Room(12);
    std::memcpy(p, header, 8);
    PutFixed(p + headerSize, value);
    at_ += headerSize + 4;
  }
  void WriteTaggedFixed64(const uint8_t (&header)[8], size_t headerSize, uint64_t value) {
    uint8_t* p = Room(16);
    std::memcpy(p, header, 8);
    PutFixed(p + headerSize, value);
    at_ += headerSize + 8;
  }
  // int32 is sign-extended to 64 bits: a negative value takes ten bytes.
  void WriteInt32(int32_t value) { WriteVarint(static_cast<uint64_t>(static_cast<int64_t>(value))); }
  void WriteInt64(int64_t value) { WriteVarint(static_cast<uint64_t>(value)); }
  void WriteFixed32(uint32_t value) {
    PutFixed(Room(4), value);
    at_ += 4;
  }
  void WriteFixed64(uint64_t value) {
    PutFixed(Room(8), value);
    at_ += 8;
  }

  // The encoded bytes of a field's header, as WriteTagged* take them; gives their count.
  static size_t EncodeHeader(int field, WireType wire, uint8_t (&header)[8]) {
    std::memset(header, 0, sizeof header);
    return PutVarint(header, (static_cast<uint64_t>(field) << 3) | static_cast<uint64_t>(wire));
  }
  void WriteFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteFixed32(bits);
  }
  void WriteDouble(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteFixed64(bits);
  }
  void WriteLengthDelimited(const void* data, size_t size) {
    WriteVarint(size);
    WriteRaw(data, size);
  }
  // One field per value, each under the same header (as EncodeHeader gives it): room made once.
  template <typename V>
  void WriteFixedRun(const uint8_t (&header)[8], size_t headerSize, const V* values, size_t count) {
    static_assert(std::is_floating_point_v<V>);
    if (headerSize == 1) {
      // The common one-byte header, stored as a byte rather than copied.
      uint8_t* p = Room(count * (1 + sizeof(V)));
      for (size_t i = 0; i < count; ++i) {
        *p++ = header[0];
        PutBits(p, values[i]);
        p += sizeof(V);
      }
      at_ = p;
      return;
    }
    // A fixed eight-byte copy per header, of which the next value overwrites the spare part.
    uint8_t* p = Room(count * (headerSize + sizeof(V)) + 8);
    for (size_t i = 0; i < count; ++i) {
      std::memcpy(p, header, 8);
      p += headerSize;
      PutBits(p, values[i]);
      p += sizeof(V);
    }
    at_ = p;
  }
  void WriteRaw(const void* data, size_t size) {
    if (size == 0) return;
    std::memcpy(Room(size), data, size);
    at_ += size;
  }

  // A nested message: BeginNested reserves the length prefix, EndNested fills it in.
  NestedMark BeginNested() {
    *Room(1) = 0;
    ++at_;
    return {position(), growth_};
  }
  // The field's header (as EncodeHeader gives it) and the reserved length prefix at once.
  NestedMark BeginNested(const uint8_t (&header)[8], size_t headerSize) {
    // EncodeHeader leaves the byte after the header 0: the prefix of an empty body.
    std::memcpy(Room(8), header, 8);
    at_ += headerSize + 1;
    return {position(), growth_};
  }
  void EndNested(const NestedMark& mark) {
    // The body's final length counts the widening of the long prefixes inside it.
    const size_t length = position() - mark.body + (growth_ - mark.growth);
    if (length < 0x80) {
      begin_[mark.body - 1] = static_cast<uint8_t>(length);
      return;
    }
    EndLongNested(mark.body, length);
  }

 private:
  ProtoWriter(std::vector<uint8_t>& out, size_t start, bool keepRoom, std::vector<LongPrefix>* keptPrefixes)
      : out_(out), keepRoom_(keepRoom) {
    Rebase(start);
    if (keptPrefixes != nullptr) {
      keptPrefixes->clear();
      longPrefixes_ = keptPrefixes;
    }
  }

  // Points at out_'s storage, `position` bytes in.
  void Rebase(size_t position) {
    begin_ = out_.data();
    at_ = begin_ + position;
    end_ = begin_ + out_.size();
  }

  void EndLongNested(size_t bodyStart, size_t length);
  // Widens the long prefixes in out_ itself and cuts it to what was written.
  void Finish();

  // Writes the varint at `p` (room for 10 bytes); gives its length.
  static size_t PutVarint(uint8_t* p, uint64_t value) {
    if (value < 0x80) {
      p[0] = static_cast<uint8_t>(value);
      return 1;
    }
    if (value < 0x4000) {
      p[0] = static_cast<uint8_t>(value | 0x80);
      p[1] = static_cast<uint8_t>(value >> 7);
      return 2;
    }
    size_t n = 0;
    while (value >= 0x80) {
      p[n++] = static_cast<uint8_t>(value | 0x80);
      value >>= 7;
    }
    p[n++] = static_cast<uint8_t>(value);
    return n;
  }
  // Little-endian, whatever the machine's order.
  template <typename U>
  static void PutFixed(uint8_t* p, U value) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(p, &value, sizeof(U));
    } else {
      for (size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
    }
  }

  // A float's or double's bits, little-endian.
  template <typename V>
  static void PutBits(uint8_t* p, V value) {
    if constexpr (sizeof(V) == 4) {
      uint32_t bits;
      std::memcpy(&bits, &value, 4);
      PutFixed(p, bits);
    } else {
      uint64_t bits;
      std::memcpy(&bits, &value, 8);
      PutFixed(p, bits);
    }
  }
  // Room for `count` more bytes at position().
  uint8_t* Room(size_t count) {
    if (static_cast<size_t>(end_ - at_) < count) Grow(count);
    return at_;
  }
  void Grow(size_t count);

  std::vector<uint8_t>& out_;
  // out_'s storage, the write position and the end of the room.
  uint8_t* begin_ = nullptr;
  uint8_t* at_ = nullptr;
  uint8_t* end_ = nullptr;
  bool keepRoom_ = false;
  // The long prefixes (ownPrefixes_ or the caller's list).
  std::vector<LongPrefix> ownPrefixes_;
  std::vector<LongPrefix>* longPrefixes_ = &ownPrefixes_;
  size_t growth_ = 0;  // the bytes their widening adds
};

struct FieldHeader {
  int field = 0;  // 0 at the end of the open message
  WireType wire = WireType::Varint;
  size_t start = 0;  // offset of the header's first byte
};

// The deepest a reader lets length-delimited items (nested records, packed lists) nest.
inline constexpr int kMaxNestingDepth = 100;

class ProtoReader {
 public:
  explicit ProtoReader(std::span<const uint8_t> data) : data_(data.data()), end_(data.size()) {}

  size_t position() const { return pos_; }
  bool AtEnd() const { return pos_ >= end_; }

  // The next field's header, or field 0 at the end of the open message.
  FieldHeader ReadFieldHeader();
  uint64_t ReadVarint() {
    // One byte: the common case of tags, lengths and small numbers.
    if (pos_ < end_ && data_[pos_] < 0x80) return data_[pos_++];
    return ReadLongVarint();
  }
  uint32_t ReadFixed32();
  uint64_t ReadFixed64();
  float ReadFloat() {
    uint32_t bits = ReadFixed32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double ReadDouble() {
    uint64_t bits = ReadFixed64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // A length-delimited payload; the span points into the input.
  std::span<const uint8_t> ReadLengthDelimited();
  // Takes the next byte when it is this one-byte field header: a run of one repeated field.
  bool TakeHeaderByte(uint8_t header) {
    if (pos_ < end_ && data_[pos_] == header) {
      ++pos_;
      return true;
    }
    return false;
  }
  // The bytes left in the open message, taken whole.
  std::span<const uint8_t> TakeRest() {
    const std::span<const uint8_t> rest(data_ + pos_, end_ - pos_);
    pos_ = end_;
    return rest;
  }
  size_t remaining() const { return end_ - pos_; }
  // Skips the payload of a field whose header was just read (groups included).
  void SkipField(const FieldHeader& header);
  // The bytes from the header's start to the current position.
  std::span<const uint8_t> RawSince(size_t start) const { return {data_ + start, pos_ - start}; }

  // Limits reading to the next `length` bytes; returns the previous limit for EndNested. Fails
  // beyond kMaxNestingDepth open items.
  size_t BeginNested(size_t length);
  // Requires the nested message to be read exactly to its end.
  void EndNested(size_t previousEnd);

 private:
  void Need(size_t count) const;
  uint64_t ReadLongVarint();

  const uint8_t* data_;
  size_t pos_ = 0;
  size_t end_;
  int depth_ = 0;  // open nested items
};
