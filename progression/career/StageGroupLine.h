#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "progression/career/PlayerCareerStageDefinition.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

// The labelled bracket the career map draws under a group of stages: the group's name in upper
// case, a line as wide as the group's stages plus a margin each side (in steps of sizeQuant) in
// the group's colour darkened a quarter, and two edges of the given height.
class StageGroupLine : public engine::Component {
 public:
  engine::Ref<ui::Label> label;
  engine::Ref<ui::Sprite> line;
  engine::Ref<ui::Sprite> leftEdge;
  engine::Ref<ui::Sprite> rightEdge;
  int additionalWidth = 300;
  int sizeQuant = 32;

  void Init(const PlayerCareerStageDefinition::StageGroupDefinition& group, int minx, int maxx, float height);
};
