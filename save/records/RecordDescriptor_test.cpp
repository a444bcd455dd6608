/*
 * Checks that records described by tables of numbered fields turn into protobuf wire bytes and
 * back, with the standard protobuf library as a second opinion. Each small test record carries a
 * static Descriptor(), and the helpers Write and Read drive it: Write encodes a record and returns
 * its bytes, Read decodes bytes into a record and turns a thrown ProtoException into a status.
 * Expected bytes are spelled out by hand, and Sample is also compared with the generated wirecheck
 * messages, so its tags and kinds must agree with that schema. Later tests cover malformed input,
 * undeclared enum values, unknown fields and the limits on nesting and list length. The tests
 * share no mutable state beyond the constant descriptors, so they can run in any order.
 */
#include "save/records/RecordDescriptor.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "save/records/PlayerModelRecords.h"
#include "save/records/ProtoSerializer.h"
#include "save/records/proto/codec_sample.pb.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A record with a member of every kind.
struct Sample {
  // Initial values matter here: a plain member equal to its default is left out of the bytes, and
  // a read leaves members that are not in the data as they were.
  bool flag = false;
  int32_t i32 = 0;
  int64_t i64 = 0;
  float f = 0;
  double d = 0;
  SkillType e = SkillType::Serve;
  // Unlike plainText below, this can tell none from empty: an empty string is written as 3A 00,
  // while none writes nothing.
  std::optional<std::string> text;
  std::string plainText;
  std::optional<Bytes> data;
  Nested<SkillLevel> nested;
  std::vector<int32_t> ints;
  std::vector<std::string> texts;
  std::vector<SkillLevel> records;
  std::vector<SkillType> enums;
  std::vector<double> doubles;
  std::vector<Bytes> blobs;
  // Written even when 0, so the bytes of every Sample contain at least A0 01 00.
  int32_t requiredCount = 0;
  // The initial value has to match the Default(-1) in the descriptor. Otherwise an untouched
  // Sample would write this field, or a left-out -1 would read back as something else.
  int32_t minusOne = -1;
  // An empty string is left out here, so it comes back from a round trip as none.
  std::optional<std::string> omitEmpty;

  // Compares by value, so -0.0 equals 0.0 and a lost sign would go unnoticed. A NaN would make a
  // record unequal to its own copy.
  bool operator==(const Sample&) const = default;
  static const RecordDescriptor<Sample>& Descriptor() {
    // Built on the first call and then shared. A field's header is its number times 8 plus the
    // wire type, written as a varint: field 1 as a varint gives 08, and field 20 gives 160, which
    // takes two bytes, A0 01.
    static const RecordDescriptor<Sample> d("Test.Sample",
                                            {
                                                Field(1, "flag", &Sample::flag),
                                                Field(2, "i32", &Sample::i32),
                                                Field(3, "i64", &Sample::i64),
                                                Field(4, "f", &Sample::f),
                                                Field(5, "d", &Sample::d),
                                                Field(6, "e", &Sample::e),
                                                Field(7, "text", &Sample::text),
                                                Field(8, "plainText", &Sample::plainText),
                                                Field(9, "data", &Sample::data),
                                                Field(10, "nested", &Sample::nested),
                                                Field(11, "ints", &Sample::ints),
                                                Field(12, "texts", &Sample::texts),
                                                Field(13, "records", &Sample::records),
                                                Field(14, "enums", &Sample::enums),
                                                Field(15, "doubles", &Sample::doubles),
                                                Field(16, "blobs", &Sample::blobs),
                                                Field(20, "requiredCount", &Sample::requiredCount).Required(),
                                                Field(21, "minusOne", &Sample::minusOne).Default(-1),
                                                Field(22, "omitEmpty", &Sample::omitEmpty).OmitEmpty(),
                                            });
    return d;
  }
};

// A record that keeps the fields it does not know.
struct Keeping {
  int32_t a = 0;
  std::optional<std::string> b;
  // Raw bytes of the unknown fields, headers included, in the order they were read.
  ProtoExtensionStore extensions;

  static const RecordDescriptor<Keeping>& Descriptor() {
    // Passing the extensions member is what makes this record keep unknown fields; Plain below
    // passes none and drops them. The gap between fields 1 and 5 lets the tests put unknown fields
    // around known ones.
    static const RecordDescriptor<Keeping> d("Test.Keeping",
                                             {
                                                 Field(1, "a", &Keeping::a),
                                                 Field(5, "b", &Keeping::b),
                                             },
                                             &Keeping::extensions);
    return d;
  }
};

struct Plain {
  int32_t a = 0;
  static const RecordDescriptor<Plain>& Descriptor() {
    static const RecordDescriptor<Plain> d("Test.Plain", {Field(1, "a", &Plain::a)});
    return d;
  }
};

// Joins the parts in order, so that expected bytes can be spelled as headers, prefixes and bodies.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The record's bytes, checked against those of a writer that widens its long length prefixes
// in a vector that already holds bytes, and of one that widens them as it hands its bytes on
// (as ProtoSerializer encodes).
template <typename T>
Bytes Write(const T& record) {
  // These first bytes are the yardstick for the two other ways of writing below.
  Bytes out;
  {
    // The bytes are in `out` once the writer is gone.
    ProtoWriter writer(out);
    T::Descriptor().Write(record, writer);
  }
  // With two bytes in front, a length prefix patched at an offset counted from the start of the
  // vector, not from where the writer began, would land in the wrong place and show up as a
  // difference.
  const Bytes before = {0xEE, 0xEE};
  Bytes after = before;
  {
    ProtoWriter writer(after);
    T::Descriptor().Write(record, writer);
  }
  EXPECT_EQ(after, Concat({before, out})) << "written after bytes already there";
  // Working buffer of the overwriting writer. It is declared outside the block so that it outlives
  // the writer.
  Bytes scratch;
  Bytes handed = before;
  {
    ProtoWriter writer = ProtoWriter::Overwriting(scratch);
    T::Descriptor().Write(record, writer);
    // Called while the writer is still alive; the bytes go after the two that `handed` already
    // holds.
    writer.AppendTo(handed);
  }
  EXPECT_EQ(handed, Concat({before, out})) << "widened while handed on";
  // The checks above are EXPECT, not ASSERT, because a fatal assertion needs a function that
  // returns void. The bytes are therefore returned even when a comparison has failed.
  return out;
}

// Reads straight into the given record through its descriptor, without ProtoSerializer. The tests
// look just at the status after a failed read, not at what the record then holds.
template <typename T>
ProtoStatus Read(const Bytes& data, T& record) {
  try {
    ProtoReader reader(data);
    T::Descriptor().Read(record, reader);
    // A default ProtoStatus counts as success, which the ASSERT_TRUE(Read(...)) calls rely on.
    return {};
  } catch (const ProtoException& error) {
    return ProtoStatus::Failure(error.what());
  }
}

// For records that may refuse to be written. An exception from the first writer in Write leaves
// before any of the comparisons there, so a refused record reports no mismatch, just the failed
// status.
template <typename T>
ProtoStatus WriteStatus(const T& record) {
  try {
    Write(record);
    return {};
  } catch (const ProtoException& error) {
    return ProtoStatus::Failure(error.what());
  }
}

// Turns the string the standard library serializes to into bytes; embedded zero bytes are kept,
// since the iterators cover the whole length.
Bytes Of(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Field 20 has the header A0 01 and its value 0 the byte 00. Reading no bytes at all succeeds
// although that member is missing: Required() governs writing here, not reading.
TEST(RecordEncoding, DefaultsEncodeToNothingAndNothingDecodesToConstructorValues) {
  EXPECT_EQ(Write(Sample{}), Bytes({0xA0, 0x01, 0x00})) << "only the required member is written";
  Sample read;
  read.minusOne = 5;  // not in the data: keeps what it holds
  ASSERT_TRUE(Read(Bytes{}, read));
  EXPECT_EQ(read.minusOne, 5);
  // SkillLevel has no required member, so a default one takes no bytes at all.
  EXPECT_EQ(Write(SkillLevel{}), Bytes{});
}

// Each case sets one member; the bytes are those of that member alone (plus the required member,
// which is always written last). The standard library, given the same member, writes the same.
struct ByteCase {
  const char* name;
  std::function<void(Sample&)> set;
  std::function<void(wirecheck::Sample&)> setReference;  // nothing set: nothing expected
  Bytes expected;
};

// Varints carry seven bits per byte, lowest first, with 80 added while more follow: 150 is 128 +
// 22, giving 96 01. A negative int32 is widened to 64 bits first, so -1 becomes nine FF bytes and
// 01. Fixed-width numbers are little-endian: 1.5f is 3FC00000 and appears as 00 00 C0 3F.
TEST(RecordEncoding, EachMemberKindIsWrittenByteForByte) {
  // NaN compares unequal to the default 0 and so is written, whereas -0.0f compares equal to 0 and
  // is left out.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<ByteCase> cases = {
      {"true flag", [](Sample& s) { s.flag = true; }, [](wirecheck::Sample& p) { p.set_flag(true); }, {0x08, 0x01}},
      {"int32 150", [](Sample& s) { s.i32 = 150; }, [](wirecheck::Sample& p) { p.set_i32(150); }, {0x10, 0x96, 0x01}},
      {"negative int32 takes ten bytes",
       [](Sample& s) { s.i32 = -1; },
       [](wirecheck::Sample& p) { p.set_i32(-1); },
       {0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"int32 minimum",
       [](Sample& s) { s.i32 = std::numeric_limits<int32_t>::min(); },
       [](wirecheck::Sample& p) { p.set_i32(std::numeric_limits<int32_t>::min()); },
       {0x10, 0x80, 0x80, 0x80, 0x80, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"negative int64 without zigzag",
       [](Sample& s) { s.i64 = -2; },
       [](wirecheck::Sample& p) { p.set_i64(-2); },
       {0x18, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"float",
       [](Sample& s) { s.f = 1.5f; },
       [](wirecheck::Sample& p) { p.set_f(1.5f); },
       {0x25, 0x00, 0x00, 0xC0, 0x3F}},
      {"negative zero float is left out", [](Sample& s) { s.f = -0.0f; }, [](wirecheck::Sample&) {}, {}},
      {"NaN float is written",
       [nan](Sample& s) { s.f = nan; },
       [nan](wirecheck::Sample& p) { p.set_f(nan); },
       {0x25, 0x00, 0x00, 0xC0, 0x7F}},
      {"double",
       [](Sample& s) { s.d = -2.0; },
       [](wirecheck::Sample& p) { p.set_d(-2.0); },
       {0x29, 0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
      {"negative zero double is left out", [](Sample& s) { s.d = -0.0; }, [](wirecheck::Sample&) {}, {}},
      {"enum",
       [](Sample& s) { s.e = SkillType::Attack; },
       [](wirecheck::Sample& p) { p.set_e(wirecheck::ATTACK); },
       {0x30, 0x03}},
      {"empty text that may be none is written",
       [](Sample& s) { s.text = ""; },
       [](wirecheck::Sample& p) { p.set_text(""); },
       {0x3A, 0x00}},
      {"text",
       [](Sample& s) { s.text = "hé"; },
       [](wirecheck::Sample& p) { p.set_text("hé"); },
       {0x3A, 0x03, 'h', 0xC3, 0xA9}},
      {"empty text with an empty default is left out",
       [](Sample& s) { s.plainText = ""; },
       [](wirecheck::Sample&) {},
       {}},
      {"text with an empty default",
       [](Sample& s) { s.plainText = "a"; },
       [](wirecheck::Sample& p) { p.set_plaintext("a"); },
       {0x42, 0x01, 'a'}},
      {"empty bytes are written",
       [](Sample& s) { s.data = Bytes{}; },
       [](wirecheck::Sample& p) { p.set_data(""); },
       {0x4A, 0x00}},
      {"nested record of defaults is written empty",
       [](Sample& s) { s.nested.emplace(); },
       [](wirecheck::Sample& p) { p.mutable_nested(); },
       {0x52, 0x00}},
      {"nested record",
       [](Sample& s) { s.nested.emplace().skillTypeInt = 2; },
       [](wirecheck::Sample& p) { p.mutable_nested()->set_skilltypeint(2); },
       {0x52, 0x02, 0x18, 0x02}},
      {"list elements of value 0 are written, unpacked",
       [](Sample& s) {
         // Leaving out defaults applies to members, not to list elements: dropping the 0 would
         // shift the others. Each element repeats the header 58, which is field 11 as a varint.
         s.ints = {0, -1, 3};
       },
       [](wirecheck::Sample& p) {
         p.add_ints(0);
         p.add_ints(-1);
         p.add_ints(3);
       },
       {0x58, 0x00, 0x58, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x58, 0x03}},
      {"list of texts with an empty one",
       [](Sample& s) {
         // The empty text still takes a header and a length of 0, so the list keeps its two
         // elements.
         s.texts = {"", "x"};
       },
       [](wirecheck::Sample& p) {
         p.add_texts("");
         p.add_texts("x");
       },
       {0x62, 0x00, 0x62, 0x01, 'x'}},
      {"list of records",
       [](Sample& s) {
         // The first record is all defaults and shrinks to 6A 00. The second writes just its type,
         // 08 02, because its zero level and zero skillTypeInt are left out.
         s.records = {SkillLevel{}, SkillLevel{SkillType::Setup, 0, 0}};
       },
       [](wirecheck::Sample& p) {
         // Adding an element without setting anything gives an empty message, the counterpart of
         // SkillLevel{}.
         p.add_records();
         p.add_records()->set_type(wirecheck::SETUP);
       },
       {0x6A, 0x00, 0x6A, 0x02, 0x08, 0x02}},
      {"list of enums",
       [](Sample& s) {
         // Serve has the value 0 and is written all the same, as 70 00.
         s.enums = {SkillType::Serve, SkillType::Defence};
       },
       [](wirecheck::Sample& p) {
         p.add_enums(wirecheck::SERVE);
         p.add_enums(wirecheck::DEFENCE);
       },
       {0x70, 0x00, 0x70, 0x01}},
      {"empty list writes nothing", [](Sample& s) { s.doubles = {}; }, [](wirecheck::Sample&) {}, {}},
      {"declared default other than 0 is left out", [](Sample& s) { s.minusOne = -1; }, [](wirecheck::Sample&) {}, {}},
      {"0 differs from a declared default of -1",
       [](Sample& s) { s.minusOne = 0; },
       [](wirecheck::Sample& p) { p.set_minusone(0); },
       {0xA8, 0x01, 0x00}},
      {"empty text marked to omit empty is left out",
       [](Sample& s) { s.omitEmpty = ""; },
       [](wirecheck::Sample&) {},
       {}},
  };
  // Field 20 with the value 0, which every case writes beside its own member.
  const Bytes required{0xA0, 0x01, 0x00};
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sample sample;
    c.set(sample);
    // The required member (tag 20) sorts between 16 and 21.
    Bytes expected = c.expected;
    // A8 is the first header byte of field 21 (21 times 8 is 168). It is the one case here whose
    // bytes follow the required member; a new case for a field above 21 would need this condition
    // widened.
    const bool afterRequired = !expected.empty() && expected[0] == 0xA8;
    expected.insert(afterRequired ? expected.begin() : expected.end(), required.begin(), required.end());
    EXPECT_EQ(Write(sample), expected);

    wirecheck::Sample reference;
    // Set explicitly even though it is 0, because the standard library decides by whether a field
    // was set, not by its value.
    reference.set_requiredcount(0);
    c.setReference(reference);
    EXPECT_EQ(Of(reference.SerializeAsString()), expected);
  }
}

// Every member differs from its default, so every field reaches the wire. A member added to Sample
// needs a value here too, or the round trip will not exercise it. The lists also hold zero and
// empty elements, which must survive.
Sample FullSample() {
  Sample s;
  s.flag = true;
  s.i32 = -7;
  s.i64 = 1LL << 40;
  s.f = 0.25f;
  s.d = 1e300;
  s.e = SkillType::Defence;
  s.text = "text";
  s.plainText = "plain";
  s.data = Bytes{0, 1, 255};
  s.nested.emplace(SkillLevel{SkillType::Attack, 2.5f, 3});
  s.ints = {5, 0, -5};
  s.texts = {"a", "", "c"};
  s.records = {SkillLevel{SkillType::Setup, 1, 2}, SkillLevel{}};
  s.enums = {SkillType::Attack, SkillType::Serve};
  s.doubles = {0.5, -0.0, 3};
  s.blobs = {Bytes{}, Bytes{9}};
  s.requiredCount = 4;
  s.minusOne = 8;
  s.omitEmpty = "o";
  return s;
}

TEST(RecordEncoding, FullRecordRoundTripsAndTheStandardLibraryReadsTheSameValues) {
  const Sample s = FullSample();
  const Bytes bytes = Write(s);
  Sample back;
  ASSERT_TRUE(Read(bytes, back));
  // This proves that reader and writer agree with each other; the checks against the standard
  // library below catch an error that both might share.
  EXPECT_EQ(back, s);

  wirecheck::Sample p;
  ASSERT_TRUE(p.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  EXPECT_TRUE(p.flag());
  EXPECT_EQ(p.i32(), -7);
  EXPECT_EQ(p.i64(), 1LL << 40);
  EXPECT_EQ(p.f(), 0.25f);
  EXPECT_EQ(p.d(), 1e300);
  EXPECT_EQ(p.e(), wirecheck::DEFENCE);
  EXPECT_EQ(p.text(), "text");
  EXPECT_EQ(p.plaintext(), "plain");
  // The length is given because the first byte is 0; without it the string would end there and be
  // empty.
  EXPECT_EQ(p.data(), std::string("\x00\x01\xFF", 3));
  EXPECT_EQ(p.nested().type(), wirecheck::ATTACK);
  EXPECT_EQ(p.nested().level(), 2.5f);
  EXPECT_EQ(p.nested().skilltypeint(), 3);
  ASSERT_EQ(p.ints_size(), 3);
  EXPECT_EQ(p.ints(2), -5);
  ASSERT_EQ(p.texts_size(), 3);
  EXPECT_TRUE(p.texts(1).empty());
  ASSERT_EQ(p.records_size(), 2);
  EXPECT_EQ(p.records(0).skilltypeint(), 2);
  // The default record in the list came over as an empty message, so its type is absent and not
  // merely 0.
  EXPECT_FALSE(p.records(1).has_type());
  ASSERT_EQ(p.enums_size(), 2);
  EXPECT_EQ(p.enums(0), wirecheck::ATTACK);
  ASSERT_EQ(p.doubles_size(), 3);
  EXPECT_TRUE(std::signbit(p.doubles(1))) << "list elements are written whatever their value";
  ASSERT_EQ(p.blobs_size(), 2);
  EXPECT_EQ(p.blobs(1), "\x09");
  EXPECT_EQ(p.requiredcount(), 4);
  EXPECT_EQ(p.minusone(), 8);
  EXPECT_EQ(p.omitempty(), "o");
  // A field written under a wrong number or with a wrong wire type would end up among the unknown
  // fields instead of failing the parse.
  EXPECT_EQ(p.unknown_fields().field_count(), 0);
}

// An optional member must come back in the same state: set and empty, or not set. The wire tells
// them apart by the presence of the field, with a length of 0 for the empty one.
TEST(RecordDecoding, NoneAndEmptyStayApart) {
  Sample s;
  s.text = "";
  Sample back;
  ASSERT_TRUE(Read(Write(s), back));
  ASSERT_TRUE(back.text.has_value());
  EXPECT_EQ(*back.text, "");

  // Its data holds just the required member, so nothing may create the optional members on the
  // way.
  Sample none;
  ASSERT_TRUE(Read(Write(Sample{}), none));
  EXPECT_FALSE(none.text.has_value());
  EXPECT_FALSE(none.nested.has_value());
  EXPECT_FALSE(none.data.has_value());

  Sample emptyNested;
  emptyNested.nested.emplace();
  Sample nestedBack;
  ASSERT_TRUE(Read(Write(emptyNested), nestedBack));
  EXPECT_TRUE(nestedBack.nested.has_value());
}

// The packed form has one header and one length for the whole list. Sample writes its lists
// unpacked, so the data must come from the standard library.
TEST(RecordDecoding, PackedListsReadAsTheUnpackedOnes) {
  wirecheck::PackedSample packed;
  for (int v : {0, 7, -3}) packed.add_ints(v);
  packed.add_enums(wirecheck::SERVE);
  packed.add_enums(wirecheck::ATTACK);
  packed.add_doubles(0.0);
  packed.add_doubles(-1.5);
  const Bytes bytes = Of(packed.SerializeAsString());
  // 5A is field 11 with a length (11 times 8 plus 2); the unpacked form would begin with 58.
  // Without this check the test could pass without ever reading a packed list.
  ASSERT_EQ(bytes[0], 0x5A) << "the reference wrote the packed form";

  Sample read;
  ASSERT_TRUE(Read(bytes, read));
  EXPECT_EQ(read.ints, (std::vector<int32_t>{0, 7, -3}));
  EXPECT_EQ(read.enums, (std::vector<SkillType>{SkillType::Serve, SkillType::Attack}));
  EXPECT_EQ(read.doubles, (std::vector<double>{0.0, -1.5}));
}

// Lists come packed, unpacked, in runs of one field and split by others: every way appends the
// values in the order they come.
TEST(RecordDecoding, ListsAppendInWireOrderHoweverTheyAreSplit) {
  // Copies the value's memory as it is, which matches the wire order on a little-endian machine.
  const auto Double = [](double v) {
    Bytes b(8);
    std::memcpy(b.data(), &v, 8);
    return b;
  };
  const auto Join = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // 7A is field 15 with a length, and 10 is 16 bytes: two doubles of eight bytes each.
  const Bytes packedTwo = Join({{0x7A, 0x10}, Double(1.5), Double(-2)});
  // 79 is field 15 as a single fixed64 value, with no length.
  const Bytes oneUnpacked = Join({{0x79}, Double(3)});
  const Bytes anInt = {0x58, 0x05};
  // The doubles arrive as a packed pair, two single values, one more after an int, an empty packed
  // list and the pair again. The int in between breaks the run, and reading must then go on
  // appending rather than start the list anew.
  const Bytes bytes = Join({packedTwo,
                            oneUnpacked,
                            Join({{0x79}, Double(4)}),
                            anInt,
                            Join({{0x79}, Double(5)}),
                            {0x7A, 0x00},
                            packedTwo,
                            {0x58, 0x06, 0x58, 0x07}});
  Sample read;
  ASSERT_TRUE(Read(bytes, read));
  EXPECT_EQ(read.doubles, (std::vector<double>{1.5, -2, 3, 4, 5, 1.5, -2}));
  EXPECT_EQ(read.ints, (std::vector<int32_t>{5, 6, 7}));

  // An empty packed list adds nothing, to an empty list too.
  Sample empty;
  ASSERT_TRUE(Read(Bytes{0x7A, 0x00}, empty));
  EXPECT_TRUE(empty.doubles.empty());

  // A run stops where the data does.
  Sample cut;
  // After one whole double, the second has a header but just two of its eight bytes.
  EXPECT_FALSE(Read(Join({oneUnpacked, {0x79, 0x00, 0x00}}), cut).ok);
  // A packed list with a cut value fails like one read value by value.
  Sample partial;
  // The length 0C is 12 bytes: one whole double and half of another. The bytes are all there, so
  // it is the value that is cut, not the list.
  const ProtoStatus status = Read(Join({{0x7A, 0x0C}, Double(1), {0, 0, 0, 0}}), partial);
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.error.find("Unexpected end of data"), std::string::npos) << status.error;
}

// Reading the same bytes twice shows what each kind does with a value it already holds: scalars
// are replaced, bytes and lists grow, nested records are merged.
TEST(RecordDecoding, ReadingMergesIntoTheRecord) {
  Sample s;
  s.i32 = 3;
  s.data = Bytes{1};
  s.ints = {1, 2};
  s.nested.emplace().level = 1;
  const Bytes once = Write(s);

  Sample target;
  // The data's nested record holds just a level, as its skillTypeInt is 0 and left out. The 9
  // therefore survives unless the nested record is created afresh.
  target.nested.emplace().skillTypeInt = 9;
  ASSERT_TRUE(Read(once, target));
  ASSERT_TRUE(Read(once, target));
  EXPECT_EQ(target.i32, 3);
  EXPECT_EQ(target.data, Bytes({1, 1})) << "bytes are appended";
  EXPECT_EQ(target.ints, (std::vector<int32_t>{1, 2, 1, 2})) << "lists grow";
  EXPECT_EQ(target.nested->skillTypeInt, 9) << "a nested record is filled in place";
  EXPECT_EQ(target.nested->level, 1);

  // A list split into two runs by another field, and a scalar given twice.
  const Bytes split{0x58, 0x01, 0x10, 0x05, 0x58, 0x02, 0x10, 0x06};
  Sample runs;
  ASSERT_TRUE(Read(split, runs));
  EXPECT_EQ(runs.ints, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(runs.i32, 6) << "the last value stays";
}

// Each case breaks one rule of the wire format or of the descriptor. Headers show the mismatch: 15
// is field 2 with wire type 5, where a varint belongs. F8 07 is field 127, unknown to Sample, and
// even a field that is to be skipped must be complete. In 52 01 18 02 the length covers just the
// header 18, so the 02 behind it must not be taken as its value.
TEST(RecordDecoding, BrokenDataFailsTheRead) {
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"int32 given as fixed32", {0x15, 1, 2, 3, 4}},
      {"float given as varint", {0x20, 0x01}},
      {"text given as varint", {0x38, 0x01}},
      {"nested record given as varint", {0x50, 0x01}},
      {"int list given as fixed64", {0x59, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"text list given as varint", {0x60, 0x01}},
      {"known tag given as group", {0x0B, 0x0C}},
      {"truncated varint", {0x10, 0xFF}},
      {"varint longer than ten bytes", {0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"length beyond the data", {0x3A, 0x05, 'a'}},
      {"truncated fixed32", {0x25, 0x00, 0x00}},
      {"field number 0", {0x00, 0x01}},
      {"wire type 6", {0x0E}},
      {"nested record that ends inside a field", {0x52, 0x01, 0x18, 0x02}},
      {"packed list that ends inside a value", {0x5A, 0x01, 0xFF}},
      {"unknown field truncated", {0xF8, 0x07}},
      {"unterminated unknown group", {0xFB, 0x07, 0x08, 0x01}},
      {"stray end of group", {0xFC, 0x07}},
      {"undeclared enum value", {0x30, 0x04}},
      {"negative enum value", {0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
      {"undeclared enum value in a list", {0x70, 0x01, 0x70, 0x07}},
      {"undeclared enum value in a packed list", {0x72, 0x02, 0x01, 0x09}},
      {"undeclared enum value in a nested record", {0x52, 0x02, 0x08, 0x05}},
  };
  for (const auto& [name, data] : cases) {
    SCOPED_TRACE(name);
    // A fresh record for each case, so that nothing read by one can influence the next.
    Sample s;
    ProtoStatus status = Read(data, s);
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.error.empty());
  }
}

// Pins the whole message, which carries the enum's name and the number found in the data.
TEST(RecordDecoding, UndeclaredEnumErrorNamesTheEnum) {
  Sample s;
  EXPECT_EQ(Read(Bytes{0x30, 0x04}, s).error, "No ProtoModels.SkillType enum is mapped to the wire-value 4");
}

// A value without a declaration must be refused wherever it sits: in a member, a list or a nested
// record. Position 1 in the message is just behind the one-byte header 30, since the members
// before `e` are defaults and write nothing.
TEST(RecordEncoding, UndeclaredEnumValueFailsTheWrite) {
  Sample bad;
  bad.e = static_cast<SkillType>(4);
  ProtoStatus status = WriteStatus(bad);
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(status.error, "No wire-value is mapped to the enum ProtoModels.SkillType.4 at position 1");

  Sample inList;
  inList.enums = {SkillType::Serve, static_cast<SkillType>(-1)};
  EXPECT_FALSE(WriteStatus(inList).ok);

  Sample inNested;
  inNested.nested.emplace().type = static_cast<SkillType>(9);
  EXPECT_FALSE(WriteStatus(inNested).ok);
}

// Negative, sparse and with one far value, so a check of the smallest and largest value alone
// would accept numbers that are not declared.
enum class Sparse : int32_t { Low = -2, Zero = 0, Two = 2, Far = 1000 };
// The parameter has no name because only its type counts: it selects the descriptor that belongs
// to this enum.
const EnumDescriptor& ProtoEnumDescriptor(Sparse) {
  // The values are listed out of order, so a lookup that needs them sorted has to see to that
  // itself.
  static const EnumDescriptor d("Test.Sparse", {1000, -2, 0, 2});
  return d;
}

struct WithSparse {
  Sparse one = Sparse::Zero;
  std::vector<Sparse> many;
  static const RecordDescriptor<WithSparse>& Descriptor() {
    static const RecordDescriptor<WithSparse> d("Test.WithSparse", {
                                                                       Field(1, "one", &WithSparse::one),
                                                                       Field(2, "many", &WithSparse::many),
                                                                   });
    return d;
  }
};

TEST(RecordEncoding, OnlyDeclaredEnumValuesAreWrittenOrRead) {
  struct Case {
    int32_t value;
    bool declared;
  };
  // SkillType is declared without gaps (0 to 3), Sparse with gaps.
  for (const Case c : {Case{0, true}, Case{3, true}, Case{-1, false}, Case{4, false}}) {
    SCOPED_TRACE(c.value);
    Sample s;
    s.e = static_cast<SkillType>(c.value);
    EXPECT_EQ(WriteStatus(s).ok, c.declared);
    // Back to a declared value, so that a refusal now can come just from the list element.
    s.e = SkillType::Serve;
    s.enums = {SkillType::Attack, static_cast<SkillType>(c.value)};
    EXPECT_EQ(WriteStatus(s).ok, c.declared);
  }
  // Takes both ends, their neighbours on either side and numbers inside the gaps, such as 1
  // between 0 and 2.
  for (const Case c : {Case{-2, true}, Case{2, true}, Case{1000, true}, Case{-3, false}, Case{-1, false},
                       Case{1, false}, Case{3, false}, Case{999, false}, Case{1001, false}}) {
    SCOPED_TRACE(c.value);
    WithSparse w;
    w.one = static_cast<Sparse>(c.value);
    EXPECT_EQ(WriteStatus(w).ok, c.declared);
    w.one = Sparse::Zero;
    w.many = {static_cast<Sparse>(c.value)};
    EXPECT_EQ(WriteStatus(w).ok, c.declared);
    WithSparse back;
    // Encoded by hand, because the writer refuses the undeclared values that the reader is to be
    // tried with. 08 is the header of `one`.
    Bytes bytes{0x08};
    // Widened with its sign, as enums are on the wire: -2 becomes FE, eight FF bytes and 01.
    const auto wire = static_cast<uint64_t>(static_cast<int64_t>(c.value));
    // Emits seven bits at a time and stops after the first group below 80, so 0 still gives one
    // byte. For 1000, which is 7 times 128 plus 104, it gives E8 07.
    for (uint64_t v = wire;; v >>= 7) {
      bytes.push_back(static_cast<uint8_t>(v < 0x80 ? v : (v & 0x7F) | 0x80));
      if (v < 0x80) break;
    }
    EXPECT_EQ(Read(bytes, back).ok, c.declared);
  }
}

// Numbers and flags far up the tag range: headers of two to five bytes.
struct HighTags {
  bool flag = false;
  int32_t i32 = 0;
  int64_t i64 = 0;
  float f = 0;
  double d = 0;
  static const RecordDescriptor<HighTags>& Descriptor() {
    // Each number is the first to need a longer header, except 15, the last that fits one byte (15
    // times 8 is 120). 16 needs two bytes, 2048 three and 262144 four; the last is the highest
    // number protobuf allows and needs five.
    static const RecordDescriptor<HighTags> d("Test.HighTags", {
                                                                   Field(15, "flag", &HighTags::flag),
                                                                   Field(16, "i32", &HighTags::i32),
                                                                   Field(2048, "i64", &HighTags::i64),
                                                                   Field(262144, "f", &HighTags::f),
                                                                   Field((1 << 29) - 1, "d", &HighTags::d),
                                                               });
    return d;
  }
};

// The last header is (2^29 - 1) times 8 plus 1 for fixed64, FFFFFFF9, which as a varint is F9 FF
// FF FF 0F. A header cut to fewer bytes or bits would show here.
TEST(RecordEncoding, HeadersOfEveryLengthPrecedeTheirValues) {
  HighTags h;
  h.flag = true;
  h.i32 = -1;
  h.i64 = 300;
  h.f = 1.5f;
  h.d = -2.0;
  const Bytes expected = Concat({
      {0x78, 0x01},
      {0x80, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
      {0x80, 0x80, 0x01, 0xAC, 0x02},
      {0x85, 0x80, 0x80, 0x01, 0x00, 0x00, 0xC0, 0x3F},
      {0xF9, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0, 0, 0, 0x00, 0xC0},
  });
  EXPECT_EQ(Write(h), expected);
  EXPECT_EQ(Write(HighTags{}), Bytes{});
}

// Nested records in a member and in a list, then a plain member after them.
struct Outer {
  Nested<Sample> inner;
  std::vector<Sample> list;
  // Comes after the nested records, so a body moved or measured wrongly would also displace this
  // field.
  int32_t after = 0;

  static const RecordDescriptor<Outer>& Descriptor() {
    static const RecordDescriptor<Outer> d("Test.Outer", {
                                                             Field(1, "inner", &Outer::inner),
                                                             Field(2, "list", &Outer::list),
                                                             Field(3, "after", &Outer::after),
                                                         });
    return d;
  }
};

// The length comes before the body but is known only once the body is written, so a longer prefix
// has to make room. The sizes lie on both sides of the steps from one byte to two and from two to
// three, and the last is the first to need four.
TEST(RecordEncoding, NestedLengthsOfEveryWidthPrecedeTheirBodies) {
  // Bodies of 127, 128, 16383, 16384 and 2^21 bytes: length prefixes of one to four bytes.
  for (const size_t body : {size_t{127}, size_t{128}, size_t{16383}, size_t{16384}, size_t{1} << 21}) {
    SCOPED_TRACE(body);
    const Bytes emptyBytes = Write(Sample{});  // the required member only
    Sample sample;
    // Field 8's header and length, then the text.
    const size_t textLength = body - emptyBytes.size() - 1 - (body < 130 ? 1 : body < 16390 ? 2 : 3);
    // The text makes up what the other bytes leave: for a body of 127 that is 127 - 3 - 1 - 1 =
    // 122 characters, after the required member, the header 42 and a one-byte length.
    sample.plainText.assign(textLength, 'x');
    const Bytes sampleBytes = Write(sample);
    // Confirms the arithmetic above; with a body of another size the test would miss the step it
    // is meant for.
    ASSERT_EQ(sampleBytes.size(), body);
    Bytes prefix;
    // The expected length prefix, worked out independently of the writer: 127 gives 7F, 128 gives
    // 80 01.
    for (size_t v = body;; v >>= 7) {
      prefix.push_back(static_cast<uint8_t>(v < 0x80 ? v : (v & 0x7F) | 0x80));
      if (v < 0x80) break;
    }
    Outer outer;
    outer.inner.emplace(sample);
    // A short record between two long ones, so prefixes of different widths follow each other in
    // one list.
    outer.list = {sample, Sample{}, sample};
    outer.after = 7;
    EXPECT_EQ(Write(outer), Concat({{0x0A},
                                    prefix,
                                    sampleBytes,
                                    {0x12},
                                    prefix,
                                    sampleBytes,
                                    {0x12, static_cast<uint8_t>(emptyBytes.size())},
                                    emptyBytes,
                                    {0x12},
                                    prefix,
                                    sampleBytes,
                                    {0x18, 0x07}}));
  }
}

TEST(RecordDecoding, PlainRecordsDropUnknownFieldsOfEveryWireType) {
  // Unknown 30 varint, 31 fixed64, 32 length-delimited, 33 group holding a field, 34 fixed32.
  const Bytes unknown{0xF0, 0x01, 0x05, 0xF9, 0x01, 1,    2,    3,    4,    5,    6, 7, 8, 0x82, 0x02,
                      0x01, 'z',  0x8B, 0x02, 0x08, 0x01, 0x8C, 0x02, 0x95, 0x02, 1, 2, 3, 4};
  const Bytes data = Concat({unknown, {0x08, 0x07}});
  // The unknown fields come first, so `a` is found only if each of them is skipped by exactly its
  // own length. The group has no length and ends at its matching end header, 8C 02.
  Plain plain;
  ASSERT_TRUE(Read(data, plain));
  EXPECT_EQ(plain.a, 7);
  EXPECT_EQ(Write(plain), Bytes({0x08, 0x07}));
}

// The data mixes known and unknown fields and has field 5 before field 1. Writing puts the known
// ones first, by number, and then the kept bytes unchanged in their order of arrival.
TEST(RecordDecoding, KeepingRecordsWriteUnknownFieldsBackAfterTheKnownOnes) {
  const Bytes unknownA{0xF0, 0x01, 0x05};                    // 30: varint 5
  const Bytes unknownB{0x8B, 0x02, 0x08, 0x01, 0x8C, 0x02};  // 33: a group
  const Bytes data = Concat({unknownA, {0x2A, 0x01, 'b'}, unknownB, {0x08, 0x02}});
  Keeping keeping;
  ASSERT_TRUE(Read(data, keeping));
  EXPECT_EQ(keeping.a, 2);
  EXPECT_EQ(keeping.b, "b");
  EXPECT_EQ(keeping.extensions, Concat({unknownA, unknownB}));
  EXPECT_EQ(Write(keeping), Concat({{0x08, 0x02, 0x2A, 0x01, 'b'}, unknownA, unknownB}));
}

// The same members read by the lenient and by the strict rules.
struct Flags {
  bool one = false;
  std::vector<int32_t> counts;
  int32_t number = 0;
  bool operator==(const Flags&) const = default;
  static const RecordDescriptor<Flags>& Descriptor() {
    static const RecordDescriptor<Flags> d("Test.Flags", {
                                                             Field(1, "one", &Flags::one),
                                                             Field(2, "counts", &Flags::counts),
                                                             Field(3, "number", &Flags::number),
                                                         });
    return d;
  }
};

// Has the same names, numbers and kinds as Flags, so that one piece of data can be given to both
// and any difference comes from the rules.
struct StrictFlags {
  bool one = false;
  std::vector<int32_t> counts;
  int32_t number = 0;
  static const RecordDescriptor<StrictFlags>& Descriptor() {
    // The null pointer stands where Keeping passes its extensions member: this record has no store
    // for unknown fields and needs the argument just to reach the rules behind it.
    static const RecordDescriptor<StrictFlags> d("Test.StrictFlags",
                                                 {
                                                     Field(1, "one", &StrictFlags::one),
                                                     Field(2, "counts", &StrictFlags::counts),
                                                     Field(3, "number", &StrictFlags::number),
                                                 },
                                                 nullptr, ReadRules::Strict);
    return d;
  }
};

// The two rule sets differ here just in the flag's value: 2 and the ten-byte varint are refused by
// the strict one alone. A wrong wire type fails under both, and a packed number list is read by
// both.
TEST(RecordDecoding, StrictRecordsRefuseFlagsOtherThanZeroAndOne) {
  struct Case {
    const char* name;
    Bytes data;
    bool lenientReads;
    bool strictReads;
  };
  const std::vector<Case> cases = {
      {"flag 1", {0x08, 0x01}, true, true},
      {"flag 0", {0x08, 0x00}, true, true},
      {"flag 2", {0x08, 0x02}, true, false},
      {"flag of ten bytes", {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, true, false},
      {"number as fixed32", {0x1D, 1, 0, 0, 0}, false, false},
      {"number as fixed64", {0x19, 1, 0, 0, 0, 0, 0, 0, 0}, false, false},
      {"flag as fixed32", {0x0D, 1, 0, 0, 0}, false, false},
      {"number list packed", {0x12, 0x02, 0x01, 0x02}, true, true},
      {"number list as fixed32", {0x15, 1, 0, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Flags lenient;
    EXPECT_EQ(Read(c.data, lenient).ok, c.lenientReads);
    StrictFlags strict;
    EXPECT_EQ(Read(c.data, strict).ok, c.strictReads);
  }
  Flags lenient;
  ASSERT_TRUE(Read(Bytes{0x08, 0x02}, lenient));
  EXPECT_TRUE(lenient.one) << "the save records read any non-zero flag as true, as the standard library does";
  StrictFlags strict;
  // The message names the field, its number and the value found; position 1 is where the value
  // starts, behind the header 08.
  EXPECT_EQ(Read(Bytes{0x08, 0x02}, strict).error, "Malformed flag one (field 1): varint 2 at position 1");
}

// A record that holds itself: nesting as deep as the input says.
struct Chain {
  int32_t depth = 0;
  // Chain is still incomplete at this point, so Nested has to hold its value indirectly; an inline
  // value could not compile.
  Nested<Chain> next;
  static const RecordDescriptor<Chain>& Descriptor() {
    static const RecordDescriptor<Chain> d("Test.Chain", {
                                                             Field(1, "depth", &Chain::depth),
                                                             Field(2, "next", &Chain::next),
                                                         });
    return d;
  }
};

// `levels` records each nested in the one before: the headers first, the lengths worked out
// from the inside.
Bytes ChainOf(int levels) {
  // Counts the bytes a length takes as a varint: 127 takes one, 128 takes two.
  auto varintSize = [](size_t v) {
    size_t n = 1;
    for (; v >= 0x80; v >>= 7) ++n;
    return n;
  };
  // Entry i is the size of everything from level i inwards, and the extra last entry is the empty
  // innermost body.
  std::vector<size_t> inner(static_cast<size_t>(levels) + 1, 0);
  for (int i = levels - 1; i >= 0; --i) {
    const size_t below = inner[static_cast<size_t>(i) + 1];
    // One header byte, the length prefix and the body below it. For two levels the entries are 4,
    // 2 and 0, and the result is 12 02 12 00.
    inner[static_cast<size_t>(i)] = 1 + varintSize(below) + below;
  }
  Bytes out;
  // A plain loop is enough, since every body runs to the end of the data and nothing follows the
  // innermost one. It also lets the test build very deep chains without recursion.
  for (int i = 0; i < levels; ++i) {
    out.push_back(0x12);
    for (size_t v = inner[static_cast<size_t>(i) + 1];; v >>= 7) {
      out.push_back(static_cast<uint8_t>(v < 0x80 ? v : (v & 0x7F) | 0x80));
      if (v < 0x80) break;
    }
  }
  return out;
}

// The limit counts nested records below the root: exactly kMaxNestingDepth of them are read, one
// more is refused.
TEST(RecordDecoding, NestingDepthIsBounded) {
  Chain deepest;
  ASSERT_TRUE(Read(ChainOf(kMaxNestingDepth), deepest));
  int levels = 0;
  // Walks the chain itself rather than trusting the status, so a read that stopped early without
  // an error would be noticed.
  for (const Chain* c = &deepest; c->next; c = c->next.get()) ++levels;
  EXPECT_EQ(levels, kMaxNestingDepth);
  EXPECT_EQ(Write(deepest), ChainOf(kMaxNestingDepth)) << "the outer lengths take two bytes";

  Chain tooDeep;
  ProtoStatus status = Read(ChainOf(kMaxNestingDepth + 1), tooDeep);
  EXPECT_FALSE(status.ok);
  EXPECT_NE(status.error.find("Nested more than 100 deep"), std::string::npos) << status.error;
  // A crafted input far deeper than any stack could take fails the same way.
  Chain crafted;
  EXPECT_FALSE(Read(ChainOf(100000), crafted).ok);
}

// The limit stands for the whole list, however its elements arrive, and reaching it exactly is
// still allowed.
TEST(RecordDecoding, ListLengthIsBounded) {
  for (const size_t count : {kMaxListElements, kMaxListElements + 1}) {
    SCOPED_TRACE(count);
    Bytes packed{0x5A};
    // Writes the length as a varint; 1048576 becomes 80 80 40. The loop would write nothing for 0,
    // which does not occur here.
    for (size_t length = count; length != 0; length >>= 7)
      packed.push_back(static_cast<uint8_t>(length < 0x80 ? length : (length & 0x7F) | 0x80));
    // Each element is the one-byte varint 1, so the length in bytes is also the number of
    // elements.
    packed.resize(packed.size() + count, 0x01);
    Sample s;
    ProtoStatus status = Read(packed, s);
    EXPECT_EQ(status.ok, count == kMaxListElements) << status.error;
    if (!status.ok) {
      EXPECT_EQ(status.error, "List ints (field 11) holds more than 1048576 elements");
    }
  }
  // Packed floating-point values count the same way, added to what the list holds.
  for (const size_t count : {kMaxListElements - 1, kMaxListElements}) {
    SCOPED_TRACE(count);
    const size_t length = count * 8;
    Bytes packed{0x79, 0, 0, 0, 0, 0, 0, 0, 0, 0x7A};
    for (size_t l = length; l != 0; l >>= 7) packed.push_back(static_cast<uint8_t>(l < 0x80 ? l : (l & 0x7F) | 0x80));
    packed.resize(packed.size() + length, 0x00);
    Sample s;
    ProtoStatus status = Read(packed, s);
    EXPECT_EQ(status.ok, count + 1 == kMaxListElements) << status.error;
    if (!status.ok) {
      EXPECT_EQ(status.error, "List doubles (field 15) holds more than 1048576 elements");
    }
  }
  // Unpacked elements count the same way, also across fields.
  Flags flags;
  // Filled directly up to the limit, so the single value read next, 10 01, is the one too many.
  flags.counts.assign(kMaxListElements, 7);
  EXPECT_FALSE(Read(Bytes{0x10, 0x01}, flags).ok);
}

// Unlike the descriptor's Read used above, ProtoSerializer::Decode promises all or nothing for the
// target, for a root enum as well as for a record.
TEST(RecordDecoding, AFailedMergeLeavesTheRecordAsItWas) {
  SkillType root = SkillType::Setup;
  EXPECT_FALSE(ProtoSerializer::Decode(Bytes{0x08, 0x09}, root));
  EXPECT_EQ(root, SkillType::Setup);
  // The broken data below first sets skillTypeInt to 5 (18 05) and then gives the undeclared type
  // 9 (08 09). All three members start away from their defaults, so a reset would be noticed as
  // well as a partial merge.
  SkillLevel level{SkillType::Attack, 2.5f, 3};
  const SkillLevel before = level;
  // A good member, then a broken one: nothing of the first stays.
  ProtoStatus status = ProtoSerializer::Decode(Bytes{0x18, 0x05, 0x08, 0x09}, level);
  EXPECT_FALSE(status.ok);
  EXPECT_EQ(level, before);
  ASSERT_TRUE(ProtoSerializer::Decode(Bytes{0x18, 0x05}, level));
  EXPECT_EQ(level.skillTypeInt, 5) << "a good merge still takes effect";
  // The data did not mention the type, so a merge has to leave it alone.
  EXPECT_EQ(level.type, SkillType::Attack);
}

// An enum has no record around it, so it travels as if it were the single field 1 of one, with the
// header 08.
TEST(RecordEncoding, RootEnumsAreFieldOneAndRefuseUndeclaredValues) {
  EXPECT_EQ(ProtoSerializer::Encode(SkillType::Serve), Bytes({0x08, 0x00})) << "0 is written too";
  EXPECT_EQ(ProtoSerializer::Encode(SkillType::Attack), Bytes({0x08, 0x03}));
  std::vector<uint8_t> out;
  ProtoStatus status = ProtoSerializer::Encode(static_cast<SkillType>(7), out);
  EXPECT_EQ(status.error, "No wire-value is mapped to the enum ProtoModels.SkillType.7 at position 1");
  // A failed encode must not leave behind the header it had begun with.
  EXPECT_TRUE(out.empty());
  // Without a target to merge into, Decode starts from the value 0, which is Serve, and empty data
  // is valid.
  EXPECT_EQ(ProtoSerializer::Decode<SkillType>(Bytes{}), SkillType::Serve);
  EXPECT_EQ(ProtoSerializer::Decode<SkillType>(Bytes{0x08, 0x02}), SkillType::Setup);
  SkillType value = SkillType::Serve;
  EXPECT_EQ(ProtoSerializer::Decode(Bytes{0x08, 0x07}, value).error,
            "No ProtoModels.SkillType enum is mapped to the wire-value 7");
  EXPECT_FALSE(ProtoSerializer::Decode<SkillType>(Bytes{0x08, 0x2A}).has_value());
  EXPECT_FALSE(ProtoSerializer::Decode<SkillType>(Bytes{0x0D, 0, 0, 0, 0}).has_value());
}

// An empty Nested equals another empty one but not one that holds a value, and two that hold
// values compare those values, not where they are stored.
TEST(Nested, CopiesAreDeepAndEqualityComparesValues) {
  Nested<SkillLevel> a;
  Nested<SkillLevel> b;
  EXPECT_EQ(a, b);
  a.emplace().level = 2;
  EXPECT_NE(a, b);
  b = a;
  EXPECT_EQ(a, b);
  // Changing the copy must leave `a` at 2; if both shared one value, `a` would now hold 3.
  b->level = 3;
  EXPECT_EQ(a->level, 2);
  // The value goes over to `moved`, and `b` is not looked at again.
  Nested<SkillLevel> moved = std::move(b);
  EXPECT_EQ(moved->level, 3);
  moved.reset();
  EXPECT_FALSE(moved);
}

}  // namespace
