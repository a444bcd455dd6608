#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/Ref.h"

namespace ui {
class Sprite;
}

// The selectable countries and their flag sprites.
class GameConstants : public SingletonInit<GameConstants> {
 public:
  // Stored in the player model and the match parameters: the numbering is fixed.
  enum class Flags {
    Czech = 0,
    China,
    Germany,
    UK,
    Japan,
    Romania,
    Russia,
    Korea,
    Sweden,
    US,
    France,
    Italy,
    Poland,
    Spain,
    Australia,
    Austria,
    Brazil,
    Canada,
    Denmark,
    Hungary,
    India,
    Indonesia,
    Malaysia,
    Singapore,
    Vietnam,
    Albania,
    Argentina,
    Belarus,
    Belgium,
    Bulgaria,
    Chile,
    Colombia,
    Croatia,
    Egypt,
    Estonia,
    Finland,
    Greece,
    Iceland,
    Ireland,
    Jamaica,
    Latvia,
    Luxembourg,
    Macedonia,
    Mexico,
    Netherlands,
    NewZealand,
    Norway,
    Portugal,
    Serbia,
    Slovakia,
    Slovenia,
    Switzerland,
    Thailand,
    Turkey,
    Ukraine,
    Bolivia,
    Venezuela,
  };
  static constexpr int kFlagCount = 57;

  struct Country {
    Flags flag = Flags::Czech;
    std::string spriteName;
    std::string countryName;
  };

  struct CharacterLook {
    Flags flag = Flags::Czech;
    std::string textureName;
  };

  std::vector<Country> countries;
  std::vector<CharacterLook> characters;
  std::vector<std::string> TournamentNames = {
      "Wang",   "Zhang",  "Ma",        "Liu",        "Chen",   "Timo",        "Dimitrij", "Vladimir", "Jan-Ove",
      "Jorgen", "Michel", "Kalinikos", "Panagiotis", "Werner", "Jean-Michel", "Kenta",    "Jun",      "Seiya",
      "Tomas",  "Petr",   "Lucjan",    "Andrzej",    "Marcos", "Hugo",        "Quadri",
  };
  std::vector<std::string> chibiTextureFilenames;
  std::vector<std::string> fallbackChibiTextureFilenames;

  // The constants are its SingletonInit: made and initialised on first use (Instance(),
  // instance()), dropped with an engine reset.

  // Builds the country table in flag order.
  void Init() override;
  const std::vector<Country>& Countries() const { return countries; }
  // The country of the flag number; the first country when no country has it.
  const Country& CountryForFlag(int flag) const;
  // The country whose name matches regardless of case; null when none does.
  const Country* CountryForName(std::string_view name) const;
  const CharacterLook* characterForFlag(Flags flag) const;

  static std::string_view FlagName(Flags flag);

  // Set the sprite to the country's flag; nothing for a missing sprite or an unknown name.
  void SetFlag(const engine::Ref<ui::Sprite>& sprite, Flags flag) const { SetFlag(sprite, static_cast<int>(flag)); }
  void SetFlag(const engine::Ref<ui::Sprite>& sprite, int flag) const;
  void SetFlag(const engine::Ref<ui::Sprite>& sprite, std::string_view name) const;
};
