/*
 * Shows a band by writing its name to the label and colouring the bars by index, skipping bars
 * that are not set.
 */
#include "multiplayer/match/ConnectionSpeedIndicatorController.h"

#include "ui/Label.h"
#include "ui/Sprite.h"

void ConnectionSpeedIndicatorController::SetSpeedDisplay(
    const ConnectionSpeedIndicatorConfig::ConnectionSpeedRange* speed) {
  // Only the pointer is kept, so the range has to outlive its display.
  shown = speed;
  if (speedLabel) speedLabel->SetText(speed != nullptr ? speed->name : std::string());
  for (size_t i = 0; i < bars.size(); ++i) {
    if (!bars[i]) continue;
    const bool shaded = speed != nullptr && static_cast<int>(i) < speed->numberOfShadedBars;
    bars[i]->SetColor(shaded ? speed->colour : defaultColour);
  }
}
