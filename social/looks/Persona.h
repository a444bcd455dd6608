#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match/setup/MatchParameters.h"
#include "progression/store/StoreItemsConfig.h"
#include "social/looks/CustomisationConfig.h"
#include "social/looks/PersonaGender.h"

class ZbPlayerSettings;

// One character's appearance: a gender and one selected look per look set that holds looks, in
// the configuration's set order. Selections point at records of the looks assets, which stay
// loaded for the run.
//
// Stand-in: it is built for a gender, from the saved player or from an online opponent's intro;
// the saving of an edited persona and the restriction to owned looks are not built yet.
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
  // An online opponent as its intro sent it: the gender, the look indices taken as sent (the
  // local inventory plays no part), shoes and racket by the sent item ids. An index out of range
  // or a look the gender may not wear falls back to the set's default.
  explicit Persona(const MatchParameters::MatchParams::MultiplayerParams& mp);

  // The set's look at the index when the index lies in the set, owned or not; else none.
  static const Look* GetLookSelectionForRemote(const LookSet& set, int activeLookIndex);

  Gender gender = Gender::Male;
  std::vector<LookSelection> config;

  const Look* GetLookForType(LookSetType type) const;
  // Every selection of the look's own type takes the look; nothing changes without one.
  void ChangeLook(const Look& newLook);

  // The catalogue item of the id, else the first item of the type (availability ignored); null
  // without a catalogue or an item of the type.
  static const StoreItemsConfig::StoreItem* GetItemForTypeAndId(StoreItemsConfig::ItemType type, const std::string& id);

 private:
  template <class IndexOf, class Select>
  void Build(Gender g, IndexOf indexOf, Select select);

  std::shared_ptr<const CustomisationConfig> assets_;
};
