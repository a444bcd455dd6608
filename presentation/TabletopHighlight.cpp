#include "presentation/TabletopHighlight.h"

#include <cmath>

void TabletopHighlight::ShowHighlight(const HighlightDefinition& highlightDefinition, engine::Color colour) {
  definition = highlightDefinition;
  color = colour;
  color.a = 0.5f;
  visible = true;
}

bool TabletopHighlight::IsHighlightHit(engine::Vector3 position) const {
  if (!visible) return false;
  const engine::Vector2 c = centre();
  return std::fabs(position.x - c.x) <= definition.width * 0.5f &&
         std::fabs(position.z - c.y) <= definition.height * 0.5f;
}

void TabletopHighlight::FlashColor(engine::Color /*fromColor*/, engine::Color toColor, float /*duration*/) {
  if (!visible) return;
  ++flashes;
  color = toColor;
}

void TabletopHighlight::HideHighlight() {
  visible = false;
  definition.text.clear();
}
