#pragma once

#include <string>

// The install id: a GUID kept in "zbuid.txt" in the app's storage.
class ZbUID {
 public:
  static constexpr const char* filePath = "zbuid.txt";
  // The id once read or made; empty at start.
  static inline std::string uid;

  // The id: the one already known, else the file's text, else a new GUID that is saved. A file
  // that is empty (blanks only) or cannot be read gets a new id too.
  static std::string InstallId();
  // Writes uid as the whole text of the file; failures are logged by the file layer and swallowed.
  static void Save();
  // A new random GUID in its 36-character hyphenated lower-case form; not stored.
  static std::string NewGuid();
};
