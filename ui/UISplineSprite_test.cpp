#include "ui/UISplineSprite.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Vector2;
using engine::Vector3;

std::shared_ptr<ui::UIAtlas> Atlas(const std::string& name = "Atlas") {
  auto atlas = std::make_shared<ui::UIAtlas>();
  atlas->name = name;
  atlas->textureWidth = 256;
  atlas->textureHeight = 256;
  ui::UISpriteData ribbon;
  ribbon.name = "ribbon";
  ribbon.width = 64;
  ribbon.height = 32;
  atlas->spriteList = {ribbon};
  return atlas;
}

class SplineSpriteTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Ref<engine::GameObject> parent = engine::GameObject::Create("Panel");
    sprite = engine::GameObject::Create("Spline", parent->transform())->AddComponent<ui::UISplineSprite>();
    sprite->SetDimensions(100, 10);
    sprite->SetAtlas(Atlas());
  }
  engine::Ref<ui::UISplineSprite> sprite;
  ui::UIGeometry geometry;
};

TEST_F(SplineSpriteTest, NoPointOrOnePointDrawsNothing) {
  sprite->OnFill(geometry);
  EXPECT_TRUE(geometry.verts.empty());
  sprite->AddPointWorld({3.0f, 4.0f, 0.0f});
  sprite->OnFill(geometry);
  EXPECT_TRUE(geometry.verts.empty());
}

TEST_F(SplineSpriteTest, TwoPointsMakeFourQuadsAlongTheLineOfTheHeightsThickness) {
  sprite->AddPointWorld({0.0f, 0.0f, 0.0f});
  sprite->AddPointWorld({100.0f, 0.0f, 7.0f});
  sprite->OnFill(geometry);
  ASSERT_EQ(geometry.verts.size(), 16u);
  ASSERT_EQ(geometry.uvs.size(), 16u);
  ASSERT_EQ(geometry.cols.size(), 16u);
  // Catmull-Rom with doubled ends: x = (100 t + 300 t² - 200 t³) / 2.
  const float xs[5] = {0.0f, 20.3125f, 50.0f, 79.6875f, 100.0f};
  for (int q = 0; q < 4; ++q) {
    const float xa = xs[q];
    const float xb = xs[q + 1];
    const Vector3* v = &geometry.verts[static_cast<size_t>(4 * q)];
    EXPECT_NEAR(v[0].x, xa, 1e-3f);
    EXPECT_NEAR(v[0].y, 5.0f, 1e-4f);
    EXPECT_NEAR(v[1].x, xa, 1e-3f);
    EXPECT_NEAR(v[1].y, -5.0f, 1e-4f);
    EXPECT_NEAR(v[2].x, xb, 1e-3f);
    EXPECT_NEAR(v[2].y, -5.0f, 1e-4f);
    EXPECT_NEAR(v[3].x, xb, 1e-3f);
    EXPECT_NEAR(v[3].y, 5.0f, 1e-4f);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(v[k].z, 0.0f) << "the curve's own z is dropped";
  }
}

TEST_F(SplineSpriteTest, NeighbouringQuadsShareTheirEdgeAcrossSpans) {
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{50, 30, 0}, Vector3{100, 0, 0}}) sprite->AddPointWorld(p);
  sprite->OnFill(geometry);
  ASSERT_EQ(geometry.verts.size(), 32u);
  for (size_t q = 1; q < 8; ++q) {
    EXPECT_EQ(geometry.verts[4 * q + 0], geometry.verts[4 * (q - 1) + 3]) << q;
    EXPECT_EQ(geometry.verts[4 * q + 1], geometry.verts[4 * (q - 1) + 2]) << q;
  }
}

TEST_F(SplineSpriteTest, TwoEqualPointsStillAppendQuadsCollapsedOntoThePoint) {
  sprite->AddPointWorld({5.0f, 5.0f, 0.0f});
  sprite->AddPointWorld({5.0f, 5.0f, 0.0f});
  sprite->OnFill(geometry);
  ASSERT_EQ(geometry.verts.size(), 16u);
  for (const Vector3& v : geometry.verts) EXPECT_EQ(v, (Vector3{5.0f, 5.0f, 0.0f}));
}

TEST_F(SplineSpriteTest, EveryQuadShowsTheSpriteInsetByTwoPixels) {
  sprite->AddPointWorld({0.0f, 0.0f, 0.0f});
  sprite->AddPointWorld({10.0f, 0.0f, 0.0f});
  sprite->OnFill(geometry);
  // Pixels (2, 2) to (62, 30) of a 256 x 256 atlas, v counted from the bottom.
  const float uMin = 2.0f / 256.0f;
  const float uMax = 62.0f / 256.0f;
  const float vMin = 1.0f - 30.0f / 256.0f;
  const float vMax = 1.0f - 2.0f / 256.0f;
  EXPECT_NEAR(sprite->mOuterUV.xMin(), uMin, 1e-6f);
  EXPECT_NEAR(sprite->mOuterUV.yMax(), vMax, 1e-6f);
  for (size_t q = 0; q < 4; ++q) {
    EXPECT_EQ(geometry.uvs[4 * q + 0], (Vector2{uMin, vMin}));
    EXPECT_NEAR(geometry.uvs[4 * q + 1].y, vMax, 1e-6f);
    EXPECT_NEAR(geometry.uvs[4 * q + 2].x, uMax, 1e-6f);
    EXPECT_NEAR(geometry.uvs[4 * q + 3].y, vMin, 1e-6f);
  }
}

TEST_F(SplineSpriteTest, TheColourCarriesTheFinalAlphaPremultipliedWhenTheAtlasIsSo) {
  sprite->SetColor({1.0f, 0.5f, 0.0f, 0.5f});
  auto premultiplied = Atlas("Premultiplied");
  premultiplied->premultipliedAlpha = true;
  sprite->SetAtlas(premultiplied);
  sprite->AddPointWorld({0.0f, 0.0f, 0.0f});
  sprite->AddPointWorld({10.0f, 0.0f, 0.0f});
  sprite->OnFill(geometry);
  EXPECT_EQ(geometry.cols[0], engine::Color32(engine::Color(0.5f, 0.25f, 0.0f, 0.5f)));
}

TEST_F(SplineSpriteTest, TheSameSpriteNameLeavesTheWidgetUnchangedAndANewAtlasLooksTheNameUpAgain) {
  sprite->SetSpriteName("ribbon");
  sprite->ClearChanged();
  sprite->SetSpriteName("ribbon");
  EXPECT_FALSE(sprite->changed());
  sprite->SetSpriteName("other");
  EXPECT_TRUE(sprite->changed());
  EXPECT_FALSE(sprite->spriteSet());

  auto second = Atlas("Second");
  second->spriteList[0].name = "other";
  second->spriteList[0].x = 128;
  sprite->ClearChanged();
  sprite->SetAtlas(second);
  EXPECT_TRUE(sprite->changed());
  EXPECT_EQ(sprite->spriteName(), "other");
  sprite->AddPointWorld({0.0f, 0.0f, 0.0f});
  sprite->AddPointWorld({10.0f, 0.0f, 0.0f});
  sprite->OnFill(geometry);
  EXPECT_NEAR(sprite->mOuterUV.xMin(), 130.0f / 256.0f, 1e-6f) << "looked up in the new atlas";
  // A name the atlas lacks draws nothing.
  geometry.Clear();
  sprite->SetSpriteName("missing");
  sprite->OnFill(geometry);
  EXPECT_TRUE(geometry.verts.empty());
  EXPECT_EQ(sprite->GetAtlasSprite(), nullptr);
}

TEST_F(SplineSpriteTest, WithoutANameTheAtlasGivesItsFirstSprite) {
  engine::Ref<ui::UISplineSprite> fresh = engine::GameObject::Create("Fresh")->AddComponent<ui::UISplineSprite>();
  fresh->SetAtlas(Atlas());
  EXPECT_EQ(fresh->spriteName(), "ribbon");
  ASSERT_NE(fresh->GetAtlasSprite(), nullptr);
  EXPECT_EQ(fresh->GetAtlasSprite()->width, 64);
}

TEST_F(SplineSpriteTest, TheDrawingDimensionsFollowPivotPaddingAndDrawRegion) {
  auto padded = Atlas("Padded");
  padded->spriteList[0].paddingLeft = 4;
  padded->spriteList[0].paddingRight = 4;
  padded->spriteList[0].width = 56;  // W = 64, even
  padded->spriteList[0].height = 32;
  sprite->SetAtlas(padded);
  sprite->SetPivot(ui::Pivot::BottomLeft);
  ASSERT_NE(sprite->GetAtlasSprite(), nullptr);
  engine::Vector4 d = sprite->drawingDimensions();
  EXPECT_FLOAT_EQ(d.x, 4.0f * 100.0f / 64.0f);
  EXPECT_FLOAT_EQ(d.z, 100.0f - 4.0f * 100.0f / 64.0f);
  EXPECT_FLOAT_EQ(d.y, 0.0f);
  EXPECT_FLOAT_EQ(d.w, 10.0f);
  sprite->drawRegion = {0.0f, 0.0f, 0.5f, 2.0f};
  d = sprite->drawingDimensions();
  EXPECT_FLOAT_EQ(d.z, 6.25f + (93.75f - 6.25f) * 0.5f);
  EXPECT_FLOAT_EQ(d.w, 10.0f) << "the region is clamped to 0 .. 1";
}

}  // namespace
