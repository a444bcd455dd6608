#pragma once

#include <string>

#include "save/records/ItemRecords.h"

// What the player owns, as one record over one file: a list of names, one entry per owned copy in
// the order they were added. Names are compared exactly (letter case counts). Every change is
// written at once, marked for cloud sync.
class OwnedItems {
 public:
  static constexpr const char* DefaultOwnedItemsFilename = "ownedItems.bytes";

  // Stores the file name and loads it.
  explicit OwnedItems(std::string filename);

  // Loads the record from the local store. A missing file gives an empty record; a file that
  // exists but cannot be read is first kept aside (logged) and an empty record replaces it. A new
  // or empty record is written at once (local, not marked for cloud sync).
  void ReloadModel();
  // Adds one copy; without canStockpile nothing happens (and nothing is written) when the name is
  // already owned. False when the write is refused: the copy is then not added.
  bool addToOwned(const std::string& name, bool canStockpile);
  bool isOwned(const std::string& name) const;
  int GetNumberOfItemsOwned(const std::string& name) const;
  // Removes the first copy of the name; nothing is written when none is owned.
  void RemoveOneItemFromOwned(const std::string& name);
  bool Save();

  std::string OwnedItemsFilename;
  OwnedItemsDAO ownedItems;
};
