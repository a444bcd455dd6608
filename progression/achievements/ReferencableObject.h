#pragma once

#include <string>

// An authored object found by its id; its reference carries the id and a name to show.
struct ReferencableObject {
  std::string referenceName;
  std::string id;

  bool hasValidId() const { return !id.empty(); }
  // A new random GUID (36 characters, hyphenated 8-4-4-4-12 hexadecimal digits).
  void CreateId();
};
