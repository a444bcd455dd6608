#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "social/looks/PersonaGender.h"

class Persona;

// One of the two gender buttons of the outfit screen and the tabbed panel: its highlight is on
// while the edited persona has its gender; a click asks the screen to switch to it.
class GenderCustomisationButton : public engine::Component {
 public:
  PersonaGender myGender = PersonaGender::Male;
  engine::Ref<engine::GameObject> enabledHighlight;
  // The screen it drives.
  std::function<void(PersonaGender)> customisationLayer;

  void DisplayEnabledStatusUpdate(const Persona& persona);
  void OnGenderSelect();
};
