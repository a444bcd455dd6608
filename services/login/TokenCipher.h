#pragma once

#include <optional>
#include <string>

namespace ZarboGames::GameServices {

// Seals the login's tokens for the file they are kept in: AES-256-GCM under a key made
// (SHA-256) from the setting TT_LOGIN_KEY, which only the environment gives and which is never
// logged. A sealed text is "zbenc1:" and the Base64 of the random IV, the cipher text and the tag.
// Without a key, texts stay as they are (the file is then only the owner's to read).
class TokenCipher {
 public:
  static constexpr const char* kKeySetting = "TT_LOGIN_KEY";
  static constexpr const char* kPrefix = "zbenc1:";

  // The cipher of the setting as it is now.
  static TokenCipher FromSetting();
  explicit TokenCipher(std::string keyText);

  bool hasKey() const { return !key_.empty(); }
  static bool IsSealed(const std::string& text);

  // The sealed text (the text itself without a key; "" stays "").
  std::string Seal(const std::string& text) const;
  // The clear text of a sealed one; a text that is not sealed comes back as it is; none when a
  // sealed text cannot be opened (no key, another key, or damaged).
  std::optional<std::string> Open(const std::string& text) const;

 private:
  std::string key_;
};

}  // namespace ZarboGames::GameServices
