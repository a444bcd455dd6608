#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "ui/UIAtlas.h"
#include "ui/Widget.h"

namespace ui {

// A ribbon of constant thickness (the widget's height) along a Catmull-Rom curve through its
// points, textured with one sprite of an atlas: each span between two points is four straight
// quads that share their edges, each showing the whole sprite.
class UISplineSprite : public Widget {
 public:
  std::vector<engine::Vector3> points;  // in the local space of the widget's parent
  engine::Rect mInnerUV;                // the sprite inside its borders; computed, not drawn
  engine::Rect mOuterUV;                // the sprite inset by 2 pixels, mapped onto every quad
  engine::Vector4 drawRegion{0.0f, 0.0f, 1.0f, 1.0f};

  void ClearPoints();
  // The world point in the parent's space; the widget is expected to sit at the parent's origin.
  void AddPointWorld(engine::Vector3 point);

  const std::shared_ptr<UIAtlas>& atlas() const { return mAtlas; }
  void SetAtlas(std::shared_ptr<UIAtlas> atlas);
  const std::string& spriteName() const { return mSpriteName; }
  void SetSpriteName(const std::string& name);
  // The sprite to draw (looked up and cached); none without one.
  const UISpriteData* GetAtlasSprite();
  void SetAtlasSprite(const UISpriteData* sprite);
  // The atlas's material, empty without an atlas.
  std::string material() const { return mAtlas ? mAtlas->material : std::string(); }
  // The drawn rectangle in local units (x0, y0, x1, y1).
  engine::Vector4 drawingDimensions() const;
  // Appends the ribbon's quads.
  void OnFill(UIGeometry& geometry);

  bool changed() const { return mChanged; }
  void MarkAsChanged() { mChanged = true; }
  void ClearChanged() { mChanged = false; }
  bool spriteSet() const { return mSpriteSet; }

  void Update() override;

 private:
  std::shared_ptr<UIAtlas> mAtlas;
  std::string mSpriteName;
  std::optional<UISpriteData> mSprite;
  bool mSpriteSet = false;
  bool mChanged = true;
};

}  // namespace ui
