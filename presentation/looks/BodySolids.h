#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"
#include "match/player/PlayerTemplates.h"

// What a drawing backend shows of a player's body: simple solids on the body the animator poses
// (legs, torso, head), the hand, an arm from the shoulder to the hand and the racket in the hand.
// It stands in for the skinned model, whose meshes are not drawn.
class BodySolids {
 public:
  static constexpr engine::Color kSkinColor{0.92f, 0.74f, 0.62f, 1.0f};
  static constexpr engine::Color kPantsColor{0.15f, 0.15f, 0.2f, 1.0f};
  static constexpr engine::Color kRubberColor{0.8f, 0.1f, 0.1f, 1.0f};

  // `alpha` below one draws the body see-through (the local player, whom the match camera looks
  // past).
  static void Add(const PlayerTemplates::Body& body, engine::Color shirt, float alpha = 1.0f);
};

// Keeps a solid stretched between two bones every frame (the arm between shoulder and hand).
class BoneLink : public engine::Component {
 public:
  static constexpr const char* kTypeName = "TableTennis.BoneLink";
  engine::Ref<engine::Transform> from;
  engine::Ref<engine::Transform> to;
  float thickness = 0.08f;
  void LateUpdate() override;
};
