/*
 * Swaps the button's own object for a second panel, or logs an error and leaves the button showing
 * when no panel is set.
 */
#include "multiplayer/local/EnableButton.h"

#include "engine/Log.h"

void EnableButton::EnableLayer2() {
  if (!layer2) {
    engine::Log::Error("EnableButton on " + gameObject()->name() + " has no second layer to show");
    return;
  }
  gameObject()->SetActive(false);
  layer2->SetActive(true);
}
