/*
 * Shows the saved player on a menu screen. Enabling the component sets the name, rebuilds the
 * persona and dresses the model, and dressing ends with the ambient tint.
 */
#include "presentation/looks/PlayerDisplay.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "presentation/looks/ArenaCustomizations.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/UITools.h"
#include "social/looks/CustomisationConfig.h"
#include "social/looks/PersonaModel.h"
#include "ui/ColorMarkup.h"
#include "ui/Label.h"

namespace {

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void PlayerDisplay::OnEnable() {
  ZbPlayerSettings& settings = ZbPlayerSettings::instance();
  // Escaping makes "[FF0000]Al" into "[[]FF0000]Al", so the label shows the brackets instead of
  // colouring the text; a missing name gives an empty label.
  UITools::ChangeText(nameLabel, ui::ColorMarkup::Escape(settings.Model().name.value_or(std::string())));
  myPersona = Persona(settings);
  ApplyInitialLooks();
}

void PlayerDisplay::ApplyInitialLooks() {
  if (!displayModel) return;
  const auto config = CustomisationConfig::instance();
  if (config) {
    for (int t = 0; t < CustomisationConfig::kLookSetTypeCount; ++t) {
      const CustomisationConfig::Look* look =
          myPersona.GetLookForType(static_cast<CustomisationConfig::LookSetType>(t));
      if (look != nullptr)
        look->ApplyLook(*displayModel, CustomisationConfig::ShaderUseType::MenuConfigPlayer, *config);
    }
  }
  // Outside the config check, so the tint is still applied when there are no looks to put on.
  ApplyAmbientLighting();
}

void PlayerDisplay::ApplyAmbientLighting() {
  if (!displayModel) return;
  const auto arenas = ArenaCustomizations::instance();
  const ObjectLookCustomization* menu = arenas ? arenas->GetArenaForName(kMenuArena) : nullptr;
  if (menu == nullptr) return;
  for (const ObjectLookCustomization::MaterialCustomization& change : menu->customizations) {
    // Only the change's name is lowered, so kAmbient itself must stay lower case.
    if (Lower(change.name) == kAmbient) {
      change.ApplyCustomization(displayModel->partsToUpdateForAmbientShader);
      return;
    }
  }
}
