/*
 * Maps special items to the names they are saved under, so changing a string here orphans copies
 * already in players' files.
 */
#include "progression/store/PlayerInventory.h"

std::string PlayerInventory::NameOf(Item item) {
  switch (item) {
    case Item::EasyModeItem: return "EasyModeItem";
    case Item::MediumModeItem: return "MediumModeItem";
    case Item::HardModeItem: return "HardModeItem";
    case Item::Trainer: return "Trainer";
  }
  return {};
}

std::shared_ptr<PlayerInventory> PlayerInventory::MakeInstance() {
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<PlayerInventory>(new PlayerInventory());
}
