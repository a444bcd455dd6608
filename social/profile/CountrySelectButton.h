#pragma once

#include "core/config/GameConstants.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// One country of the name and flag screen's list: the country's flag and its name.
class CountrySelectButton : public engine::Component {
 public:
  // The template the screen copies an entry from: the flag sprite with the name on a child label.
  static constexpr const char* kTemplate = "CountrySelectButton";

  engine::Ref<ui::Sprite> countryFlag;
  engine::Ref<ui::Label> countryName;
  GameConstants::Country myCountry;

  // Shows the entry with the country's flag and name.
  void Init(const GameConstants::Country& country);

  static void RegisterTemplate();
};
