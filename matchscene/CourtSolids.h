#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

// What a drawing backend shows of the court: the table top with its lines, the legs, the net
// from the table's own dimensions, and the meshes of the arena's floor, walls and barriers
// (whose colours the arena looks set). Nothing here collides; the court's colliders are apart.
class CourtSolids {
 public:
  static constexpr engine::Color kTableColor{0.08f, 0.26f, 0.52f, 1.0f};
  static constexpr engine::Color kLineColor{0.95f, 0.95f, 0.95f, 1.0f};
  static constexpr engine::Color kNetColor{0.12f, 0.12f, 0.14f, 1.0f};
  static constexpr engine::Color kFloorColor{0.42f, 0.36f, 0.30f, 1.0f};
  static constexpr engine::Color kBallColor{1.0f, 0.55f, 0.1f, 1.0f};

  // The table, its lines and the net under `court`.
  static void BuildTable(const engine::Ref<engine::GameObject>& court);
  // The mesh of an arena part named "Floor", "Walls" or "Barriers" (others stay undrawn).
  static void ShapeArenaPart(const engine::Ref<engine::GameObject>& part);
  // The ball's drawn sphere, a child of the ball so that the ball's own scale stays one, with its
  // shadow on the table top and the floor.
  static void AddBallSolid(const engine::Ref<engine::GameObject>& ball);
};
