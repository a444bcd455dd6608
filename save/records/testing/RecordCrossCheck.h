#pragma once

// Checks a record's member table against a protocol-buffers message type that describes the
// same record, using the standard library's reflection: the same fields (number, name, type,
// list or not), default record <-> zero bytes, a fully filled message encoded by the standard
// library decodes and re-encodes to the very same bytes, unknown fields are dropped (or kept, for
// records that keep them), and a known field with the wrong wire type fails the read.

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "save/records/ProtoSerializer.h"

namespace record_check {

using Bytes = std::vector<uint8_t>;
namespace pb = google::protobuf;

inline Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

inline void PutVarint(Bytes& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

inline void PutHeader(Bytes& out, int field, int wire) {
  PutVarint(out, (static_cast<uint64_t>(field) << 3) | static_cast<uint64_t>(wire));
}

// Sets the message's required numbers and flags to their defaults, as a record of ours writes
// them when they hold their defaults.
inline void SetRequiredDefaults(pb::Message& m) {
  const pb::Descriptor* d = m.GetDescriptor();
  const pb::Reflection* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const pb::FieldDescriptor* f = d->field(i);
    if (!f->is_required()) continue;
    switch (f->cpp_type()) {
      case pb::FieldDescriptor::CPPTYPE_INT32: r->SetInt32(&m, f, 0); break;
      case pb::FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&m, f, 0); break;
      case pb::FieldDescriptor::CPPTYPE_BOOL: r->SetBool(&m, f, false); break;
      case pb::FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&m, f, 0); break;
      case pb::FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(&m, f, 0); break;
      default: ADD_FAILURE() << "unexpected required field type in " << f->full_name();
    }
  }
}

// Fills every field of a message with distinct values that are never the field's default: a
// negative int32 every other time, a 64-bit value beyond 32 bits, the last enum value, texts
// that are sometimes empty, every nested message (filled), and two elements in every list (the
// second one 0, false, empty text or an empty message, so that default elements are covered).
class Filler {
 public:
  void Fill(pb::Message& m, int depth = 0) {
    const pb::Descriptor* d = m.GetDescriptor();
    const pb::Reflection* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
      const pb::FieldDescriptor* f = d->field(i);
      if (f->is_repeated()) {
        AddElement(m, r, f, depth, true);
        AddElement(m, r, f, depth, false);
      } else {
        SetSingle(m, r, f, depth);
      }
    }
  }

 private:
  int next() { return ++counter_; }

  void SetSingle(pb::Message& m, const pb::Reflection* r, const pb::FieldDescriptor* f, int depth) {
    const int n = next();
    switch (f->cpp_type()) {
      case pb::FieldDescriptor::CPPTYPE_INT32: r->SetInt32(&m, f, n % 2 ? -n : n * 1000 + 7); break;
      case pb::FieldDescriptor::CPPTYPE_INT64:
        r->SetInt64(&m, f, n % 2 ? -(int64_t{1} << 40) - n : (int64_t{1} << 40) + n);
        break;
      case pb::FieldDescriptor::CPPTYPE_BOOL: r->SetBool(&m, f, true); break;
      case pb::FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&m, f, static_cast<float>(n) + 0.25f); break;
      case pb::FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(&m, f, n + 0.125); break;
      case pb::FieldDescriptor::CPPTYPE_ENUM: {
        const pb::EnumDescriptor* e = f->enum_type();
        r->SetEnum(&m, f, e->value(e->value_count() - 1));
        break;
      }
      case pb::FieldDescriptor::CPPTYPE_STRING:
        r->SetString(&m, f, n % 3 == 0 ? "" : "t" + std::to_string(n) + "\xC3\xA9");
        break;
      case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        if (depth < 8) Fill(*r->MutableMessage(&m, f), depth + 1);
        break;
      default: ADD_FAILURE() << "unexpected field type in " << f->full_name();
    }
  }

  void AddElement(pb::Message& m, const pb::Reflection* r, const pb::FieldDescriptor* f, int depth, bool filled) {
    const int n = next();
    switch (f->cpp_type()) {
      case pb::FieldDescriptor::CPPTYPE_INT32: r->AddInt32(&m, f, filled ? -n : 0); break;
      case pb::FieldDescriptor::CPPTYPE_INT64: r->AddInt64(&m, f, filled ? (int64_t{1} << 50) + n : 0); break;
      case pb::FieldDescriptor::CPPTYPE_BOOL: r->AddBool(&m, f, filled); break;
      case pb::FieldDescriptor::CPPTYPE_FLOAT: r->AddFloat(&m, f, filled ? n + 0.5f : 0.0f); break;
      case pb::FieldDescriptor::CPPTYPE_DOUBLE: r->AddDouble(&m, f, filled ? n + 0.5 : 0.0); break;
      case pb::FieldDescriptor::CPPTYPE_ENUM: {
        const pb::EnumDescriptor* e = f->enum_type();
        r->AddEnum(&m, f, e->value(filled ? e->value_count() - 1 : 0));
        break;
      }
      case pb::FieldDescriptor::CPPTYPE_STRING: r->AddString(&m, f, filled ? "x" : ""); break;
      case pb::FieldDescriptor::CPPTYPE_MESSAGE: {
        pb::Message* element = r->AddMessage(&m, f);
        if (filled && depth < 8) {
          Fill(*element, depth + 1);
        } else {
          SetRequiredDefaults(*element);
        }
        break;
      }
      default: ADD_FAILURE() << "unexpected field type in " << f->full_name();
    }
  }

  // From 2: no number is ever -1, 1 or 2, defaults some records declare instead of 0.
  int counter_ = 1;
};

inline pb::FieldDescriptor::Type ExpectedProtoType(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return pb::FieldDescriptor::TYPE_BOOL;
    case FieldKind::Int32: return pb::FieldDescriptor::TYPE_INT32;
    case FieldKind::Int64: return pb::FieldDescriptor::TYPE_INT64;
    case FieldKind::Float: return pb::FieldDescriptor::TYPE_FLOAT;
    case FieldKind::Double: return pb::FieldDescriptor::TYPE_DOUBLE;
    case FieldKind::Enum: return pb::FieldDescriptor::TYPE_ENUM;
    case FieldKind::String: return pb::FieldDescriptor::TYPE_STRING;
    case FieldKind::Bytes: return pb::FieldDescriptor::TYPE_BYTES;
    case FieldKind::Record: return pb::FieldDescriptor::TYPE_MESSAGE;
  }
  return pb::FieldDescriptor::TYPE_GROUP;
}

// A field of the given number whose wire type the member cannot be read from.
inline Bytes WrongWireField(int tag, FieldKind kind) {
  Bytes out;
  if (kind == FieldKind::Float) {
    PutHeader(out, tag, 1);
    out.insert(out.end(), 8, 0x11);
  } else {
    PutHeader(out, tag, 5);
    out.insert(out.end(), 4, 0x11);
  }
  return out;
}

// Unknown fields of every wire type, with numbers no record of ours uses.
inline Bytes UnknownFields() {
  Bytes out;
  PutHeader(out, 900, 0);
  PutVarint(out, 300);
  PutHeader(out, 901, 2);
  PutVarint(out, 3);
  out.insert(out.end(), {'a', 'b', 'c'});
  PutHeader(out, 902, 5);
  out.insert(out.end(), 4, 0x7f);
  PutHeader(out, 903, 1);
  out.insert(out.end(), 8, 0x01);
  return out;
}

// Runs every check for record T (ours) against message P (the standard library's twin). Keeps:
// T keeps unknown fields (written back after its known members) instead of dropping them.
template <typename T, typename P, bool Keeps = false>
void CrossCheck() {
  const RecordDescriptor<T>& ours = T::Descriptor();
  const pb::Descriptor* theirs = P::descriptor();
  SCOPED_TRACE(ours.fullName());

  // Same members.
  ASSERT_EQ(ours.fields().size(), static_cast<size_t>(theirs->field_count()));
  for (const auto& field : ours.fields()) {
    const pb::FieldDescriptor* f = theirs->FindFieldByNumber(field.tag());
    ASSERT_NE(f, nullptr) << "tag " << field.tag();
    EXPECT_EQ(f->name(), field.name()) << "tag " << field.tag();
    EXPECT_EQ(f->type(), ExpectedProtoType(field.kind())) << field.name();
    EXPECT_EQ(f->is_repeated(), field.repeated()) << field.name();
  }
  EXPECT_EQ(ours.keepsUnknownFields(), Keeps);

  // Default record <-> zero bytes (only its required members when it has some).
  auto empty = ProtoSerializer::Encode(T{});
  ASSERT_TRUE(empty.has_value());
  P minimal;
  SetRequiredDefaults(minimal);
  EXPECT_EQ(*empty, ToBytes(minimal.SerializeAsString()));
  auto fromNothing = ProtoSerializer::Decode<T>(Bytes{});
  ASSERT_TRUE(fromNothing.has_value());
  EXPECT_TRUE(*fromNothing == T{});

  // A filled message: the standard library's bytes decode and re-encode to the same bytes, which
  // the standard library reads back to an equal message.
  P filled;
  Filler().Fill(filled);
  const Bytes reference = ToBytes(filled.SerializeAsString());
  auto record = ProtoSerializer::Decode<T>(reference);
  ASSERT_TRUE(record.has_value());
  if (!ours.fields().empty()) {
    EXPECT_FALSE(*record == T{});
  }
  auto written = ProtoSerializer::Encode(*record);
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(*written, reference);
  P back;
  ASSERT_TRUE(back.ParseFromArray(written->data(), static_cast<int>(written->size())));
  EXPECT_TRUE(pb::util::MessageDifferencer::Equals(filled, back));
  auto again = ProtoSerializer::Decode<T>(*written);
  ASSERT_TRUE(again.has_value());
  EXPECT_TRUE(*again == *record);

  // Unknown fields before and after the known ones: dropped, or kept and written back after
  // the known members in the order they came.
  const Bytes unknown = UnknownFields();
  Bytes withUnknown = unknown;
  withUnknown.insert(withUnknown.end(), reference.begin(), reference.end());
  withUnknown.insert(withUnknown.end(), unknown.begin(), unknown.end());
  auto readBack = ProtoSerializer::Decode<T>(withUnknown);
  ASSERT_TRUE(readBack.has_value());
  if constexpr (Keeps) {
    Bytes expected = reference;
    expected.insert(expected.end(), unknown.begin(), unknown.end());
    expected.insert(expected.end(), unknown.begin(), unknown.end());
    EXPECT_EQ(ProtoSerializer::Encode(*readBack), expected);
  } else {
    EXPECT_TRUE(*readBack == *record);
    EXPECT_EQ(ProtoSerializer::Encode(*readBack), reference);
  }

  // A known field with a wire type its member cannot carry fails the read.
  for (const auto& field : ours.fields()) {
    auto result = ProtoSerializer::Decode<T>(WrongWireField(field.tag(), field.kind()));
    EXPECT_FALSE(result.has_value()) << "wrong wire type accepted for " << field.name();
  }
}

// One row of a family's table: the record's name and its check.
struct Case {
  std::string name;
  std::function<void()> check;
};

template <typename T, typename P, bool Keeps = false>
Case Row() {
  std::string name = T::Descriptor().fullName();
  for (char& c : name) {
    if (c == '.') c = '_';
  }
  return {name, &CrossCheck<T, P, Keeps>};
}

// A row for a record that keeps unknown fields.
template <typename T, typename P>
Case KeepingRow() {
  return Row<T, P, true>();
}

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }
inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The bytes of a record that must encode.
template <typename T>
Bytes Encoded(const T& record) {
  auto bytes = ProtoSerializer::Encode(record);
  EXPECT_TRUE(bytes.has_value()) << typeid(T).name();
  return bytes.value_or(Bytes{});
}

// A record that must decode.
template <typename T>
T Decoded(const Bytes& bytes) {
  auto record = ProtoSerializer::Decode<T>(bytes);
  EXPECT_TRUE(record.has_value()) << typeid(T).name();
  return record.value_or(T{});
}

}  // namespace record_check
