#pragma once

#include <vector>

#include "engine/Renderer.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

// A ribbon left behind a moving object for `time` seconds (game time). While enabled it keeps the
// points its object passed, one per frame at least `minVertexDistance` apart, and drops each once
// older than `time`; a drawing backend draws them as a strip from the object back along its path,
// its width going from `startWidth` to `endWidth` and its colour, the material's colour times
// `startColor` at the head and `endColor` at the tail, fading in between. Headless it only keeps
// the points. Enabling it again starts a fresh ribbon. `screenSpace` marks a trail whose object
// stands among the screen widgets (a finger's trail): its points and widths are screen pixels.
class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vector3 position;
    float time = 0.0f;
  };

  float time = 1.0f;
  float startWidth = 0.05f;
  float endWidth = 0.0f;
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  float minVertexDistance = 0.005f;
  bool screenSpace = false;

  // The kept points, oldest first; the object's own position is the head, not among them.
  const std::vector<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }
  // Age limits the points: those older than `time` at game time `now` go.
  void DropOlderThan(float now);

  void OnEnable() override { Clear(); }
  void LateUpdate() override;

 private:
  std::vector<Point> points_;
};

}  // namespace engine
