#include "core/config/SettingsUI.h"

#include <algorithm>

#include "core/ZbFormat.h"
#include "engine/Json.h"

std::string SettingsUI::Setting::GetText() const { return ZbFormat::FormatText(value); }

std::optional<std::string> SettingsUI::GetString(const std::string& key) {
  auto it = settingsMap.find(key);
  if (it == settingsMap.end()) {
    auto found = std::find_if(settings.begin(), settings.end(), [&](const Setting& s) { return s.key == key; });
    if (found == settings.end()) return std::nullopt;
    it = settingsMap.emplace(key, *found).first;
  }
  return it->second.GetText();
}

SettingsUI::LayeredSpriteColor SettingsUI::GetColorForPrize(int index) const {
  if (colorsForPrizes.empty()) return {};
  const int last = static_cast<int>(colorsForPrizes.size()) - 1;
  return colorsForPrizes[static_cast<size_t>(std::clamp(index, 0, last))];
}

void from_json(const nlohmann::json& j, SettingsUI::Setting& setting) {
  engine::json::Get(j, "key", setting.key);
  engine::json::Get(j, "value", setting.value);
}

void from_json(const nlohmann::json& j, SettingsUI::LayeredSpriteColor& color) {
  engine::json::Get(j, "colorBck", color.colorBck);
  engine::json::Get(j, "colorFront", color.colorFront);
  engine::json::Get(j, "spriteName", color.spriteName);
}

void from_json(const nlohmann::json& j, SettingsUI& settings) {
  engine::json::Get(j, "settings", settings.settings);
  engine::json::Get(j, "colorsForPrizes", settings.colorsForPrizes);
}
