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
// It is built for a gender, from the saved player or from an online opponent's intro; an edited
// persona is saved back to the player record or restricted to the looks the player owns.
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

    // The look's position in the first set of its type, -1 when none or not in that set.
    int GetActiveLookIndex() const;
    LookSelection Clone() const { return *this; }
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
  // The look is that very record selected for its type.
  bool IsLookActive(const Look& look) const;
  // The default of the first set of the type for this persona's gender; null when none.
  const Look* GetDefaultLookForType(LookSetType type) const;
  // Every selection of the look's own type takes the look; nothing changes without one.
  void ChangeLook(const Look& newLook);

  // Writes the gender and then every selection's position in its set to the player record (each
  // write saves). Shoes and racket are written too, though loading takes them from the equipped
  // items.
  void SavePreferences() const;
  // Keeps each owned or free look; an unowned priced one gives way to the saved selection when
  // that one is owned or free and fits the gender, else to the set's default. A set that has
  // looks but no selected look then gets the saved selection (the default as fallback).
  void InitToOwned(ZbPlayerSettings& ps);

  // The catalogue item of the id, else the first item of the type (availability ignored); null
  // without a catalogue or an item of the type.
  static const StoreItemsConfig::StoreItem* GetItemForTypeAndId(StoreItemsConfig::ItemType type, const std::string& id);

 private:
  template <class IndexOf, class Select>
  void Build(Gender g, IndexOf indexOf, Select select);

  // The saved look index of the set: shoes and racket by the equipped items' looks.
  static int SavedIndexFor(ZbPlayerSettings& ps, const LookSet& set, Gender g);
  // The saved selection of the set, or its default for the gender when that is unset, out of
  // range, unowned and priced, or unfit.
  static const Look* SavedOrDefault(ZbPlayerSettings& ps, const LookSet& set, Gender g);

  std::shared_ptr<const CustomisationConfig> assets_;
};
