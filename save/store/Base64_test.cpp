#include "save/store/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, StandardVectorsRoundTrip) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\xFB\xFF\xBF", 3), "+/+/"},
  };
  for (const auto& [plain, text] : cases) {
    std::vector<uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(base64::Encode(bytes), text);
    EXPECT_EQ(base64::Decode(text), bytes) << text;
  }
  EXPECT_EQ(base64::Decode("Zm9v\r\nYmFy "), std::vector<uint8_t>({'f', 'o', 'o', 'b', 'a', 'r'}));
}

TEST(Base64, TextsThatAreNotBase64AreRefused) {
  for (const char* text : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9v!", "Zm=v", "-_==", "Zm9vY"}) {
    EXPECT_EQ(base64::Decode(text), std::nullopt) << text;
  }
}

}  // namespace
