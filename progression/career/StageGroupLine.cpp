/*
 * Fills in a bracket whose label and sprites were wired beforehand, from one group's definition
 * and the horizontal extent of its stages; a label or sprite left unset is skipped.
 */
#include "progression/career/StageGroupLine.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

void StageGroupLine::Init(const PlayerCareerStageDefinition::StageGroupDefinition& group, int minx, int maxx,
                          float height) {
  gameObject()->SetActive(true);
  std::string name = group.name;
  // toupper is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (label) label->SetText(name);
  const engine::Color c = group.color;
  if (line)
    line->SetColor(
        {c.r + (0 - c.r) * 0.25f, c.g + (0 - c.g) * 0.25f, c.b + (0 - c.b) * 0.25f, c.a + (1 - c.a) * 0.25f});
  if (leftEdge) leftEdge->SetColor(c);
  if (rightEdge) rightEdge->SetColor(c);
  const engine::Vector3 at = transform()->localPosition();
  transform()->SetLocalPosition({group.position.x, group.position.y, at.z});
  // With minx 100, maxx 900 and a margin of 300, d is 1400; steps of 32 then cut it to 43 * 32 =
  // 1376.
  const int d = std::abs(maxx + 2 * additionalWidth - minx);
  // Keeps a zero or negative quant out of the division below.
  const int quant = sizeQuant > 0 ? sizeQuant : 1;
  if (line) {
    line->SetDimensions(d / quant * quant, line->height());
    // The midpoint is made relative to the group's own x: (100 + 900) / 2 - 200 = 300.
    line->transform()->SetLocalPosition(
        {static_cast<float>(minx + maxx) * 0.5f - group.position.x, 0, transform()->localPosition().z});
  }
  const int edge = static_cast<int>(std::floor(height));
  if (leftEdge) leftEdge->SetDimensions(leftEdge->width(), edge);
  if (rightEdge) rightEdge->SetDimensions(rightEdge->width(), edge);
}
