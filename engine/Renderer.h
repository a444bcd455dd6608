#pragma once

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace engine {

// The values a shader reads: a main colour and named floats.
struct Material {
  Color color = Color::white();
  std::map<std::string, float> floats;

  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  // 0 for a float never set.
  float GetFloat(const std::string& name) const {
    const auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
  }
};

// What draws an object. Headless: it draws nothing and only holds its material's values.
class Renderer : public Component {
 public:
  Material material;
};

}  // namespace engine
