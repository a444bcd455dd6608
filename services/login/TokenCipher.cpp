/*
 * Turns short texts into authenticated, printable cipher text and back. The constructor hashes the
 * key text into key_; after that Seal and Open only read it. Both depend on the same byte layout
 * and prefix, so a change to one needs the matching change in the other, and texts already stored
 * would stop opening.
 */
#include "services/login/TokenCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "save/store/Base64.h"

namespace ZarboGames::GameServices {

namespace {

constexpr int kIvBytes = 12;
constexpr int kTagBytes = 16;

struct ContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

}  // namespace

TokenCipher TokenCipher::FromSetting() {
  const char* key = std::getenv(kKeySetting);
  return TokenCipher(key != nullptr ? key : "");
}

TokenCipher::TokenCipher(std::string keyText) {
  if (keyText.empty()) return;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // SHA-256 gives 32 bytes whatever the key text's length, which is exactly what AES-256 reads
  // through Bytes(key_).
  EVP_Digest(keyText.data(), keyText.size(), digest, &length, EVP_sha256(), nullptr);
  key_.assign(reinterpret_cast<const char*>(digest), length);
}

bool TokenCipher::IsSealed(const std::string& text) { return text.rfind(kPrefix, 0) == 0; }

std::string TokenCipher::Seal(const std::string& text) const {
  if (!hasKey() || text.empty()) return text;
  // GCM adds no padding, so the cipher text is as long as the text: 5 bytes take 12 + 5 + 16 = 33.
  std::vector<uint8_t> out(kIvBytes + text.size() + kTagBytes);
  // Each call draws a new IV, because repeating one under the same key breaks GCM's protection.
  if (RAND_bytes(out.data(), kIvBytes) != 1) return "";
  Context context(EVP_CIPHER_CTX_new());
  int written = 0;
  int last = 0;
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key_), out.data()) != 1 ||
      EVP_EncryptUpdate(context.get(), out.data() + kIvBytes, &written, Bytes(text), static_cast<int>(text.size())) !=
          1 ||
      EVP_EncryptFinal_ex(context.get(), out.data() + kIvBytes + written, &last) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, out.data() + kIvBytes + written + last) !=
          1) {
    return "";
  }
  return kPrefix + base64::Encode(out);
}

std::optional<std::string> TokenCipher::Open(const std::string& text) const {
  if (!IsSealed(text)) return text;
  if (!hasKey()) return std::nullopt;
  const auto bytes = base64::Decode(std::string_view(text).substr(std::string_view(kPrefix).size()));
  // Fewer than 28 bytes cannot hold the IV and the tag; this check also keeps cipherBytes from
  // going negative.
  if (!bytes || bytes->size() < static_cast<size_t>(kIvBytes + kTagBytes)) return std::nullopt;
  const int cipherBytes = static_cast<int>(bytes->size()) - kIvBytes - kTagBytes;
  std::vector<uint8_t> clear(static_cast<size_t>(cipherBytes) + 1);
  std::vector<uint8_t> tag(bytes->end() - kTagBytes, bytes->end());
  Context context(EVP_CIPHER_CTX_new());
  int written = 0;
  int last = 0;
  // The tag must be set before the final step, which verifies it. Until that succeeds, the bytes
  // in `clear` are unverified and must not be returned.
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key_), bytes->data()) != 1 ||
      EVP_DecryptUpdate(context.get(), clear.data(), &written, bytes->data() + kIvBytes, cipherBytes) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(), clear.data() + written, &last) != 1) {
    return std::nullopt;
  }
  return std::string(clear.begin(), clear.begin() + written + last);
}

}  // namespace ZarboGames::GameServices
