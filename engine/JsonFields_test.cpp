/*
 * Feeds parsed text through tables that bind JSON keys to struct members, then checks the stored
 * values and the full wording of the refusals. The table for Sample is shared by the tests, while
 * Inner brings its own inside from_json, which is what makes paths such as items[1].count
 * reachable. Errors are compared as whole strings, so a change of wording in the reader fails
 * here. The bounds test passes its floats through the same reader first, so that they carry the
 * rounding a file would give them.
 */
#include "engine/JsonFields.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/Json.h"

namespace {

using nlohmann::json;

enum class Kind { A = 0, B = 1 };

struct Inner {
  int count = 1;
  // The components differ from one another, so reading only x shows that y and z kept 2 and 3.
  engine::Vector3 at{1, 2, 3};
};

// nlohmann finds this through Inner's namespace, so it has to stay beside the type. It writes into
// the v it is given, and members whose keys are absent keep what v held.
void from_json(const json& j, Inner& v) {
  static const engine::json::Fields<Inner> fields =
      engine::json::Fields<Inner>().Add("count", &Inner::count).Add("at", &Inner::at);
  fields.Read(j, v);
}

struct Sample {
  bool flag = false;
  // Holds -128 to 127, which makes 200 a whole number of the right type that still does not fit.
  int8_t small = 0;
  uint16_t unsignedValue = 0;
  float ratio = 0.5f;
  std::string name = "default";
  Kind kind = Kind::A;
  std::vector<Inner> items;
  std::optional<int> maybe;
  std::map<std::string, int> byName;
  // Has no key of its own name; the custom reader for "doubled" fills it.
  int custom = 0;
};

const engine::json::Fields<Sample>& SampleFields() {
  // Built on the first call and shared afterwards; reading does not change the table, so the tests
  // cannot affect one another through it.
  static const engine::json::Fields<Sample> fields = engine::json::Fields<Sample>()
                                                         .Add("flag", &Sample::flag)
                                                         .Add("small", &Sample::small)
                                                         .Add("unsignedValue", &Sample::unsignedValue)
                                                         .Add("ratio", &Sample::ratio)
                                                         .Add("name", &Sample::name)
                                                         .Add("kind", &Sample::kind)
                                                         .Add("items", &Sample::items)
                                                         .Add("maybe", &Sample::maybe)
                                                         .Add("byName", &Sample::byName)
                                                         .Custom("doubled", [](const json& v, Sample& s) {
                                                           // A value of the wrong type throws here, before the
                                                           // doubling, and the error still carries the key
                                                           // "doubled".
                                                           engine::json::ReadValue(v, s.custom);
                                                           s.custom *= 2;
                                                         });
  return fields;
}

TEST(JsonFieldsTest, KeysPresentOverwriteAndMissingOrNullKeysKeepTheDefaults) {
  Sample s;
  // unsignedValue is missing and name is null: the two ways a key can leave its default alone. The
  // ratio is written as a whole number, which a float member accepts.
  SampleFields().Read(json::parse(R"({"flag": true, "small": -3, "ratio": 2, "name": null, "kind": 1,
      "items": [{"count": 4}, {"at": {"x": 9}}], "maybe": 5, "byName": {"a": 1}, "doubled": 21})"),
                      s);
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.small, -3);
  EXPECT_FLOAT_EQ(s.ratio, 2.0f);
  EXPECT_EQ(s.name, "default");
  EXPECT_EQ(s.kind, Kind::B);
  ASSERT_EQ(s.items.size(), 2u);
  EXPECT_EQ(s.items[0].count, 4);
  // The first item has no "at" and the second gives only x, so defaults survive at both levels of
  // nesting.
  EXPECT_EQ(s.items[0].at, (engine::Vector3{1, 2, 3}));
  EXPECT_EQ(s.items[1].count, 1);
  EXPECT_EQ(s.items[1].at, (engine::Vector3{9, 2, 3}));
  EXPECT_EQ(s.maybe, 5);
  EXPECT_EQ(s.byName, (std::map<std::string, int>{{"a", 1}}));
  // 21 is read first and then doubled to 42.
  EXPECT_EQ(s.custom, 42);
}

TEST(JsonFieldsTest, UnknownKeysWrongTypesAndOutOfRangeValuesNameTheirPath) {
  // Whole numbers that do not fit are told apart from numbers with a fraction: 1e300 is out of
  // range for unsignedValue, while 1.5 is not a whole number for small. Paths join keys with dots
  // and put list indices, counted from 0, in brackets. A wrong value at the top has no path, so
  // its message starts without one.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"flg": true})", "flg: unknown key"},
      {R"({"flag": 1})", "flag: expected true or false, got number 1"},
      {R"({"small": 200})", "small: out of range: number 200"},
      {R"({"small": 1.5})", "small: expected a whole number, got number 1.5"},
      {R"({"small": "1"})", "small: expected a whole number, got string \"1\""},
      {R"({"unsignedValue": -1})", "unsignedValue: out of range: number -1"},
      {R"({"unsignedValue": 1e300})", "unsignedValue: out of range: number 1e+300"},
      {R"({"ratio": 1e300})", "ratio: out of range: number 1e+300"},
      {R"({"ratio": "x"})", "ratio: expected a number, got string \"x\""},
      {R"({"name": 3})", "name: expected a text, got number 3"},
      {R"({"kind": 1e10})", "kind: out of range: number 10000000000.0"},
      {R"({"items": {}})", "items: expected a list, got object {}"},
      {R"({"items": [{}, {"count": true}]})", "items[1].count: expected a whole number, got boolean true"},
      {R"({"items": [{"at": {"x": 1, "q": 2}}]})", "items[0].at.q: unknown key"},
      {R"({"byName": {"a": "b"}})", "byName.a: expected a whole number, got string \"b\""},
      {R"({"doubled": false})", "doubled: expected a whole number, got boolean false"},
      {R"([1])", "expected an object, got array [1]"},
  };
  for (const auto& c : cases) {
    // A fresh Sample per case, so nothing read before a refusal reaches the next one.
    Sample s;
    try {
      SampleFields().Read(json::parse(c.text), s);
      // Reached only if Read did not throw. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const engine::json::SchemaError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
}

// A float read from a file that writes a bound itself is within it, although no float holds
// 0.0001 or 0.1 exactly; the next float beyond the bound is not. Doubles and whole numbers keep
// their exact bounds.
TEST(JsonFieldsTest, NumbersAreKeptWithinTheirBoundsInTheirOwnPrecision) {
  // Turns both outcomes into text, so one comparison covers acceptance and the exact refusal. The
  // auto parameter keeps a float a float; a double parameter would lose the precision the check
  // depends on.
  const auto within = [](auto value, double min, double max) {
    try {
      engine::json::RequireWithin("k", value, min, max);
      return std::string("ok");
    } catch (const engine::json::SchemaError& e) {
      return std::string(e.what());
    }
  };
  const auto readFloat = [](const char* text) {
    Sample s;
    SampleFields().Read(json::parse(text), s);
    return s.ratio;
  };
  // The nearest float to 0.0001 is about 0.0000999999975, below the bound when compared as a
  // double, so the bound has to be rounded to float as well.
  EXPECT_EQ(within(readFloat(R"({"ratio": 0.0001})"), 0.0001, 1), "ok");
  EXPECT_EQ(within(readFloat(R"({"ratio": 1})"), 0.0001, 1), "ok");
  // The same at the upper end: the nearest float to 0.1 is about 0.1000000015, just above it.
  EXPECT_EQ(within(readFloat(R"({"ratio": 0.1})"), 0.0, 0.1), "ok");
  // With both bounds equal, just the one float nearest to 0.3 passes.
  EXPECT_EQ(within(readFloat(R"({"ratio": 0.3})"), 0.3, 0.3), "ok");
  // One float step below the bound is refused, although the message prints both numbers as 0.0001.
  EXPECT_EQ(within(std::nextafter(0.0001f, 0.0f), 0.0001, 1), "k: expected a number from 0.0001 to 1, got 0.0001");
  EXPECT_EQ(within(std::nextafter(0.1f, 1.0f), 0.0, 0.1), "k: expected a number from 0 to 0.1, got 0.1");
  // NaN compares false with both bounds, so testing only for "below min" or "above max" would let
  // it through.
  EXPECT_EQ(within(std::nanf(""), 0.0, 1.0), "k: expected a number from 0 to 1, got nan");
  EXPECT_EQ(within(std::numeric_limits<float>::max(), 0.0, 1e300), "ok");
  // 1e300 is beyond the float range, so rounding that bound to float must not end up admitting
  // infinity.
  EXPECT_NE(within(std::numeric_limits<float>::infinity(), 0.0, 1e300), "ok");
  EXPECT_EQ(within(std::numeric_limits<float>::infinity(), 0.0, 1e6),
            "k: expected a number from 0 to 1000000, got inf");
  // The cast keeps the float's rounding error but makes the value a double, which gets no leeway.
  EXPECT_EQ(within(static_cast<double>(0.0001f), 0.0001, 1), "k: expected a number from 0.0001 to 1, got 0.0001");
  EXPECT_EQ(within(0.0001, 0.0001, 1), "ok");
  EXPECT_EQ(within(64, 0, 64), "ok");
  EXPECT_EQ(within(65, 0, 64), "k: expected a number from 0 to 64, got 65");
}

// Naming a refused value once recursed through it: a deep one overflowed the stack.
TEST(JsonFieldsTest, ADeeplyNestedValueIsRefusedWithoutShowingIt) {
  // Deep enough that one call per level would exhaust a usual stack.
  const size_t depth = 200000;
  const std::string deepList = std::string(depth, '[') + std::string(depth, ']');
  std::string deepObject;
  for (size_t i = 0; i < depth; ++i) deepObject += "{\"a\":";
  deepObject += "1" + std::string(depth, '}');
  const struct {
    const char* key;
    // A reference, since the texts are 400,000 and 1,200,001 characters long; both strings outlive
    // the table.
    const std::string& value;
    const char* error;
  } cases[] = {
      {"small", deepList, "small: expected a whole number, got array [...]"},
      {"name", deepList, "name: expected a text, got array [...]"},
      {"flag", deepObject, "flag: expected true or false, got object {...}"},
  };
  for (const auto& c : cases) {
    Sample s;
    try {
      SampleFields().Read(json::parse(std::string("{\"") + c.key + "\": " + c.value + "}"), s);
      ADD_FAILURE() << c.key << " was accepted";
    } catch (const engine::json::SchemaError& e) {
      // The key alone identifies the case; adding the value to a failure message would print the
      // whole nested text.
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // Shallow values are still shown.
  Sample s;
  // The try block below would pass silently if nothing were thrown, so the throw itself is checked
  // here first.
  EXPECT_THROW(SampleFields().Read(json::parse(R"({"small": [[[1]]]})"), s), engine::json::SchemaError);
  try {
    SampleFields().Read(json::parse(R"({"small": [[[1]]]})"), s);
  } catch (const engine::json::SchemaError& e) {
    EXPECT_EQ(std::string(e.what()), "small: expected a whole number, got array [[[1]]]");
  }
}

TEST(JsonFieldsTest, WholeNumbersWrittenAsDecimalsAndUnknownKeysOfRepliesAreAccepted) {
  Sample s;
  // 12.0 has a decimal point but no fraction, and 65535 is the largest uint16_t, so both must be
  // stored exactly.
  SampleFields().Read(json::parse(R"({"small": 12.0, "unsignedValue": 65535})"), s);
  EXPECT_EQ(s.small, 12);
  EXPECT_EQ(s.unsignedValue, 65535);

  struct Reply {
    int code = 0;
  };
  // Without IgnoreUnknownKeys, "extra" would be refused as "flg" is above.
  static const auto replyFields = engine::json::Fields<Reply>().Add("code", &Reply::code).IgnoreUnknownKeys();
  Reply r;
  replyFields.Read(json::parse(R"({"code": 3, "extra": [1, 2]})"), r);
  EXPECT_EQ(r.code, 3);
}

}  // namespace
