#pragma once

#include <memory>
#include <string>
#include <vector>

#include "progression/store/StoreItemsConfig.h"
#include "social/looks/CustomisationConfig.h"
#include "social/looks/PersonaGender.h"

class ZbPlayerSettings;

// One character's appearance: a gender and one selected look per look set that holds looks, in
// the configuration's set order. Selections point at records of the looks assets, which stay
// loaded for the run.
//
// Stand-in: it is built for a gender or from the saved player; the online opponent's form, the
// saving of an edited persona and the restriction to owned looks are not built yet.
class Persona {
 public:
  using Gender = PersonaGender;
  using LookSetType = CustomisationConfig::LookSetType;
  using Look = CustomisationConfig::Look;
  using LookSet = CustomisationConfig::LookSet;

  struct LookSelection {
    LookSetType type = LookSetType::Face;
    // None: nothing is applied for the kind.
    const Look* selectedLook = nullptr;
  };

  Persona() = default;
  // Every set at its default look for the gender.
  explicit Persona(Gender gender);
  // The saved gender and looks, shoes and racket from the equipped items; each falls back to the
  // set's default when unset, out of range, priced or unfit for the gender. Reads the record only.
  explicit Persona(ZbPlayerSettings& ps);

  Gender gender = Gender::Male;
  std::vector<LookSelection> config;

  const Look* GetLookForType(LookSetType type) const;
  // Every selection of the look's own type takes the look; nothing changes without one.
  void ChangeLook(const Look& newLook);

  // The catalogue item of the id, else the first item of the type (availability ignored); null
  // without a catalogue or an item of the type.
  static const StoreItemsConfig::StoreItem* GetItemForTypeAndId(StoreItemsConfig::ItemType type, const std::string& id);

 private:
  template <class IndexOf>
  void Build(Gender g, IndexOf indexOf);

  std::shared_ptr<const CustomisationConfig> assets_;
};
