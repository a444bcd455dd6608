#pragma once

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "progression/store/OwnedItems.h"

// The player's inventory over "playerInventory.bytes": gear, food, looks and special items, all
// by name in one list. It knows no prices or catalogues; the caller says per addition whether a
// name may be owned more than once. Made on first use; the cloud-save conflict resolution reloads
// it after it replaced the saved files.
class PlayerInventory : public Singleton<PlayerInventory> {
 public:
  static constexpr const char* kFilename = "playerInventory.bytes";

  // Special items, stored under the member's name.
  enum class Item { EasyModeItem = 0, MediumModeItem = 1, HardModeItem = 2, Trainer = 3 };
  static std::string NameOf(Item item);

  static std::shared_ptr<PlayerInventory> MakeInstance();

  // False when the inventory cannot be written: nothing is added.
  bool buyItem(Item item, bool canStockpile) { return owned.addToOwned(NameOf(item), canStockpile); }
  bool buyItem(const std::string& name, bool canStockpile) { return owned.addToOwned(name, canStockpile); }
  bool isOwned(Item item) const { return owned.isOwned(NameOf(item)); }
  bool isOwned(const std::string& name) const { return owned.isOwned(name); }
  void RemoveSingleItem(const std::string& name) { owned.RemoveOneItemFromOwned(name); }
  int GetNumberOfItemsOwned(const std::string& name) const { return owned.GetNumberOfItemsOwned(name); }
  void ReloadModel() { owned.ReloadModel(); }

  OwnedItems owned{kFilename};

 private:
  PlayerInventory() = default;
};
