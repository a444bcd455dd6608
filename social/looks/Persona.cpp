#include "social/looks/Persona.h"

#include "engine/Log.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "save/records/PlayerModelRecords.h"

namespace {

using Look = CustomisationConfig::Look;
using LookSet = CustomisationConfig::LookSet;
using LookSetType = CustomisationConfig::LookSetType;
using ItemType = StoreItemsConfig::ItemType;

// The look at the index when it lies in the set and is owned or free.
const Look* SelectionAt(const LookSet& set, int index) {
  if (index < 0 || index >= static_cast<int>(set.looks.size())) return nullptr;
  const Look& look = set.looks[static_cast<size_t>(index)];
  return look.IsFree() || look.isOwned() ? &look : nullptr;
}

int IndexOfItemLook(const LookSet& set, ItemType type, const std::string& id, PersonaGender gender) {
  const StoreItemsConfig::StoreItem* item = Persona::GetItemForTypeAndId(type, id);
  if (item == nullptr) return -1;
  if (type == ItemType::Shoe) engine::Log::Info("Shoe: " + item->customisationLookName);
  return set.GetLookIndexByName(item->customisationLookName, gender);
}

// The saved index of the type, 0 when none is saved. Read only: building a persona never writes
// the player record (a write would count as local progress for the cloud sync).
int SavedLookIndex(ZbPlayerSettings& ps, LookSetType type) {
  for (const CharacterLookProperty& entry : ps.Model().look) {
    if (entry.type == static_cast<int32_t>(type)) return entry.activeIndex;
  }
  return 0;
}

// The equipped item's id of the type, empty when none; read only as above.
std::string UsedItemId(ZbPlayerSettings& ps, ItemType type) {
  for (const UsedItemProperty& entry : ps.Model().usedItems) {
    if (entry.type == static_cast<int32_t>(type)) return entry.activeId.value_or(std::string());
  }
  return {};
}

}  // namespace

template <class IndexOf, class Select>
void Persona::Build(Gender g, IndexOf indexOf, Select select) {
  assets_ = CustomisationConfig::instance();
  gender = g;
  config.clear();
  if (!assets_) return;
  for (const LookSet& set : assets_->lookSets) {
    if (set.looks.empty()) continue;
    LookSelection selection{set.type, select(set, indexOf(set))};
    if (selection.selectedLook == nullptr || !selection.selectedLook->IsAvailable(gender)) {
      selection.selectedLook = set.GetDefaultLookForPersona(gender);
    }
    config.push_back(selection);
  }
}

Persona::Persona(Gender g) {
  Build(
      g, [](const LookSet&) { return -1; }, SelectionAt);
}

Persona::Persona(ZbPlayerSettings& ps) {
  const Gender g = ps.Model().genderSelect == static_cast<int32_t>(Gender::Female) ? Gender::Female : Gender::Male;
  Build(
      g,
      [&ps, g](const LookSet& set) {
        switch (set.type) {
          case LookSetType::Racket:
            return IndexOfItemLook(set, ItemType::Racket, UsedItemId(ps, ItemType::Racket), Gender::Male);
          case LookSetType::Shoes: return IndexOfItemLook(set, ItemType::Shoe, UsedItemId(ps, ItemType::Shoe), g);
          default: return SavedLookIndex(ps, set.type);
        }
      },
      SelectionAt);
}

Persona::Persona(const MatchParameters::MatchParams::MultiplayerParams& mp) {
  const Gender g = mp.remoteLookGender == static_cast<int>(Gender::Female) ? Gender::Female : Gender::Male;
  Build(
      g,
      [&mp, g](const LookSet& set) {
        switch (set.type) {
          case LookSetType::Racket: return IndexOfItemLook(set, ItemType::Racket, mp.racketId, Gender::Male);
          case LookSetType::Shoes: return IndexOfItemLook(set, ItemType::Shoe, mp.remoteShoe.shoesId, g);
          default:
            if (mp.remoteLooks) {
              for (const CharacterLookProperty& entry : *mp.remoteLooks) {
                if (entry.type == static_cast<int32_t>(set.type)) return static_cast<int>(entry.activeIndex);
              }
            }
            return 0;
        }
      },
      GetLookSelectionForRemote);
}

const Look* Persona::GetLookSelectionForRemote(const LookSet& set, int activeLookIndex) {
  if (activeLookIndex < 0 || activeLookIndex >= static_cast<int>(set.looks.size())) return nullptr;
  return &set.looks[static_cast<size_t>(activeLookIndex)];
}

const Look* Persona::GetLookForType(LookSetType type) const {
  for (const LookSelection& selection : config) {
    if (selection.type == type) return selection.selectedLook;
  }
  return nullptr;
}

void Persona::ChangeLook(const Look& newLook) {
  for (LookSelection& selection : config) {
    if (selection.type == newLook.type) selection.selectedLook = &newLook;
  }
}

const StoreItemsConfig::StoreItem* Persona::GetItemForTypeAndId(ItemType type, const std::string& id) {
  const auto catalogue = StoreItemsConfig::instance();
  if (!catalogue) return nullptr;
  if (const auto* item = catalogue->FindItemWithId(id)) return item;
  const auto items = catalogue->GetItemsForType(type, true);
  return items.empty() ? nullptr : items.front();
}
