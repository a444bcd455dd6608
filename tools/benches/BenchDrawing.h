#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// The debug drawing of the benches and demos: lines and spheres in world space, each in the colour
// in force when it was drawn. Headless, it only records them; a tool writes them out as CSV or as
// an SVG side view for a developer to look at.
class BenchDrawing {
 public:
  struct Line {
    engine::Vector3 from;
    engine::Vector3 to;
    engine::Color color;
  };
  struct Sphere {
    engine::Vector3 centre;
    float radius = 0.0f;
    engine::Color color;
  };

  engine::Color color = engine::Color::white();

  void DrawLine(engine::Vector3 from, engine::Vector3 to) { lines_.push_back({from, to, color}); }
  void DrawSphere(engine::Vector3 centre, float radius) { spheres_.push_back({centre, radius, color}); }
  void Clear() {
    lines_.clear();
    spheres_.clear();
  }
  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<Sphere>& spheres() const { return spheres_; }

  // One row per shape: "kind,x0,y0,z0,x1,y1,z1,r,g,b,a" (a sphere's second point is its radius in
  // x1 and zeros).
  std::string Csv() const;
  // A side view (z across, y up) of the lines and spheres, in metres scaled to pixels.
  std::string Svg() const;
  // Writes Svg() for a name ending ".svg", else Csv(); false (with an error logged) when the file
  // cannot be written.
  bool Write(const std::string& path) const;

 private:
  std::vector<Line> lines_;
  std::vector<Sphere> spheres_;
};
