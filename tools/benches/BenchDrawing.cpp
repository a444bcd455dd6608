/*
 * Turns the recorded lines and spheres into text, either CSV rows or an SVG side view, and writes
 * it to a file. Write picks the format from the file name, and both formats share the same number
 * formatting. The shapes are only read, so one drawing can be exported repeatedly.
 */
#include "tools/benches/BenchDrawing.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/Log.h"

namespace {
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  return text;
}

std::string Hex(const engine::Color& c) {
  // Clamping keeps each channel to two hex digits, so the text fits its eight characters with the
  // end mark; 0.5 gives 127.5 + 0.5 = 128, written 80.
  auto channel = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
  return text;
}

std::string Rgba(const engine::Color& c) {
  return Number(c.r) + "," + Number(c.g) + "," + Number(c.b) + "," + Number(c.a);
}
}  // namespace

std::string BenchDrawing::Csv() const {
  std::string out = "kind,x0,y0,z0,x1,y1,z1,r,g,b,a\n";
  for (const Line& l : lines_) {
    out += "line," + Number(l.from.x) + "," + Number(l.from.y) + "," + Number(l.from.z) + "," + Number(l.to.x) + "," +
           Number(l.to.y) + "," + Number(l.to.z) + "," + Rgba(l.color) + "\n";
  }
  for (const Sphere& s : spheres_) {
    out += "sphere," + Number(s.centre.x) + "," + Number(s.centre.y) + "," + Number(s.centre.z) + "," +
           Number(s.radius) + ",0,0," + Rgba(s.color) + "\n";
  }
  return out;
}

std::string BenchDrawing::Svg() const {
  constexpr float kScale = 200.0f;  // pixels a metre
  // The smallest frame, which an empty drawing also gets: 4 m by 1.6 m with the margin, or 800 by
  // 320 pixels.
  float minZ = -2.0f, maxZ = 2.0f, maxY = 1.5f;
  for (const Line& l : lines_) {
    minZ = std::min({minZ, l.from.z, l.to.z});
    maxZ = std::max({maxZ, l.from.z, l.to.z});
    maxY = std::max({maxY, l.from.y, l.to.y});
  }
  // The caps keep a far stray line from blowing up the picture, which is at most 4000 by 2020
  // pixels.
  minZ = std::max(minZ, -10.0f);
  maxZ = std::min(maxZ, 10.0f);
  maxY = std::min(maxY, 10.0f);
  const float width = (maxZ - minZ) * kScale;
  const float height = (maxY + 0.1f) * kScale;
  auto x = [&](float z) { return Number((z - minZ) * kScale); };
  // SVG's y grows downwards, so heights are flipped: in a picture 320 high, 1.5 m lies at 320 -
  // 300 = 20.
  auto y = [&](float h) { return Number(height - h * kScale); };
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) + "\" height=\"" +
                    Number(height) + "\" style=\"background:#202020\">\n";
  for (const Line& l : lines_) {
    out += "<line x1=\"" + x(l.from.z) + "\" y1=\"" + y(l.from.y) + "\" x2=\"" + x(l.to.z) + "\" y2=\"" + y(l.to.y) +
           "\" stroke=\"" + Hex(l.color) + "\" stroke-width=\"1\"/>\n";
  }
  for (const Sphere& s : spheres_) {
    out += "<circle cx=\"" + x(s.centre.z) + "\" cy=\"" + y(s.centre.y) + "\" r=\"" + Number(s.radius * kScale) +
           "\" fill=\"none\" stroke=\"" + Hex(s.color) + "\"/>\n";
  }
  out += "</svg>\n";
  return out;
}

bool BenchDrawing::Write(const std::string& path) const {
  // The length test comes first because size() - 4 would wrap around for a shorter name.
  const bool svg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file << (svg ? Svg() : Csv());
  // Closing flushes the buffer, so a write that fails late still shows in the stream state tested
  // next.
  file.close();
  if (!file) {
    engine::Log::Error("Cannot write the drawing to " + path);
    return false;
  }
  return true;
}
