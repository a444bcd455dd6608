/*
 * Turns the remaining time into the notice's countdown text.
 */
#include "presentation/hud/DisconnectLabel.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "screens/UITools.h"
#include "ui/Label.h"

void DisconnectLabel::Show(float timeRemaining) {
  gameObject()->SetActive(true);
  // 2.1 shows 3 and -0.5 shows 0; infinity and NaN become 0, as neither converts to an integer.
  const float seconds = std::isfinite(timeRemaining) ? std::max(std::ceil(timeRemaining), 0.0f) : 0.0f;
  UITools::ChangeText(timeLabel, "You win in: " + std::to_string(static_cast<long long>(seconds)));
}

void DisconnectLabel::Hide() { gameObject()->SetActive(false); }
