/*
 * Stretches a fill of 0..1 to a timing of -1..1 and tints the bar with the first band that accepts
 * it: a fill of 0.75 is tested as timing 0.5.
 */
#include "presentation/hud/ServeDisplay.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "match/shot/HitParamsDB.h"
#include "ui/Sprite.h"

void ServeDisplay::Show(float fillAmount) {
  gameObject()->SetActive(true);
  if (!fillSprite) return;
  const float t = std::clamp(fillAmount, 0.0f, 1.0f) * 2.0f - 1.0f;
  if (const std::shared_ptr<HitParamsDB> rules = HitParamsDB::instance(); rules && !rules->timing.ranges.empty()) {
    const auto& bands = rules->timing.ranges;
    const HitParamsDB::TimingRange* chosen = &bands.front();
    for (const auto& band : bands) {
      if (band.isAcceptable(t, 0.0f, *rules)) {
        chosen = &band;
        break;
      }
    }
    // With no rules or no bands this is skipped and the old colour stays.
    fillSprite->SetColor(chosen->color);
  }
  fillSprite->SetFillAmount(fillAmount);
}

void ServeDisplay::Hide() { gameObject()->SetActive(false); }
