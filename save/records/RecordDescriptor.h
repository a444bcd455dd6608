#pragma once

// The encoding engine of all records: each record type has one table of members (its
// descriptor), from which this engine writes and reads the record in the protocol-buffers wire
// format. There is no hand-written reader or writer per record.
//
// Declaring a record (header; keep it light, nested records may be forward declared):
//
//   #include "save/records/ProtoRecord.h"
//   enum class SkillType : int32_t { Serve = 0, Defence = 1, Setup = 2, Attack = 3 };
//   const EnumDescriptor& ProtoEnumDescriptor(SkillType);
//
//   struct SkillLevel {
//     SkillType type = SkillType::Serve;
//     float level = 0;
//     int32_t skillTypeInt = 0;
//     bool operator==(const SkillLevel&) const = default;
//     static const RecordDescriptor<SkillLevel>& Descriptor();
//   };
//
// and its table (.cpp):
//
//   #include "save/records/RecordDescriptor.h"
//   const EnumDescriptor& ProtoEnumDescriptor(SkillType) {
//     static const EnumDescriptor d("ProtoModels.SkillType", {0, 1, 2, 3});
//     return d;
//   }
//   const RecordDescriptor<SkillLevel>& SkillLevel::Descriptor() {
//     static const RecordDescriptor<SkillLevel> d("ProtoModels.SkillLevel", {
//         Field(1, "type", &SkillLevel::type),
//         Field(2, "level", &SkillLevel::level),
//         Field(3, "skillTypeInt", &SkillLevel::skillTypeInt),
//     });
//     return d;
//   }
//
// then add the record (and its enums) to its module's list of record types (AddTypes). Tests check records
// against the standard protocol-buffers library: any .proto file below save/ is compiled for the
// save tests (package wirecheck; include "save/records/proto/<name>.pb.h").
//
// The member's C++ type picks its encoding; members are written in ascending tag order:
//   bool, int32_t, int64_t       varint (int32 sign-extended: a negative value takes ten bytes)
//   float, double                fixed32 / fixed64
//   an enum E with               varint; a value not declared in its EnumDescriptor fails the
//     ProtoEnumDescriptor(E)     whole write or read
//   std::optional<std::string>   a text that may be none: none is left out, the empty text is
//                                written (length 0) unless .OmitEmpty()
//   std::string                  a text whose default is the empty text: left out when empty
//   std::optional<std::vector<uint8_t>>
//                                bytes: none is left out; reading appends to what is there
//   Nested<R> (R a record)       a nested record: none is left out, a present one is written even
//                                when empty; reading fills an existing one in place
//   std::vector<X>               a list, X one of bool, int32_t, int64_t, float, double, an enum,
//                                std::string, std::vector<uint8_t> or a record: one field per
//                                element, never packed; the packed form of scalar lists is read
//                                too; an empty list writes nothing; reading appends
// Numbers, flags and enums are left out when equal to their declared default: 0 unless
// .Default(n); floats compare by value, so -0.0 is left out and NaN always written.
// .Required() writes a number or flag always and a text whenever it is present.
// A record that keeps unknown fields passes its ProtoExtensionStore member as the descriptor's
// third argument: unknown fields are kept byte for byte and written back after the known
// members. Other records drop unknown fields. A known tag with the wrong wire type fails the read.
// A strict record (the descriptor's fourth argument, ReadRules::Strict) also refuses a flag whose
// varint is neither 0 nor 1; others read any non-zero varint as true.
// Every read is bounded: records nest at most kMaxNestingDepth deep (ProtoReader) and a list
// takes at most kMaxListElements elements.
//
// Failures inside the engine are ProtoException; ProtoSerializer's Encode and Decode turn them
// into results, so callers never see an exception.

#include <algorithm>
#include <bit>
#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "save/records/ProtoRecord.h"
#include "save/records/ProtoWire.h"

// The declared values of an enum, and its full name for error texts.
class EnumDescriptor {
 public:
  EnumDescriptor(std::string fullName, std::initializer_list<int32_t> values)
      : fullName_(std::move(fullName)), values_(values) {
    std::sort(values_.begin(), values_.end());
    dense_ = !values_.empty() && std::adjacent_find(values_.begin(), values_.end(), [](int32_t a, int32_t b) {
                                   return static_cast<int64_t>(b) - a > 1;
                                 }) == values_.end();
  }
  const std::string& fullName() const { return fullName_; }
  const std::vector<int32_t>& values() const { return values_; }
  bool IsDeclared(int64_t value) const {
    if (dense_) return value >= values_.front() && value <= values_.back();
    return std::binary_search(values_.begin(), values_.end(), value);
  }

 private:
  std::string fullName_;
  std::vector<int32_t> values_;
  bool dense_ = false;  // the values are one run without gaps
};

// An enum takes part when `const EnumDescriptor& ProtoEnumDescriptor(E)` is found for it.
template <typename E>
concept ProtoEnum = std::is_enum_v<E> && requires(E e) {
  { ProtoEnumDescriptor(e) } -> std::same_as<const EnumDescriptor&>;
};

template <typename T>
concept ProtoRecord = std::is_class_v<T> && requires {
  {T::Descriptor()};
};

// A record type whose descriptor describes exactly it (not a type derived from a record).
template <typename T>
concept ExactProtoRecord =
    ProtoRecord<T> && std::same_as<typename std::remove_cvref_t<decltype(T::Descriptor())>::Record, T>;

enum class FieldKind { Bool, Int32, Int64, Float, Double, Enum, String, Bytes, Record };

struct FieldOptions {
  int tag = 0;
  const char* name = "";
  bool required = false;
  bool omitEmpty = false;
  int64_t intDefault = 0;
  double floatDefault = 0.0;
  const EnumDescriptor* enumDescriptor = nullptr;  // an enum member's, found once
  bool strict = false;                             // the record's ReadRules::Strict
};

// How strictly a record reads what the writers never produce.
enum class ReadRules : uint8_t { Lenient, Strict };

// The most elements one list member takes in one read.
inline constexpr size_t kMaxListElements = size_t{1} << 20;

namespace proto_detail {

template <typename V>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
  static constexpr WireType wire = WireType::Varint;
  static constexpr FieldKind kind = FieldKind::Bool;
  static constexpr bool packable = true;
  static bool IsDefault(bool v, const FieldOptions& o) { return v == (o.intDefault != 0); }
  static void Write(ProtoWriter& w, bool v) { w.WriteVarint(v ? 1 : 0); }
  static void Read(ProtoReader& r, bool& v) { v = r.ReadVarint() != 0; }
  static void Read(ProtoReader& r, bool& v, const FieldOptions& o) {
    const size_t at = r.position();
    const uint64_t raw = r.ReadVarint();
    if (o.strict && raw > 1) {
      throw ProtoException(std::string("Malformed flag ") + o.name + " (field " + std::to_string(o.tag) + "): varint " +
                           std::to_string(raw) + " at position " + std::to_string(at));
    }
    v = raw != 0;
  }
};

template <>
struct ValueCodec<int32_t> {
  static constexpr WireType wire = WireType::Varint;
  static constexpr FieldKind kind = FieldKind::Int32;
  static constexpr bool packable = true;
  static bool IsDefault(int32_t v, const FieldOptions& o) { return v == o.intDefault; }
  static void Write(ProtoWriter& w, int32_t v) { w.WriteInt32(v); }
  static void Read(ProtoReader& r, int32_t& v) { v = static_cast<int32_t>(r.ReadVarint()); }
};

template <>
struct ValueCodec<int64_t> {
  static constexpr WireType wire = WireType::Varint;
  static constexpr FieldKind kind = FieldKind::Int64;
  static constexpr bool packable = true;
  static bool IsDefault(int64_t v, const FieldOptions& o) { return v == o.intDefault; }
  static void Write(ProtoWriter& w, int64_t v) { w.WriteInt64(v); }
  static void Read(ProtoReader& r, int64_t& v) { v = static_cast<int64_t>(r.ReadVarint()); }
};

template <>
struct ValueCodec<float> {
  static constexpr WireType wire = WireType::Fixed32;
  static constexpr FieldKind kind = FieldKind::Float;
  static constexpr bool packable = true;
  static bool IsDefault(float v, const FieldOptions& o) { return v == static_cast<float>(o.floatDefault); }
  static void Write(ProtoWriter& w, float v) { w.WriteFloat(v); }
  static void Read(ProtoReader& r, float& v) { v = r.ReadFloat(); }
};

template <>
struct ValueCodec<double> {
  static constexpr WireType wire = WireType::Fixed64;
  static constexpr FieldKind kind = FieldKind::Double;
  static constexpr bool packable = true;
  static bool IsDefault(double v, const FieldOptions& o) { return v == o.floatDefault; }
  static void Write(ProtoWriter& w, double v) { w.WriteDouble(v); }
  static void Read(ProtoReader& r, double& v) { v = r.ReadDouble(); }
};

template <ProtoEnum E>
struct ValueCodec<E> {
  static constexpr WireType wire = WireType::Varint;
  static constexpr FieldKind kind = FieldKind::Enum;
  static constexpr bool packable = true;
  static bool IsDefault(E v, const FieldOptions& o) { return static_cast<int64_t>(v) == o.intDefault; }
  static void Write(ProtoWriter& w, E v) { Write(w, v, ProtoEnumDescriptor(v)); }
  static void Write(ProtoWriter& w, E v, const EnumDescriptor& d) {
    const auto value = static_cast<int64_t>(v);
    if (!d.IsDeclared(value)) {
      throw ProtoException("No wire-value is mapped to the enum " + d.fullName() + "." + std::to_string(value) +
                           " at position " + std::to_string(w.position()));
    }
    w.WriteInt32(static_cast<int32_t>(value));
  }
  static void Read(ProtoReader& r, E& v) {
    const auto value = static_cast<int32_t>(r.ReadVarint());
    const EnumDescriptor& d = ProtoEnumDescriptor(E{});
    if (!d.IsDeclared(value)) {
      throw ProtoException("No " + d.fullName() + " enum is mapped to the wire-value " + std::to_string(value));
    }
    v = static_cast<E>(value);
  }
};

template <>
struct ValueCodec<std::string> {
  static constexpr WireType wire = WireType::LengthDelimited;
  static constexpr FieldKind kind = FieldKind::String;
  static constexpr bool packable = false;
  static void Write(ProtoWriter& w, const std::string& v) { w.WriteLengthDelimited(v.data(), v.size()); }
  static void Read(ProtoReader& r, std::string& v) {
    auto payload = r.ReadLengthDelimited();
    v.assign(reinterpret_cast<const char*>(payload.data()), payload.size());
  }
};

template <>
struct ValueCodec<std::vector<uint8_t>> {
  static constexpr WireType wire = WireType::LengthDelimited;
  static constexpr FieldKind kind = FieldKind::Bytes;
  static constexpr bool packable = false;
  static void Write(ProtoWriter& w, const std::vector<uint8_t>& v) { w.WriteLengthDelimited(v.data(), v.size()); }
  static void Read(ProtoReader& r, std::vector<uint8_t>& v) {
    auto payload = r.ReadLengthDelimited();
    v.insert(v.end(), payload.begin(), payload.end());
  }
};

template <ProtoRecord R>
struct ValueCodec<R> {
  static constexpr WireType wire = WireType::LengthDelimited;
  static constexpr FieldKind kind = FieldKind::Record;
  static constexpr bool packable = false;
  static void Write(ProtoWriter& w, const R& v) {
    const NestedMark body = w.BeginNested();
    R::Descriptor().Write(v, w);
    w.EndNested(body);
  }
  static void Read(ProtoReader& r, R& v) {
    const size_t length = static_cast<size_t>(r.ReadVarint());
    const size_t outer = r.BeginNested(length);
    R::Descriptor().Read(v, r);
    r.EndNested(outer);
  }
};

inline void CheckWire(const FieldOptions& o, WireType actual, WireType expected) {
  if (actual != expected) {
    throw ProtoException(std::string("Wire type ") + std::to_string(static_cast<int>(actual)) +
                         " cannot be read as member " + o.name + " (field " + std::to_string(o.tag) + ")");
  }
}

// One value; a flag is checked against the record's read rules.
template <typename V>
void ReadValue(ProtoReader& r, V& v, const FieldOptions& o) {
  if constexpr (std::is_same_v<V, bool>) {
    ValueCodec<bool>::Read(r, v, o);
  } else {
    ValueCodec<V>::Read(r, v);
  }
}

[[noreturn]] inline void ListTooLong(const FieldOptions& o) {
  throw ProtoException(std::string("List ") + o.name + " (field " + std::to_string(o.tag) + ") holds more than " +
                       std::to_string(kMaxListElements) + " elements");
}

template <typename V>
V& AppendElement(std::vector<V>& list, const FieldOptions& o) {
  if (list.size() >= kMaxListElements) ListTooLong(o);
  return list.emplace_back();
}

// Floating-point values whose wire bytes are their memory bytes on this machine.
template <typename V>
inline constexpr bool kCopiedFromWire = (std::is_same_v<V, float> || std::is_same_v<V, double>)&&std::endian::native
                                        == std::endian::little;

// How one member of C++ type M is written and read.
template <typename M>
struct MemberCodec {
  using Codec = ValueCodec<M>;
  static_assert(Codec::kind != FieldKind::String && Codec::kind != FieldKind::Bytes && Codec::kind != FieldKind::Record,
                "bytes are std::optional<std::vector<uint8_t>>, nested records Nested<R>");
  static constexpr FieldKind kind = Codec::kind;
  static constexpr bool repeated = false;
  static void Write(ProtoWriter& w, const M& v, const FieldOptions& o) {
    if (!o.required && Codec::IsDefault(v, o)) return;
    w.WriteHeader(o.tag, Codec::wire);
    if constexpr (Codec::kind == FieldKind::Enum) {
      Codec::Write(w, v, *o.enumDescriptor);
    } else {
      Codec::Write(w, v);
    }
  }
  static void Read(ProtoReader& r, M& v, WireType wire, const FieldOptions& o) {
    CheckWire(o, wire, Codec::wire);
    ReadValue<M>(r, v, o);
  }
};

// A text whose default is the empty text.
template <>
struct MemberCodec<std::string> {
  static constexpr FieldKind kind = FieldKind::String;
  static constexpr bool repeated = false;
  static void Write(ProtoWriter& w, const std::string& v, const FieldOptions& o) {
    if (v.empty() && !o.required) return;
    w.WriteHeader(o.tag, WireType::LengthDelimited);
    ValueCodec<std::string>::Write(w, v);
  }
  static void Read(ProtoReader& r, std::string& v, WireType wire, const FieldOptions& o) {
    CheckWire(o, wire, WireType::LengthDelimited);
    ValueCodec<std::string>::Read(r, v);
  }
};

// A text or bytes that may be none.
template <typename V>
struct MemberCodec<std::optional<V>> {
  using Codec = ValueCodec<V>;
  static_assert(Codec::kind == FieldKind::String || Codec::kind == FieldKind::Bytes,
                "only texts and bytes are std::optional members; nested records are Nested<R>");
  static constexpr FieldKind kind = Codec::kind;
  static constexpr bool repeated = false;
  static void Write(ProtoWriter& w, const std::optional<V>& v, const FieldOptions& o) {
    if (!v) return;
    if constexpr (Codec::kind == FieldKind::String) {
      if (o.omitEmpty && !o.required && v->empty()) return;
    }
    w.WriteHeader(o.tag, WireType::LengthDelimited);
    Codec::Write(w, *v);
  }
  static void Read(ProtoReader& r, std::optional<V>& v, WireType wire, const FieldOptions& o) {
    CheckWire(o, wire, WireType::LengthDelimited);
    if (!v) v.emplace();
    Codec::Read(r, *v);  // texts are assigned, bytes appended
  }
};

template <ProtoRecord R>
struct MemberCodec<Nested<R>> {
  static constexpr FieldKind kind = FieldKind::Record;
  static constexpr bool repeated = false;
  static void Write(ProtoWriter& w, const Nested<R>& v, const FieldOptions& o) {
    if (!v) return;
    w.WriteHeader(o.tag, WireType::LengthDelimited);
    ValueCodec<R>::Write(w, *v);
  }
  static void Read(ProtoReader& r, Nested<R>& v, WireType wire, const FieldOptions& o) {
    CheckWire(o, wire, WireType::LengthDelimited);
    if (!v) v.emplace();
    ValueCodec<R>::Read(r, *v);
  }
};

template <typename V>
struct MemberCodec<std::vector<V>> {
  using Codec = ValueCodec<V>;
  static constexpr FieldKind kind = Codec::kind;
  static constexpr bool repeated = true;
  static uint64_t HeaderOf(const FieldOptions& o) {
    return (static_cast<uint64_t>(o.tag) << 3) | static_cast<uint64_t>(Codec::wire);
  }
  static void Write(ProtoWriter& w, const std::vector<V>& list, const FieldOptions& o) {
    if (list.empty()) return;
    if constexpr (Codec::kind == FieldKind::Record) {
      uint8_t headerBytes[8];
      const size_t headerSize = ProtoWriter::EncodeHeader(o.tag, Codec::wire, headerBytes);
      const auto& descriptor = V::Descriptor();
      for (const V& element : list) {
        const NestedMark body = w.BeginNested(headerBytes, headerSize);
        descriptor.Write(element, w);
        w.EndNested(body);
      }
    } else if constexpr (Codec::kind == FieldKind::String || Codec::kind == FieldKind::Bytes) {
      uint8_t headerBytes[8];
      const size_t headerSize = ProtoWriter::EncodeHeader(o.tag, Codec::wire, headerBytes);
      for (const V& element : list) {
        w.WriteTaggedVarint(headerBytes, headerSize, element.size());
        w.WriteRaw(element.data(), element.size());
      }
    } else if constexpr (Codec::kind == FieldKind::Enum) {
      const EnumDescriptor& descriptor = ProtoEnumDescriptor(V{});
      for (const V& element : list) {
        w.WriteVarint(HeaderOf(o));
        Codec::Write(w, element, descriptor);
      }
    } else if constexpr (std::is_floating_point_v<V>) {
      uint8_t headerBytes[8];
      const size_t headerSize = ProtoWriter::EncodeHeader(o.tag, Codec::wire, headerBytes);
      w.WriteFixedRun(headerBytes, headerSize, list.data(), list.size());
    } else {
      for (const V& element : list) {
        w.WriteVarint(HeaderOf(o));
        Codec::Write(w, element);
      }
    }
  }
  static void Read(ProtoReader& r, std::vector<V>& list, WireType wire, const FieldOptions& o) {
    if constexpr (Codec::packable) {
      if (wire == WireType::LengthDelimited) {
        const size_t length = static_cast<size_t>(r.ReadVarint());
        const size_t outer = r.BeginNested(length);
        if constexpr (kCopiedFromWire<V>) {
          // Whole values only; otherwise the element reads below fail at the cut one.
          if (r.remaining() > 0 && r.remaining() % sizeof(V) == 0) {
            const size_t count = r.remaining() / sizeof(V);
            if (count > kMaxListElements - std::min(list.size(), kMaxListElements)) ListTooLong(o);
            const size_t at = list.size();
            list.resize(at + count);
            std::memcpy(list.data() + at, r.TakeRest().data(), count * sizeof(V));
          }
        }
        while (!r.AtEnd()) ReadValue<V>(r, AppendElement(list, o), o);
        r.EndNested(outer);
        return;
      }
    }
    CheckWire(o, wire, Codec::wire);
    ReadValue<V>(r, AppendElement(list, o), o);
    // The elements that follow under the same one-byte header are read here, not one field at a
    // time through the record's table.
    if constexpr (Codec::kind != FieldKind::Record) {
      const uint64_t header = HeaderOf(o);
      if (header < 0x80) {
        while (r.TakeHeaderByte(static_cast<uint8_t>(header))) ReadValue<V>(r, AppendElement(list, o), o);
      }
    }
  }
};

// A broken table is a programming error found on the first use of the record.
[[noreturn]] inline void BadDescriptor(const std::string& what) {
  std::fprintf(stderr, "Record descriptor error: %s\n", what.c_str());
  std::abort();
}

}  // namespace proto_detail

// One member of a record: tag, name, kind (from the member's type), options.
template <typename T>
class FieldDescriptor {
 public:
  template <typename M>
  FieldDescriptor(int tag, const char* name, M T::*member)
      : write_(&WriteMember<M>),
        read_(&ReadMember<M>),
        kind_(proto_detail::MemberCodec<M>::kind),
        repeated_(proto_detail::MemberCodec<M>::repeated),
        scalar_(ScalarOf<M>()) {
    static_assert(sizeof member == sizeof member_, "data member pointers share one size");
    std::memcpy(member_, &member, sizeof member);
    options_.tag = tag;
    options_.name = name;
    if constexpr (ProtoEnum<M>) options_.enumDescriptor = &ProtoEnumDescriptor(M{});
    if constexpr (ScalarOf<M>() != Scalar::None) {
      headerSize_ = static_cast<uint8_t>(ProtoWriter::EncodeHeader(tag, proto_detail::ValueCodec<M>::wire, header_));
    }
    if constexpr (std::is_arithmetic_v<M> || ProtoEnum<M>) {
      static_assert(sizeof(M) == 1 || sizeof(M) == 4 || sizeof(M) == 8);
      width_ = static_cast<uint8_t>(sizeof(M));
      floating_ = std::is_floating_point_v<M>;
    }
  }

  // Written also when it holds its default (a text: whenever present).
  FieldDescriptor Required() const {
    FieldDescriptor copy = *this;
    copy.options_.required = true;
    copy.scalar_ = Scalar::None;  // rare: left to its codec, so that Write need not ask
    return copy;
  }
  // A text that may be none and is left out when empty, too.
  FieldDescriptor OmitEmpty() const {
    FieldDescriptor copy = *this;
    copy.options_.omitEmpty = true;
    return copy;
  }
  // A declared default other than 0 for a number or enum member.
  FieldDescriptor Default(double value) const {
    FieldDescriptor copy = *this;
    copy.options_.intDefault = static_cast<int64_t>(value);
    copy.options_.floatDefault = value;
    return copy;
  }

  int tag() const { return options_.tag; }
  const char* name() const { return options_.name; }
  void SetStrict() { options_.strict = true; }
  FieldKind kind() const { return kind_; }
  bool repeated() const { return repeated_; }
  const FieldOptions& options() const { return options_; }

  void Write(const T& record, ProtoWriter& w) const {
    // Plain numbers and flags that are not required are written here, with their header bytes
    // made once; the other members go through their codec.
    switch (scalar_) {
      case Scalar::Bool: {
        const bool v = record.*(Member<bool>());
        if (v == (options_.intDefault != 0)) return;
        w.WriteTaggedVarint(header_, headerSize_, v ? 1 : 0);
        return;
      }
      case Scalar::Int32: {
        const int32_t v = record.*(Member<int32_t>());
        if (v == options_.intDefault) return;
        w.WriteTaggedVarint(header_, headerSize_, static_cast<uint64_t>(static_cast<int64_t>(v)));
        return;
      }
      case Scalar::Int64: {
        const int64_t v = record.*(Member<int64_t>());
        if (v == options_.intDefault) return;
        w.WriteTaggedVarint(header_, headerSize_, static_cast<uint64_t>(v));
        return;
      }
      case Scalar::Float: {
        const float v = record.*(Member<float>());
        if (v == static_cast<float>(options_.floatDefault)) return;
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        w.WriteTaggedFixed32(header_, headerSize_, bits);
        return;
      }
      case Scalar::Double: {
        const double v = record.*(Member<double>());
        if (v == options_.floatDefault) return;
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        w.WriteTaggedFixed64(header_, headerSize_, bits);
        return;
      }
      case Scalar::None: break;
    }
    write_(*this, record, w);
  }
  void Read(T& record, ProtoReader& r, WireType wire) const { read_(*this, record, r, wire); }

  // For a number, flag or enum member left out at its default: where it lies in the record, its
  // size and the bytes of its default, so that a writer can pass over it with one comparison.
  // False for other members and required ones.
  bool DefaultBytes(size_t& offset, size_t& width, uint64_t& bits) const {
    if (width_ == 0 || options_.required) return false;
    // A data member pointer holds the member's offset (the Itanium C++ ABI of GCC and Clang).
    static_assert(sizeof(int T::*) == sizeof(std::ptrdiff_t));
    std::ptrdiff_t at;
    std::memcpy(&at, member_, sizeof at);
    offset = static_cast<size_t>(at);
    width = width_;
    bits = 0;
    if (floating_ && width_ == 4) {
      const auto value = static_cast<float>(options_.floatDefault);
      uint32_t b;
      std::memcpy(&b, &value, 4);
      bits = b;
    } else if (floating_) {
      std::memcpy(&bits, &options_.floatDefault, 8);
    } else if (width_ == 1) {
      bits = options_.intDefault != 0 ? 1 : 0;
    } else if (width_ == 4) {
      bits = static_cast<uint32_t>(static_cast<int32_t>(options_.intDefault));
    } else {
      bits = static_cast<uint64_t>(options_.intDefault);
    }
    return true;
  }

 private:
  // The member's codec, reached through one plain function per member type (no virtual call).
  template <typename M>
  M T::*Member() const {
    M T::*member;
    std::memcpy(&member, member_, sizeof member);
    return member;
  }
  template <typename M>
  static void WriteMember(const FieldDescriptor& f, const T& record, ProtoWriter& w) {
    proto_detail::MemberCodec<M>::Write(w, record.*(f.Member<M>()), f.options_);
  }
  template <typename M>
  static void ReadMember(const FieldDescriptor& f, T& record, ProtoReader& r, WireType wire) {
    proto_detail::MemberCodec<M>::Read(r, record.*(f.Member<M>()), wire, f.options_);
  }

  // A single number or flag member, which Write handles itself.
  enum class Scalar : uint8_t { None, Bool, Int32, Int64, Float, Double };
  template <typename M>
  static constexpr Scalar ScalarOf() {
    if constexpr (std::is_same_v<M, bool>) return Scalar::Bool;
    if constexpr (std::is_same_v<M, int32_t>) return Scalar::Int32;
    if constexpr (std::is_same_v<M, int64_t>) return Scalar::Int64;
    if constexpr (std::is_same_v<M, float>) return Scalar::Float;
    if constexpr (std::is_same_v<M, double>) return Scalar::Double;
    return Scalar::None;
  }

  void (*write_)(const FieldDescriptor&, const T&, ProtoWriter&);
  void (*read_)(const FieldDescriptor&, T&, ProtoReader&, WireType);
  // The member pointer, kept as its bytes: its type is known only to write_, read_ and, for a
  // scalar member, Write.
  alignas(int T::*) unsigned char member_[sizeof(int T::*)];
  FieldOptions options_;
  FieldKind kind_;
  bool repeated_;
  Scalar scalar_;
  uint8_t width_ = 0;  // a number's, flag's or enum's bytes; 0 for other members
  bool floating_ = false;
  uint8_t headerSize_ = 0;
  uint8_t header_[8] = {};  // a scalar member's encoded header
};

template <typename T, typename M>
FieldDescriptor<T> Field(int tag, const char* name, M T::*member) {
  return FieldDescriptor<T>(tag, name, member);
}

template <typename T>
class RecordDescriptor {
 public:
  using Record = T;

  RecordDescriptor(std::string fullName, std::initializer_list<FieldDescriptor<T>> fields,
                   ProtoExtensionStore T::*extensionStore = nullptr, ReadRules rules = ReadRules::Lenient)
      : fullName_(std::move(fullName)), fields_(fields), extensionStore_(extensionStore), rules_(rules) {
    if (rules_ == ReadRules::Strict) {
      for (auto& field : fields_) field.SetStrict();
    }
    std::sort(fields_.begin(), fields_.end(), [](const auto& a, const auto& b) { return a.tag() < b.tag(); });
    int maxTag = 0;
    for (size_t i = 0; i < fields_.size(); ++i) {
      if (fields_[i].tag() <= 0 || fields_[i].tag() > kMaxTag || (i > 0 && fields_[i].tag() == fields_[i - 1].tag())) {
        proto_detail::BadDescriptor(fullName_ + ": bad or repeated tag " + std::to_string(fields_[i].tag()));
      }
      maxTag = fields_[i].tag();
    }
    if (maxTag <= kDirectTags) {
      byTag_.assign(static_cast<size_t>(maxTag) + 1, -1);
      for (size_t i = 0; i < fields_.size(); ++i) byTag_[static_cast<size_t>(fields_[i].tag())] = static_cast<int>(i);
    }
    if constexpr (sizeof(T) >= 8) {
      skips_.reserve(fields_.size());
      for (const auto& field : fields_) {
        size_t offset = 0;
        size_t width = 0;
        uint64_t bits = 0;
        Skip skip{0, 1, 0};  // never passed over: its codec decides
        // Eight bytes are read at the member: only where they stay inside the record.
        if (field.DefaultBytes(offset, width, bits) && offset + 8 <= sizeof(T)) {
          const uint64_t mask = width == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * width)) - 1;
          if constexpr (std::endian::native == std::endian::little) skip = {mask, bits, offset};
        }
        skips_.push_back(skip);
      }
    }
  }

  const std::string& fullName() const { return fullName_; }
  // In ascending tag order.
  const std::vector<FieldDescriptor<T>>& fields() const { return fields_; }
  bool keepsUnknownFields() const { return extensionStore_ != nullptr; }
  ReadRules rules() const { return rules_; }

  const FieldDescriptor<T>* Find(int tag) const {
    if (!byTag_.empty() || fields_.empty()) {
      if (tag < 0 || static_cast<size_t>(tag) >= byTag_.size()) return nullptr;
      int index = byTag_[static_cast<size_t>(tag)];
      return index < 0 ? nullptr : &fields_[static_cast<size_t>(index)];
    }
    auto it = std::lower_bound(fields_.begin(), fields_.end(), tag, [](const auto& f, int t) { return f.tag() < t; });
    return it != fields_.end() && it->tag() == tag ? &*it : nullptr;
  }

  // Appends the record's members (and kept unknown fields) to the open message.
  void Write(const T& record, ProtoWriter& w) const {
    if (skips_.empty()) {
      for (const auto& field : fields_) field.Write(record, w);
    } else {
      // Numbers and flags at their default (most members of the large records) are passed over
      // by their bytes; a float's -0.0 goes on to its codec, which leaves it out too.
      const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
      const FieldDescriptor<T>* field = fields_.data();
      for (const Skip& skip : skips_) {
        const FieldDescriptor<T>& f = *field++;
        uint64_t value;
        std::memcpy(&value, bytes + skip.offset, sizeof value);
        if ((value & skip.mask) == skip.bits) continue;
        f.Write(record, w);
      }
    }
    if (extensionStore_ != nullptr) {
      const ProtoExtensionStore& kept = record.*extensionStore_;
      w.WriteRaw(kept.data(), kept.size());
    }
  }

  // Reads fields into the record up to the end of the open message, merging into what it holds.
  void Read(T& record, ProtoReader& r) const {
    for (;;) {
      FieldHeader header = r.ReadFieldHeader();
      if (header.field == 0) return;
      if (const FieldDescriptor<T>* field = Find(header.field)) {
        field->Read(record, r, header.wire);
      } else {
        r.SkipField(header);
        if (extensionStore_ != nullptr) {
          auto raw = r.RawSince(header.start);
          ProtoExtensionStore& kept = record.*extensionStore_;
          kept.insert(kept.end(), raw.begin(), raw.end());
        }
      }
    }
  }

 private:
  static constexpr int kDirectTags = 1024;
  static constexpr int kMaxTag = (1 << 29) - 1;

  std::string fullName_;
  std::vector<FieldDescriptor<T>> fields_;
  std::vector<int> byTag_;
  // Per member (in fields_' order): its default's bytes at `offset` under `mask`; mask 0 with
  // bits 1 never matches.
  struct Skip {
    uint64_t mask;
    uint64_t bits;
    size_t offset;
  };
  std::vector<Skip> skips_;
  ProtoExtensionStore T::*extensionStore_;
  ReadRules rules_;
};
