#include "core/AgeSignals.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(AgeSignalsTest, RepliesSkipUnknownKeysButNotWrongValues) {
  const auto result = nlohmann::json::parse(R"({"userStatus": 1, "ageLower": 13, "ageUpper": 15,
      "installId": "i", "mostRecentApprovalDate": 1700000000000, "region": "EU", "flags": [1]})")
                          .get<AgeSignalsResultData>();
  EXPECT_TRUE(result.IsSupervised());
  EXPECT_EQ(result.ageLower, 13);
  EXPECT_EQ(result.ageUpper, 15);
  EXPECT_EQ(result.mostRecentApprovalDate, 1700000000000);
  const auto error =
      nlohmann::json::parse(R"({"errorCode": -3, "message": "offline", "retryAfter": 5})").get<AgeSignalsError>();
  EXPECT_EQ(error.errorCode, AgeSignalsErrorCode::NETWORK_ERROR);
  EXPECT_EQ(error.message, "offline");

  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"ageLower": 3000000000})", "ageLower: out of range: number 3000000000"},
      {R"({"ageUpper": 15.5})", "ageUpper: expected a whole number, got number 15.5"},
      {R"({"installId": 7})", "installId: expected a text, got number 7"},
      {R"({"userStatus": "VERIFIED"})", "userStatus: expected a whole number, got string \"VERIFIED\""},
      {R"({"userStatus": 6})", "userStatus: not a verification status: 6"},
      {R"({"userStatus": -1})", "userStatus: not a verification status: -1"},
      {R"({"ageLower": 1e300})", "ageLower: out of range: number 1e+300"},
      {R"({"mostRecentApprovalDate": 1e300})", "mostRecentApprovalDate: out of range: number 1e+300"},
  };
  for (const auto& c : cases) {
    try {
      nlohmann::json::parse(c.text).get<AgeSignalsResultData>();
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const engine::json::SchemaError& e) {
      EXPECT_EQ(std::string(e.what()), c.error) << c.text;
    }
  }
  EXPECT_THROW(nlohmann::json::parse(R"({"errorCode": "-3"})").get<AgeSignalsError>(), engine::json::SchemaError);
  EXPECT_THROW(nlohmann::json::parse(R"({"errorCode": 1e300})").get<AgeSignalsError>(), engine::json::SchemaError);
}

}  // namespace
