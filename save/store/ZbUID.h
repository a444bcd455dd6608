#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The install id: a GUID kept in "zbuid.txt" in the app's storage.
class ZbUID {
 public:
  static constexpr const char* filePath = "zbuid.txt";
  // The longest id kept from the file; a longer text is not an id.
  static constexpr std::size_t kMaxIdLength = 64;
  // The id once read or made; empty at start.
  static inline std::string uid;

  // The id: the one already known, else the file's text, else a new GUID that is saved. A file
  // that is empty (blanks only), cannot be read or does not hold an id (see ParseId) gets a new
  // id too; only the first kMaxIdLength + 1 bytes are read.
  static std::string InstallId();
  // The id a file's text holds: the whole text, 1 to kMaxIdLength visible ASCII characters (no
  // blanks, no control characters, no line break: Save writes none). None otherwise.
  static std::optional<std::string> ParseId(std::string_view text);
  // Writes uid as the whole text of the file; failures are logged by the file layer and swallowed.
  static void Save();
  // A new random GUID in its 36-character hyphenated lower-case form; not stored.
  static std::string NewGuid();
};
