#include "ui/UISplineSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Transform.h"

namespace ui {

using engine::Vector2;
using engine::Vector3;

namespace {

// Uniform Catmull-Rom of the segment p1..p2 at t (p0 and p3 the neighbours), as the math
// helpers of the screens have it.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

}  // namespace

void UISplineSprite::ClearPoints() {
  points.clear();
  MarkAsChanged();
}

void UISplineSprite::AddPointWorld(Vector3 point) {
  const engine::Ref<engine::Transform> parent = transform()->parent();
  points.push_back(parent ? parent->InverseTransformPoint(point) : point);
  MarkAsChanged();
}

void UISplineSprite::SetAtlas(std::shared_ptr<UIAtlas> atlas) {
  if (atlas == mAtlas) return;
  mAtlas = std::move(atlas);
  mSprite.reset();
  if (mSpriteName.empty()) {
    if (mAtlas && !mAtlas->spriteList.empty()) {
      SetAtlasSprite(&mAtlas->spriteList.front());
      mSpriteName = mSprite ? mSprite->name : std::string();
    }
  } else {
    // Looked up again in the new atlas at the next fill.
    const std::string name = mSpriteName;
    mSpriteName.clear();
    SetSpriteName(name);
    MarkAsChanged();
  }
}

void UISplineSprite::SetSpriteName(const std::string& name) {
  if (name.empty()) {
    if (mSpriteName.empty()) return;
    mSpriteName.clear();
  } else {
    if (mSpriteName == name) return;
    mSpriteName = name;
  }
  mSprite.reset();
  mSpriteSet = false;
  MarkAsChanged();
}

void UISplineSprite::SetAtlasSprite(const UISpriteData* sprite) {
  MarkAsChanged();
  mSpriteSet = true;
  if (sprite != nullptr) {
    mSprite = *sprite;
    mSpriteName = sprite->name;
  } else {
    mSpriteName = mSprite ? mSprite->name : std::string();
    mSprite.reset();
  }
}

const UISpriteData* UISplineSprite::GetAtlasSprite() {
  if (!mSpriteSet) mSprite.reset();
  if (mSprite || !mAtlas) return mSprite ? &*mSprite : nullptr;
  if (!mSpriteName.empty()) {
    const UISpriteData* found = mAtlas->GetSprite(mSpriteName);
    if (found == nullptr) return nullptr;
    SetAtlasSprite(found);
  }
  if (!mSprite && !mAtlas->spriteList.empty()) {
    SetAtlasSprite(&mAtlas->spriteList.front());
    if (!mSprite) {
      engine::Log::Error(mAtlas->name + " seems to have a null sprite!");
      return nullptr;
    }
    mSpriteName = mSprite->name;
  }
  return mSprite ? &*mSprite : nullptr;
}

void UISplineSprite::Update() {
  if (mChanged || !mSpriteSet) {
    mSpriteSet = true;
    mSprite.reset();
    MarkAsChanged();
  }
}

engine::Vector4 UISplineSprite::drawingDimensions() const {
  const Vector2 offset = PivotOffset(pivot());
  const float w = static_cast<float>(width());
  const float h = static_cast<float>(height());
  float x0 = -offset.x * w;
  float y0 = -offset.y * h;
  float x1 = x0 + w;
  float y1 = y0 + h;
  if (mSprite) {
    const UISpriteData& s = *mSprite;
    const int W = s.paddingLeft + s.paddingRight + s.width;
    const int H = s.paddingTop + s.paddingBottom + s.height;
    if (W > 0 && H > 0) {
      x0 += static_cast<float>(s.paddingLeft) * w / static_cast<float>(W);
      x1 -= static_cast<float>(s.paddingRight + (W % 2 == 1 ? 1 : 0)) * w / static_cast<float>(W);
      y0 += static_cast<float>(s.paddingBottom) * h / static_cast<float>(H);
      y1 -= static_cast<float>(s.paddingTop + (H % 2 == 1 ? 1 : 0)) * h / static_cast<float>(H);
    }
  }
  const float rx = std::clamp(drawRegion.x, 0.0f, 1.0f);
  const float ry = std::clamp(drawRegion.y, 0.0f, 1.0f);
  const float rz = std::clamp(drawRegion.z, 0.0f, 1.0f);
  const float rw = std::clamp(drawRegion.w, 0.0f, 1.0f);
  return {x0 + (x1 - x0) * rx, y0 + (y1 - y0) * ry, x0 + (x1 - x0) * rz, y0 + (y1 - y0) * rw};
}

void UISplineSprite::OnFill(UIGeometry& geometry) {
  if (mAtlas && mAtlas->hasTexture) {
    const UISpriteData* sprite = mSprite ? &*mSprite : nullptr;
    if (sprite == nullptr) {
      const UISpriteData* found = mAtlas->GetSprite(mSpriteName);
      if (found == nullptr) return;
      mSprite = *found;
      sprite = &*mSprite;
    }
    const engine::Rect outer(static_cast<float>(sprite->x + 2), static_cast<float>(sprite->y + 2),
                             static_cast<float>(sprite->width - 4), static_cast<float>(sprite->height - 4));
    const engine::Rect inner(static_cast<float>(sprite->x + sprite->borderLeft),
                             static_cast<float>(sprite->y + sprite->borderTop),
                             static_cast<float>(sprite->width - sprite->borderLeft - sprite->borderRight),
                             static_cast<float>(sprite->height - sprite->borderTop - sprite->borderBottom));
    mOuterUV = ConvertToTexCoords(outer, mAtlas->textureWidth, mAtlas->textureHeight);
    mInnerUV = ConvertToTexCoords(inner, mAtlas->textureWidth, mAtlas->textureHeight);
  }
  if (points.empty()) return;
  const Vector2 uvMin{mOuterUV.xMin(), mOuterUV.yMin()};
  const Vector2 uvMax{mOuterUV.xMax(), mOuterUV.yMax()};
  const float halfThickness = static_cast<float>(height()) * 0.5f;
  engine::Color c = color();
  c.a = finalAlpha();
  if (mAtlas && mAtlas->premultipliedAlpha) {
    c.r *= c.a;
    c.g *= c.a;
    c.b *= c.a;
  }
  const engine::Color32 c32 = c;
  const int n = static_cast<int>(points.size());
  bool first = true;
  Vector3 previousOffset;
  for (int i = 0; i + 1 < n; ++i) {
    const Vector3 p0 = points[static_cast<size_t>(i > 0 ? i - 1 : 0)];
    const Vector3 p1 = points[static_cast<size_t>(i)];
    const Vector3 p2 = points[static_cast<size_t>(i + 1)];
    const Vector3 p3 = i + 2 < n ? points[static_cast<size_t>(i + 2)] : p2;
    for (int j = 0; j < 4; ++j) {
      const Vector3 a = CatmullRom(p0, p1, p2, p3, static_cast<float>(j) * 0.25f);
      const Vector3 b = CatmullRom(p0, p1, p2, p3, static_cast<float>(j + 1) * 0.25f);
      Vector2 direction{b.x - a.x, b.y - a.y};
      const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
      direction = length > 0.00001f ? Vector2{direction.x / length, direction.y / length} : Vector2{0.0f, 0.0f};
      const Vector3 offset{direction.y * halfThickness, -direction.x * halfThickness, 0.0f};
      const Vector3 start = first ? offset : previousOffset;
      first = false;
      const Vector3 flatA{a.x, a.y, 0.0f};
      const Vector3 flatB{b.x, b.y, 0.0f};
      geometry.verts.push_back(flatA - start);
      geometry.verts.push_back(flatA + start);
      geometry.verts.push_back(flatB + offset);
      geometry.verts.push_back(flatB - offset);
      geometry.uvs.push_back({uvMin.x, uvMin.y});
      geometry.uvs.push_back({uvMin.x, uvMax.y});
      geometry.uvs.push_back({uvMax.x, uvMax.y});
      geometry.uvs.push_back({uvMax.x, uvMin.y});
      for (int k = 0; k < 4; ++k) geometry.cols.push_back(c32);
      previousOffset = offset;
    }
  }
}

}  // namespace ui
