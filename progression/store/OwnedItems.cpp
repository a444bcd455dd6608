/*
 * Keeps the owned names in one in-memory list that mirrors a file. The constructor loads the list,
 * the queries scan it from the front, and additions and removals edit it before writing the whole
 * record through Save. Loading writes through the plain local call instead, so merely starting up
 * marks nothing for cloud sync.
 */
#include "progression/store/OwnedItems.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Log.h"
#include "save/store/ProtoIO.h"
#include "save/store/ZbFileIO.h"

OwnedItems::OwnedItems(std::string filename) : OwnedItemsFilename(std::move(filename)) { ReloadModel(); }

void OwnedItems::ReloadModel() {
  ZbFileIO& store = ZbFileIO::instance();
  std::optional<OwnedItemsDAO> loaded;
  if (!ProtoIO::LoadFromFile(OwnedItemsFilename, store, loaded)) {
    // Bought gear is never overwritten unseen: an unreadable file goes aside first.
    if (store.FileExists(OwnedItemsFilename)) {
      engine::Log::Warning("Cannot read " + OwnedItemsFilename + "; starting an empty inventory");
      ProtoIO::KeepUnreadableFile(OwnedItemsFilename, store);
    }
    ownedItems = OwnedItemsDAO{};
    ProtoIO::SaveToFile(OwnedItemsFilename, store, ownedItems);
    return;
  }
  // Relies on a successful load having filled the optional; the failure branch has already
  // returned.
  ownedItems = std::move(*loaded);
  if (ownedItems.ownedItems.empty()) ProtoIO::SaveToFile(OwnedItemsFilename, store, ownedItems);
}

bool OwnedItems::addToOwned(const std::string& name, bool canStockpile) {
  // True here means the name is owned, not that a copy was added, so callers cannot tell the two
  // apart.
  if (!canStockpile && isOwned(name)) return true;
  OwnedItemDAO item;
  item.name = name;
  ownedItems.ownedItems.push_back(std::move(item));
  if (Save()) return true;
  // The new copy is still the last entry, so dropping the last one restores the list as it was.
  ownedItems.ownedItems.pop_back();
  return false;
}

bool OwnedItems::isOwned(const std::string& name) const {
  const auto& items = ownedItems.ownedItems;
  return std::any_of(items.begin(), items.end(), [&](const OwnedItemDAO& item) { return item.name == name; });
}

int OwnedItems::GetNumberOfItemsOwned(const std::string& name) const {
  const auto& items = ownedItems.ownedItems;
  // Counts entries and ignores each entry's own count field: two entries with a count of 7 give 2.
  return static_cast<int>(
      std::count_if(items.begin(), items.end(), [&](const OwnedItemDAO& item) { return item.name == name; }));
}

void OwnedItems::RemoveOneItemFromOwned(const std::string& name) {
  auto& items = ownedItems.ownedItems;
  auto it = std::find_if(items.begin(), items.end(), [&](const OwnedItemDAO& item) { return item.name == name; });
  if (it == items.end()) return;
  // Erasing keeps the order of the rest: shoe2, Energy Bar, shoe2 becomes Energy Bar, shoe2.
  items.erase(it);
  Save();
}

bool OwnedItems::Save() { return ProtoIO::SaveToFileCloudSync(OwnedItemsFilename, ownedItems); }
