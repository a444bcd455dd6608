/*
 * Builds an atlas from sprite sheet JSON, all or nothing. Parse walks the frames and hands each
 * number to a checking helper; a missing key, a wrong type or an out-of-range number throws, and
 * the one catch logs the reason and returns nullopt. A caller therefore gets a complete list or
 * none.
 */
#include "services/ads/AdAtlas.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace ad_atlas {

namespace {

// A whole number that fits a pixel coordinate; throws otherwise.
int Pixels(const nlohmann::json& object, const char* key) {
  const nlohmann::json& v = object.at(key);
  if (!v.is_number_integer()) throw std::invalid_argument(std::string(key) + " is not a whole number");
  // Read as 64 bits before the range check, so a number too large for int is refused instead of
  // being cut to a plausible one.
  const auto n = v.get<int64_t>();
  if (n < 0 || n > 65536) throw std::invalid_argument(std::string(key) + " is out of range");
  return static_cast<int>(n);
}

// Removes at most one ending: "a.tga.png" becomes "a.tga" because the loop stops at the first
// match.
std::string SpriteName(std::string file) {
  for (const char* end : {".png", ".tga"}) {
    const std::string e(end);
    if (file.size() >= e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0) {
      file.resize(file.size() - e.size());
      break;
    }
  }
  return file;
}

}  // namespace

std::optional<ui::UIAtlas> Parse(const std::string& text) {
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    const nlohmann::json& frames = j.at("frames");
    if (!frames.is_object()) throw std::invalid_argument("frames is not an object");
    ui::UIAtlas atlas;
    for (const auto& [file, sprite] : frames.items()) {
      const nlohmann::json& frame = sprite.at("frame");
      ui::UISpriteData data;
      data.name = SpriteName(file);
      data.x = Pixels(frame, "x");
      data.y = Pixels(frame, "y");
      data.width = Pixels(frame, "w");
      data.height = Pixels(frame, "h");
      if (sprite.contains("spriteSourceSize") && sprite.contains("sourceSize")) {
        const nlohmann::json& placed = sprite.at("spriteSourceSize");
        const nlohmann::json& source = sprite.at("sourceSize");
        data.paddingLeft = Pixels(placed, "x");
        data.paddingTop = Pixels(placed, "y");
        // The right border is what remains of the source: 20 wide with 16 placed at x 3 leaves 1.
        // A negative remainder counts as 0.
        data.paddingRight = std::max(0, Pixels(source, "w") - Pixels(placed, "x") - Pixels(placed, "w"));
        data.paddingBottom = std::max(0, Pixels(source, "h") - Pixels(placed, "y") - Pixels(placed, "h"));
      }
      atlas.spriteList.push_back(std::move(data));
    }
    engine::Log::Info("Imported " + std::to_string(atlas.spriteList.size()) + " sprites");
    return atlas;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Unable to parse Json file ") + e.what());
    return std::nullopt;
  }
}

}  // namespace ad_atlas
