#include "social/looks/Persona.h"

#include <algorithm>

#include "core/ZbDebug.h"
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
      g, [&ps, g](const LookSet& set) { return SavedIndexFor(ps, set, g); }, SelectionAt);
}

int Persona::SavedIndexFor(ZbPlayerSettings& ps, const LookSet& set, Gender g) {
  switch (set.type) {
    case LookSetType::Racket:
      return IndexOfItemLook(set, ItemType::Racket, UsedItemId(ps, ItemType::Racket), Gender::Male);
    case LookSetType::Shoes: return IndexOfItemLook(set, ItemType::Shoe, UsedItemId(ps, ItemType::Shoe), g);
    default: return SavedLookIndex(ps, set.type);
  }
}

const Look* Persona::SavedOrDefault(ZbPlayerSettings& ps, const LookSet& set, Gender g) {
  const Look* look = SelectionAt(set, SavedIndexFor(ps, set, g));
  if (look == nullptr || !look->IsAvailable(g)) look = set.GetDefaultLookForPersona(g);
  return look;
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

bool Persona::IsLookActive(const Look& look) const { return GetLookForType(look.type) == &look; }

const Look* Persona::GetDefaultLookForType(LookSetType type) const {
  const auto assets = assets_ ? assets_ : CustomisationConfig::instance();
  const LookSet* set = assets ? assets->GetLookSetForType(type) : nullptr;
  return set != nullptr ? set->GetDefaultLookForPersona(gender) : nullptr;
}

int Persona::LookSelection::GetActiveLookIndex() const {
  const auto assets = CustomisationConfig::instance();
  return assets ? assets->GetLookIndex(type, selectedLook) : -1;
}

void Persona::SavePreferences() const {
  ZbPlayerSettings& ps = ZbPlayerSettings::instance();
  ps.Model().genderSelect = static_cast<int32_t>(gender);
  ps.Save();
  for (const LookSelection& selection : config)
    ps.SaveLookProperty(selection.GetActiveLookIndex(), static_cast<int>(selection.type));
}

void Persona::InitToOwned(ZbPlayerSettings& ps) {
  if (!assets_) assets_ = CustomisationConfig::instance();
  if (!assets_) return;
  for (LookSelection& selection : config) {
    if (selection.selectedLook == nullptr) continue;
    ZbDebug::DebugLog("LOOK TYPE " + CustomisationConfig::LookSetTypeName(selection.type));
    if (selection.selectedLook->IsFree() || selection.selectedLook->isOwned()) continue;
    const LookSet* set = assets_->GetLookSetForType(selection.type);
    if (set == nullptr) {
      selection.selectedLook = nullptr;
      continue;
    }
    const Look* saved = SelectionAt(*set, SavedIndexFor(ps, *set, gender));
    if (saved != nullptr && saved->IsAvailable(gender)) {
      selection.selectedLook = saved;
    } else {
      ZbDebug::DebugLog("Apply Initial Looks");
      selection.selectedLook = set->GetDefaultLookForPersona(gender);
    }
  }
  for (const LookSet& set : assets_->lookSets) {
    if (set.looks.empty() || GetLookForType(set.type) != nullptr) continue;
    ZbDebug::DebugLog("Look == null " + CustomisationConfig::LookSetTypeName(set.type));
    const Look* look = SavedOrDefault(ps, set, gender);
    // A selection of the type that holds none takes the look; else one is appended.
    auto existing = std::find_if(config.begin(), config.end(),
                                 [&set](const LookSelection& selection) { return selection.type == set.type; });
    if (existing != config.end()) {
      existing->selectedLook = look;
    } else {
      config.push_back({set.type, look});
    }
  }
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
