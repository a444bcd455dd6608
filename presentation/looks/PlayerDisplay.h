#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "social/looks/Persona.h"

namespace ui {
class Label;
}
class PersonaModel;

// The menu character as a screen shows it: each time it is shown, the saved name on its label and
// the model dressed in the saved looks for the menu, then tinted by the menu's ambient light. It
// re-dresses from the saved settings, so it sits on the screen that shows the character (the
// profile), never on the character itself, which the outfit screen dresses in looks not yet
// bought.
class PlayerDisplay : public engine::Component {
 public:
  static constexpr const char* kMenuArena = "Menu";
  static constexpr const char* kAmbient = "ambient";

  engine::Ref<ui::Label> nameLabel;
  engine::Ref<PersonaModel> displayModel;
  // Built from the saved settings when shown.
  Persona myPersona;

  void OnEnable() override;
  // Every look type in enum order that the persona has a look for, for the menu; then the
  // ambient light. Without a model nothing happens.
  void ApplyInitialLooks();
  // The first material change named "ambient" (any case) of the arena look "Menu", on the model's
  // ambient parts; no such look or change: nothing.
  void ApplyAmbientLighting();
};
