#include "services/backend/Hash.h"

#include <openssl/evp.h>

#include <cstdint>
#include <span>

#include "save/store/Base64.h"

std::string Hash::getHashSha256(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) return std::string();
  return base64::Encode(std::span<const uint8_t>(digest, length));
}
