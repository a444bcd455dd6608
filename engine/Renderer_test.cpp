#include "engine/Renderer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MaterialTest, FloatsByNameAndByNumberAreTheSameValues) {
  const int x = Material::PropertyToID("_x");
  EXPECT_EQ(Material::PropertyToID("_x"), x);
  EXPECT_NE(Material::PropertyToID("_y"), x);

  Material a;
  Material b;
  EXPECT_FALSE(a.HasFloat("_x"));
  EXPECT_EQ(a.GetFloat("_x"), 0.0f);
  EXPECT_EQ(a.GetFloat("_never_named_anywhere"), 0.0f);
  EXPECT_FALSE(a.HasFloat("_never_named_anywhere"));

  a.SetFloat(x, 2.5f);
  EXPECT_TRUE(a.HasFloat("_x"));
  EXPECT_EQ(a.GetFloat("_x"), 2.5f);
  a.SetFloat("_x", -1.0f);  // the same slot, not a second one
  EXPECT_EQ(a.GetFloat(x), -1.0f);
  a.SetFloat("_y", 4.0f);
  EXPECT_EQ(a.GetFloat("_y"), 4.0f);
  EXPECT_EQ(a.GetFloat(x), -1.0f);

  // Each material keeps its own values; a copy starts with the original's.
  EXPECT_FALSE(b.HasFloat("_x"));
  Material c = a;
  c.SetFloat(x, 9.0f);
  EXPECT_EQ(a.GetFloat(x), -1.0f);
  EXPECT_EQ(c.GetFloat("_y"), 4.0f);
}

}  // namespace
}  // namespace engine
