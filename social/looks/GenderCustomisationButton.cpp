#include "social/looks/GenderCustomisationButton.h"

#include "screens/UITools.h"
#include "social/looks/Persona.h"

void GenderCustomisationButton::DisplayEnabledStatusUpdate(const Persona& persona) {
  UITools::SetActive(enabledHighlight, persona.gender == myGender);
}

void GenderCustomisationButton::OnGenderSelect() {
  if (customisationLayer) customisationLayer(myGender);
}
