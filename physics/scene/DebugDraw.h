#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace ZbPhysics {

// The overlay the physics components draw for a developer: lines and wire spheres in world
// space, each in the colour in force when it was drawn. Headless, it only records them, for a
// bench's log or a test to read.
class DebugDraw {
 public:
  struct Line {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Color color;
  };
  struct WireSphere {
    engine::Vector3 centre;
    float radius = 0.0f;
    engine::Color color;
  };

  // The colour of what is drawn next.
  engine::Color color = engine::Color::white();

  void DrawLine(engine::Vector3 from, engine::Vector3 to) { lines_.push_back({from, to, color}); }
  void DrawWireSphere(engine::Vector3 centre, float radius) { spheres_.push_back({centre, radius, color}); }
  void Clear() {
    lines_.clear();
    spheres_.clear();
  }

  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<WireSphere>& spheres() const { return spheres_; }

 private:
  std::vector<Line> lines_;
  std::vector<WireSphere> spheres_;
};

// Restores the colour in force when it was made.
class DebugDrawColorScope {
 public:
  explicit DebugDrawColorScope(DebugDraw& draw) : draw_(draw), saved_(draw.color) {}
  ~DebugDrawColorScope() { draw_.color = saved_; }
  DebugDrawColorScope(const DebugDrawColorScope&) = delete;
  DebugDrawColorScope& operator=(const DebugDrawColorScope&) = delete;

 private:
  DebugDraw& draw_;
  engine::Color saved_;
};

}  // namespace ZbPhysics
