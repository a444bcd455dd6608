#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace ui {

// One picture of a sprite atlas: its pixel rectangle (from the top left), borders and paddings.
struct UISpriteData {
  std::string name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int borderLeft = 0;
  int borderRight = 0;
  int borderTop = 0;
  int borderBottom = 0;
  int paddingLeft = 0;
  int paddingRight = 0;
  int paddingTop = 0;
  int paddingBottom = 0;
};

// A sprite atlas of the widget toolkit. Stand-in: it holds the sprites' records, the size of
// its texture and its material's name; it loads and draws no picture.
struct UIAtlas {
  std::string name;
  bool hasTexture = true;
  int textureWidth = 0;
  int textureHeight = 0;
  bool premultipliedAlpha = false;
  std::string material;  // the sprite material's name
  std::vector<UISpriteData> spriteList;

  // The sprite of that name, or null.
  const UISpriteData* GetSprite(const std::string& spriteName) const;
};

// The pixel rectangle as texture coordinates: u = x / width, v counted from the bottom.
engine::Rect ConvertToTexCoords(engine::Rect pixels, int textureWidth, int textureHeight);

// What a widget appends when the toolkit rebuilds its geometry: one quad is four vertices.
struct UIGeometry {
  std::vector<engine::Vector3> verts;
  std::vector<engine::Vector2> uvs;
  std::vector<engine::Color32> cols;

  void Clear() {
    verts.clear();
    uvs.clear();
    cols.clear();
  }
};

}  // namespace ui
