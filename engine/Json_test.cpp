/*
 * Reads whole structs and colours through nlohmann's get and get_to, checking that absent keys
 * keep their defaults and that bad values throw SchemaError. Record is converted by the from_json
 * beside it, whose table decides which keys exist.
 */
#include "engine/Json.h"

#include <gtest/gtest.h>

namespace {

enum class Mode { A = 0, B = 1, C = 2 };

struct Record {
  // The defaults here are not zero or empty, so a kept default differs from a member that was
  // merely cleared.
  int count = 3;
  std::string name = "default";
  Mode mode = Mode::A;
  engine::Vector3 offset{1, 2, 3};
};

// get<Record>() makes a default Record and passes it in, so the member initialisers serve as the
// defaults for missing keys.
void from_json(const nlohmann::json& j, Record& r) {
  static const auto fields = engine::json::Fields<Record>()
                                 .Add("count", &Record::count)
                                 .Add("name", &Record::name)
                                 .Add("mode", &Record::mode)
                                 .Add("offset", &Record::offset);
  fields.Read(j, r);
}

TEST(JsonTest, OnlyPresentKeysOverwriteDefaults) {
  struct Case {
    const char* text;
    int count;
    const char* name;
    Mode mode;
    engine::Vector3 offset;
  };
  const Case cases[] = {
      {"{}", 3, "default", Mode::A, {1, 2, 3}},
      {R"({"count": 7})", 7, "default", Mode::A, {1, 2, 3}},
      {R"({"name": null, "mode": 2})", 3, "default", Mode::C, {1, 2, 3}},
      {R"({"offset": {"y": 9}})", 3, "default", Mode::A, {1, 9, 3}},
      {R"({"count": 1, "name": "x", "mode": 1, "offset": {"x": 0, "y": 0, "z": 0}})", 1, "x", Mode::B, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    auto r = nlohmann::json::parse(c.text).get<Record>();
    EXPECT_EQ(r.count, c.count) << c.text;
    EXPECT_EQ(r.name, c.name) << c.text;
    EXPECT_EQ(r.mode, c.mode) << c.text;
    EXPECT_EQ(r.offset, c.offset) << c.text;
  }
}

TEST(JsonTest, MistypedKeysThrowForTheLoaderToRefuse) {
  // Covers wrong types, also inside a nested object, and numbers that do not fit: 1e300 is too
  // large, 2.5 has a fraction and -1e30 is below the range of the enum.
  for (const char* text : {R"({"count": "many"})", R"({"name": 5})", R"({"offset": {"x": "left"}})",
                           R"({"count": 1e300})", R"({"count": 2.5})", R"({"mode": -1e30})"}) {
    EXPECT_THROW(nlohmann::json::parse(text).get<Record>(), engine::json::SchemaError) << text;
  }
  // EXPECT_THROW discards the exception, so the text is read again to check its message.
  try {
    nlohmann::json::parse(R"({"count": 1e300})").get<Record>();
  } catch (const engine::json::SchemaError& e) {
    EXPECT_EQ(std::string(e.what()), "count: out of range: number 1e+300");
  }
}

TEST(JsonTest, ColoursFromObjectsOrHexText) {
  auto c = nlohmann::json::parse(R"("#FF000080")").get<engine::Color>();
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  // The last hex pair is the alpha: 80 is 128 of 255, about 0.502.
  EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
  engine::Color partial = engine::Color::white();
  // get_to fills an existing colour, so b keeps the 1 it had from white.
  nlohmann::json::parse(R"({"g": 0.5})").get_to(partial);
  EXPECT_FLOAT_EQ(partial.g, 0.5f);
  EXPECT_FLOAT_EQ(partial.b, 1.0f);
  // Text that is not a hex colour and a misspelt key beside a valid one are both refused.
  EXPECT_THROW(nlohmann::json::parse(R"("red")").get<engine::Color>(), engine::json::SchemaError);
  EXPECT_THROW(nlohmann::json::parse(R"({"r": 1, "alpha": 1})").get<engine::Color>(), engine::json::SchemaError);
}

}  // namespace
