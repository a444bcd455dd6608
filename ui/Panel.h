#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace ui {

// A group of widgets; its alpha multiplies the alpha of everything below it.
class Panel : public engine::Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  // Own alpha times the alpha of the panels above.
  float finalAlpha() const;
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // The alpha that the panels at and above a transform give (1 without a panel).
  static float AlphaAbove(const engine::Transform* transform);

  // A world-space panel's widgets stand in the 3D scene where their transforms put them (marks
  // lying on the table) and are drawn through the main camera, not over the screen.
  bool worldSpace = false;
  // Whether a panel at or above a transform stands in the world.
  static bool InWorld(const engine::Transform* transform);

  // A clipping panel shows only its clip rectangle: `clipSize` around its position plus
  // `clipOffset`. Moving the panel by MoveTo keeps the rectangle where it is on the screen, so
  // the content slides under it (what scroll views do).
  bool clipping = false;
  // A clipping panel that cuts its children on purpose, a window over what slides under it (a
  // spinner's strip), rather than a view its content should fit or scroll in.
  bool cutsOnPurpose = false;
  engine::Vector2 clipSize;
  engine::Vector2 clipOffset;
  // The clip rectangle's world corners: bottom-left, top-left, top-right, bottom-right (the
  // object's own point when the panel does not clip).
  std::array<engine::Vector3, 4> worldCorners() const;
  // Sets the local position and shifts the clip offset back by the same amount.
  void MoveTo(engine::Vector3 localPosition);
  // The nearest clipping panel at or above a transform; empty when none.
  static engine::Ref<Panel> FindClipping(const engine::Transform* transform);

 private:
  float alpha_ = 1.0f;
  int depth_ = 0;
};

}  // namespace ui
