#pragma once

#include <string>
#include <string_view>

// SHA-256 (OpenSSL) of a text's bytes as standard Base64 (44 characters).
class Hash {
 public:
  static std::string getHashSha256(std::string_view text);
};
