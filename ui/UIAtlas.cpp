#include "ui/UIAtlas.h"

namespace ui {

const UISpriteData* UIAtlas::GetSprite(const std::string& spriteName) const {
  for (const UISpriteData& s : spriteList) {
    if (s.name == spriteName) return &s;
  }
  return nullptr;
}

engine::Rect ConvertToTexCoords(engine::Rect pixels, int textureWidth, int textureHeight) {
  if (textureWidth <= 0 || textureHeight <= 0) return {};
  const float w = static_cast<float>(textureWidth);
  const float h = static_cast<float>(textureHeight);
  return {pixels.x / w, 1.0f - (pixels.y + pixels.height) / h, pixels.width / w, pixels.height / h};
}

}  // namespace ui
