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
  using Setting = SettingsUI::Setting;
  static const engine::json::Fields<Setting> fields =
      engine::json::Fields<Setting>().Add("key", &Setting::key).Add("value", &Setting::value);
  fields.Read(j, setting);
}

void from_json(const nlohmann::json& j, SettingsUI::LayeredSpriteColor& color) {
  using Layered = SettingsUI::LayeredSpriteColor;
  static const engine::json::Fields<Layered> fields = engine::json::Fields<Layered>()
                                                          .Add("colorBck", &Layered::colorBck)
                                                          .Add("colorFront", &Layered::colorFront)
                                                          .Add("spriteName", &Layered::spriteName);
  fields.Read(j, color);
}

void from_json(const nlohmann::json& j, SettingsUI& settings) {
  static const engine::json::Fields<SettingsUI> fields = engine::json::Fields<SettingsUI>()
                                                             .Add("settings", &SettingsUI::settings)
                                                             .Add("colorsForPrizes", &SettingsUI::colorsForPrizes);
  fields.Read(j, settings);
}
