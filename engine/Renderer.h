#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/math/Color.h"

namespace engine {

// The values a shader reads: a main colour and named floats, colours and textures. Each
// renderer holds its own instance, so changing one object's material never reaches another.
// A texture is held by its resource name (the headless engine loads no pictures for drawing).
struct Material {
  // The shader's name; empty for the default one.
  std::string shader;
  Color color = Color::white();
  std::map<std::string, Color> colors;
  std::map<std::string, std::string> textures;

  // A number for a property name, the same for the same name for the whole run; what is set every
  // frame is set by number (a name costs a lookup, a number an index).
  static int PropertyToID(std::string_view name);

  void SetFloat(int id, float value) {
    // Asked every frame by the see-through parts, so the common case stays inline.
    const auto at = static_cast<size_t>(id);
    if (id >= 0 && at < floats_.size()) {
      floats_[at] = value;
      floatSet_[at] = 1;
    } else {
      SetNewFloat(id, value);
    }
  }
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
  // 0 for a float never set.
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const;
  bool HasFloat(std::string_view name) const;
  // "_Color" is the main colour.
  void SetColor(const std::string& name, Color value) {
    if (name == "_Color") color = value;
    colors[name] = value;
  }
  // Black (0, 0, 0, 0) for a colour never set, the main colour for "_Color".
  Color GetColor(const std::string& name) const {
    if (name == "_Color") return color;
    const auto it = colors.find(name);
    return it == colors.end() ? Color(0, 0, 0, 0) : it->second;
  }
  // An empty name clears the texture.
  void SetTexture(const std::string& name, std::string textureName) { textures[name] = std::move(textureName); }
  // Empty for a texture never set or cleared.
  std::string GetTexture(const std::string& name) const {
    const auto it = textures.find(name);
    return it == textures.end() ? std::string() : it->second;
  }

 private:
  // By property number; a number past the end, or not marked set, was never set here.
  std::vector<float> floats_;
  std::vector<uint8_t> floatSet_;
  void SetNewFloat(int id, float value);
};

// What draws an object: the mesh of its object's MeshFilter in its material's main colour (a mesh
// with normals lit, in its material's colour channels: GlLitMeshes), when a drawing backend is in
// use. Headless it draws nothing and only holds its material's values.
class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Material material;

  // Every renderer alive, in creation order (what a drawing backend walks each frame).
  static const std::vector<Renderer*>& all();
};

}  // namespace engine
