#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/AssetSingleton.h"
#include "engine/math/Color.h"

// The screens' authored texts and the colours of the prize ranks: the asset "SettingsUI".
class SettingsUI : public AssetSingleton<SettingsUI> {
 public:
  struct Setting {
    std::string key;
    std::string value;
    // The value with "[name]" replaced by the player's name.
    std::string GetText() const;
  };

  struct LayeredSpriteColor {
    engine::Color colorBck = engine::Color::white();
    engine::Color colorFront = engine::Color::white();
    std::string spriteName;
  };

  std::vector<Setting> settings;
  // Filled by GetString as keys are asked for.
  std::map<std::string, Setting> settingsMap;
  std::vector<LayeredSpriteColor> colorsForPrizes;

  void Init() override { AssetSingleton<SettingsUI>::Init(); }

  // The formatted text of the first setting with the key; none when no setting has it.
  std::optional<std::string> GetString(const std::string& key);
  // The entry at the index clamped to the list; white on white for an empty list.
  LayeredSpriteColor GetColorForPrize(int index) const;
};

void from_json(const nlohmann::json& j, SettingsUI::Setting& setting);
void from_json(const nlohmann::json& j, SettingsUI::LayeredSpriteColor& color);
void from_json(const nlohmann::json& j, SettingsUI& settings);
