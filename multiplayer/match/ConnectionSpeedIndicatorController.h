#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "multiplayer/match/ConnectionSpeedIndicatorConfig.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// The in-match connection indicator: a label and a row of bars, the first bars in the range's
// colour. Without a range (an empty band list) the label is empty and every bar unshaded.
class ConnectionSpeedIndicatorController : public engine::Component {
 public:
  // Real seconds without a position message of the peer after which the worst band shows.
  static constexpr float kSilenceSeconds = 0.5f;

  engine::Ref<ui::Label> speedLabel;
  std::vector<engine::Ref<ui::Sprite>> bars;
  engine::Color defaultColour{0.3f, 0.3f, 0.3f, 1.0f};
  // The range shown last (null: none).
  const ConnectionSpeedIndicatorConfig::ConnectionSpeedRange* shown = nullptr;

  void SetSpeedDisplay(const ConnectionSpeedIndicatorConfig::ConnectionSpeedRange* speed);
};
