/*
 * Fills protobuf messages with random values through reflection and checks that a record's codec
 * reproduces their bytes. RandomFiller walks a message's descriptor and recurses into nested
 * messages, RandomRoundTrips runs it for twenty seeds and compares the bytes, and RandomRow puts
 * that check into a row for a table of cases.
 */
#pragma once

// A round trip of random instances of a record: the standard library writes a message of the
// record's .proto twin filled at random (seeded, so a failure repeats), our codec reads it and
// writes the very same bytes again.

#include <cstdint>
#include <random>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include "save/records/testing/RecordCrossCheck.h"

namespace model_check {

namespace pb = google::protobuf;

// Holds one random sequence that all the draws share, so adding, removing or reordering a draw
// changes every value after it for a given seed.
class RandomFiller {
 public:
  explicit RandomFiller(uint32_t seed) : random_(seed) {}

  // A singular field is set two times out of three, and a list gets zero to three elements.
  // Callers start at depth 0, where the package is remembered for the nested calls to compare
  // with.
  void Fill(pb::Message& m, int depth = 0) {
    const pb::Descriptor* d = m.GetDescriptor();
    const pb::Reflection* r = m.GetReflection();
    if (depth == 0) package_ = d->file()->package();
    for (int i = 0; i < d->field_count(); ++i) {
      const pb::FieldDescriptor* f = d->field(i);
      // Records of other modules follow their own module's rules (and checks): left out here.
      if (f->message_type() != nullptr && f->message_type()->file()->package() != package_) continue;
      if (f->is_repeated()) {
        const int count = Below(4);
        for (int k = 0; k < count; ++k) Add(m, r, f, depth);
      } else if (Below(3) != 0) {
        Set(m, r, f, depth);
      }
    }
  }

 private:
  // Gives 0 to n - 1, both included, so n must be at least 1.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // Numbers away from the non-zero defaults some records declare (-1, 1 and 2).
  int64_t Number(int64_t low, int64_t high) {
    const int64_t n = std::uniform_int_distribution<int64_t>(low, high)(random_);
    // Moves -1, 0, 1 and 2 to 9, 10, 11 and 12. The twin leaves out 0, while a record with default
    // -1 would write 0 and leave out -1, so such values would make the bytes differ without a
    // codec error.
    return n >= -1 && n <= 2 ? n + 10 : n;
  }
  float Real() { return std::uniform_real_distribution<float>(-1000.0f, 1000.0f)(random_); }
  std::string Text() { return std::string(static_cast<size_t>(Below(4)), static_cast<char>('a' + Below(26))); }

  void Set(pb::Message& m, const pb::Reflection* r, const pb::FieldDescriptor* f, int depth) {
    switch (f->cpp_type()) {
      case pb::FieldDescriptor::CPPTYPE_INT32:
        r->SetInt32(&m, f, static_cast<int32_t>(Number(INT32_MIN, INT32_MAX)));
        break;
      case pb::FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&m, f, Number(INT64_MIN / 2, INT64_MAX / 2)); break;
      case pb::FieldDescriptor::CPPTYPE_BOOL: r->SetBool(&m, f, Below(2) == 1); break;
      case pb::FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&m, f, Real()); break;
      case pb::FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(&m, f, Real()); break;
      case pb::FieldDescriptor::CPPTYPE_ENUM: {
        const pb::EnumDescriptor* e = f->enum_type();
        // Picks by position among the declared values, so gaps in their numbers do no harm.
        r->SetEnum(&m, f, e->value(Below(e->value_count())));
        break;
      }
      case pb::FieldDescriptor::CPPTYPE_STRING: r->SetString(&m, f, Text()); break;
      case pb::FieldDescriptor::CPPTYPE_MESSAGE:
        // Stops the recursion for message types that contain themselves. Past the limit the field
        // is not even created, as MutableMessage is not called.
        if (depth < 5) Fill(*r->MutableMessage(&m, f), depth + 1);
        break;
      // Reports a type without a case, such as an unsigned number, and goes on, so it is not
      // silently left untested.
      default: ADD_FAILURE() << "unexpected field type in " << f->full_name();
    }
  }

  // Appends one element, with the same value rules as Set.
  void Add(pb::Message& m, const pb::Reflection* r, const pb::FieldDescriptor* f, int depth) {
    switch (f->cpp_type()) {
      case pb::FieldDescriptor::CPPTYPE_INT32:
        r->AddInt32(&m, f, static_cast<int32_t>(Number(INT32_MIN, INT32_MAX)));
        break;
      case pb::FieldDescriptor::CPPTYPE_INT64: r->AddInt64(&m, f, Number(INT64_MIN / 2, INT64_MAX / 2)); break;
      case pb::FieldDescriptor::CPPTYPE_BOOL: r->AddBool(&m, f, Below(2) == 1); break;
      case pb::FieldDescriptor::CPPTYPE_FLOAT: r->AddFloat(&m, f, Real()); break;
      case pb::FieldDescriptor::CPPTYPE_DOUBLE: r->AddDouble(&m, f, Real()); break;
      case pb::FieldDescriptor::CPPTYPE_ENUM: {
        const pb::EnumDescriptor* e = f->enum_type();
        r->AddEnum(&m, f, e->value(Below(e->value_count())));
        break;
      }
      case pb::FieldDescriptor::CPPTYPE_STRING: r->AddString(&m, f, Text()); break;
      case pb::FieldDescriptor::CPPTYPE_MESSAGE: {
        pb::Message* element = r->AddMessage(&m, f);
        // The element already exists here, so at the depth limit it stays in the list as an empty
        // message.
        if (depth < 5) Fill(*element, depth + 1);
        break;
      }
      default: ADD_FAILURE() << "unexpected field type in " << f->full_name();
    }
  }

  std::mt19937 random_;
  std::string package_;  // the family's
};

template <typename T, typename P>
void RandomRoundTrips() {
  SCOPED_TRACE(T::Descriptor().fullName());
  // The seed is in the trace, so a failing message can be built again alone.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    P message;
    RandomFiller(seed).Fill(message);
    const auto reference = record_check::ToBytes(message.SerializeAsString());
    auto record = ProtoSerializer::Decode<T>(reference);
    // Leaves the function at the first message that cannot be read, skipping the remaining seeds.
    ASSERT_TRUE(record.has_value());
    // Byte equality also needs the twin to write its lists in the codec's form, packed or
    // unpacked.
    EXPECT_EQ(ProtoSerializer::Encode(*record), reference);
  }
}

template <typename T, typename P>
record_check::Case RandomRow() {
  record_check::Case row = record_check::Row<T, P>();
  // Replaces just the check; the rest of the row stays as Row built it.
  row.check = &RandomRoundTrips<T, P>;
  return row;
}

}  // namespace model_check
