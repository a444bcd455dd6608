// Sliced, tiled and filled sprites drawn off screen (Mesa) on a small screen and read back.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "ui/AtlasLibrary.h"
#include "ui/CanvasScaler.h"
#include "ui/ScreenPainter.h"
#include "ui/Sprite.h"
#include "ui/UISkin.h"

// Mesa's off-screen library keeps a few allocations of its own until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }

namespace {

using engine::Color;
using engine::Vector3;
using Rgb = std::array<uint8_t, 3>;

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0}, kMagenta{255, 0, 255},
    kBlack{0, 0, 0};

// A picture in one colour whose pixels a test paints.
struct Picture {
  int width, height;
  std::vector<uint8_t> rgba;
  Picture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w * h * 4), 255) { Fill(0, 0, w, h, kMagenta); }
  // Pixels from the top left.
  void Fill(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        const size_t at = (static_cast<size_t>(j) * static_cast<size_t>(width) + static_cast<size_t>(i)) * 4;
        rgba[at] = c[0];
        rgba[at + 1] = c[1];
        rgba[at + 2] = c[2];
      }
    }
  }
};

class SpritePixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Screen::SetResolution(96, 64);
    auto backend = engine::OffscreenBackend::Create();
    ASSERT_NE(backend, nullptr) << "Mesa's off-screen renderer is needed";
    offscreen = backend.get();
    engine::Display::SetBackend(std::move(backend));
    ui::ScreenPainter::Install();
    PlainScreen();
  }
  // The small screen is the screens' reference (a pixel a unit), drawn in a skin whose one style
  // is a plain square that the sprite's colour tints.
  static void PlainScreen() {
    ui::CanvasScaler::SetReferenceResolution(96, 64);
    auto skin = std::make_shared<ui::UISkin>();
    ui::UISkin::Style plain;
    plain.name = "plain";
    plain.sprites = {"*"};
    plain.fill = Color(1, 1, 1, 1);
    skin->styles.push_back(plain);
    ui::UISkin::Use(skin);
  }
  void TearDown() override {
    engine::Display::Reset();
    engine::Runtime::Reset();
  }
  // Keeps a picture as the atlas "Test" holding one sprite at a region with borders.
  void UseAtlas(const Picture& picture, int x, int y, int w, int h, int border = 0) {
    auto atlas = std::make_shared<ui::UIAtlas>();
    atlas->name = "Test";
    ui::UISpriteData data;
    data.name = "s";
    data.x = x;
    data.y = y;
    data.width = w;
    data.height = h;
    data.borderLeft = data.borderRight = data.borderTop = data.borderBottom = border;
    atlas->spriteList.push_back(data);
    ui::AtlasLibrary::Set(atlas, std::make_shared<engine::Texture2D>(picture.width, picture.height, picture.rgba));
  }
  // A sprite of the atlas with its bottom left corner at a pixel.
  static engine::Ref<ui::Sprite> MakeSprite(ui::Sprite::Type type, int x, int y, int w, int h) {
    auto sprite = engine::GameObject::Create("Sprite")->AddComponent<ui::Sprite>();
    sprite->SetAtlas("Test");
    sprite->SetSpriteName("s");
    sprite->SetPivot(ui::Pivot::BottomLeft);
    sprite->transform()->SetPosition(Vector3(static_cast<float>(x), static_cast<float>(y), 0));
    sprite->SetDimensions(w, h);
    sprite->type = type;
    return sprite;
  }
  void Draw() {
    engine::Display::backend().Present();
    pixels = offscreen->Pixels();
  }
  // The pixel at (x, y) from the bottom left.
  Rgb At(int x, int y) const {
    const int row = offscreen->frameHeight() - 1 - y;
    const size_t at =
        (static_cast<size_t>(row) * static_cast<size_t>(offscreen->frameWidth()) + static_cast<size_t>(x)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
  }
  static bool Near(Rgb a, Rgb b, int tolerance = 6) {
    for (size_t i = 0; i < 3; ++i) {
      if (std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])) > tolerance) return false;
    }
    return true;
  }

  engine::OffscreenBackend* offscreen = nullptr;
  std::vector<uint8_t> pixels;
};

std::string Name(Rgb c) { return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]); }

TEST_F(SpritePixelsTest, AFilledBarAtAHalfCoversTheLeftHalfOfItsRectangle) {
  // Without a picture: its skin style (here a plain square) only as long as the fill, in the
  // sprite's colour.
  auto bar = MakeSprite(ui::Sprite::Type::Filled, 8, 8, 40, 10);
  bar->SetAtlas("UI");
  bar->SetColor(Color(0, 1, 0, 1));
  bar->SetFillAmount(0.5f);
  Draw();
  int green = 0, outside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) {
      if (!Near(At(x, y), kGreen)) continue;
      const bool inside = x >= 8 && x < 28 && y >= 8 && y < 18;
      (inside ? green : outside) += 1;
    }
  }
  EXPECT_EQ(green, 20 * 10);
  EXPECT_EQ(outside, 0);

  // With a picture of four stripes: the first two at their own width, not all four squeezed.
  Picture stripes(16, 2);
  const Rgb colours[] = {kRed, kGreen, kBlue, kYellow};
  for (int i = 0; i < 4; ++i) stripes.Fill(i * 4, 0, 4, 2, colours[i]);
  UseAtlas(stripes, 0, 0, 16, 2);
  auto picture = MakeSprite(ui::Sprite::Type::Filled, 8, 30, 32, 8);
  picture->SetFillAmount(0.5f);
  bar->gameObject()->SetActive(false);
  Draw();
  for (int x = 8; x < 40; ++x) {
    const Rgb want = x < 16 ? kRed : x < 24 ? kGreen : kBlack;
    // Away from the stripes' seams, where the picture's filtering blends them.
    if (x % 8 == 0 || x % 8 == 7) continue;
    EXPECT_TRUE(Near(At(x, 33), want, 24)) << "at x " << x << ": " << Name(At(x, 33));
  }
}

TEST_F(SpritePixelsTest, ASlicedSpritesCornersKeepTheirSizeWhenStretched) {
  // A 12 x 12 region at (2, 3) of a magenta picture: corners of 4 pixels red (the top left one
  // yellow), edges green, middle blue.
  Picture picture(16, 16);
  picture.Fill(2, 3, 12, 12, kGreen);
  picture.Fill(6, 7, 4, 4, kBlue);
  for (int cx : {2, 10}) {
    for (int cy : {3, 11}) picture.Fill(cx, cy, 4, 4, cx == 2 && cy == 3 ? kYellow : kRed);
  }
  UseAtlas(picture, 2, 3, 12, 12, 4);
  MakeSprite(ui::Sprite::Type::Sliced, 10, 10, 60, 40);
  Draw();
  // Each corner: its 4 x 4 pixels in the corner's colour, the pixels past it in the edge's.
  struct Corner {
    int x, y, dx, dy;
    Rgb colour;
  };
  const Corner corners[] = {
      {10, 10, 1, 1, kRed}, {69, 10, -1, 1, kRed}, {10, 49, 1, -1, kYellow}, {69, 49, -1, -1, kRed}};
  for (const Corner& c : corners) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(Near(At(c.x + i * c.dx, c.y + i * c.dy), c.colour)) << "along the diagonal, " << i;
      EXPECT_TRUE(Near(At(c.x + i * c.dx, c.y), c.colour)) << "along the bottom or top, " << i;
    }
    // Past the seam, where the picture's filtering still blends in the corner.
    EXPECT_TRUE(Near(At(c.x + 12 * c.dx, c.y), kGreen)) << Name(At(c.x + 12 * c.dx, c.y));
    EXPECT_TRUE(Near(At(c.x, c.y + 12 * c.dy), kGreen)) << Name(At(c.x, c.y + 12 * c.dy));
  }
  EXPECT_TRUE(Near(At(40, 30), kBlue)) << "the middle stretches";
  EXPECT_TRUE(Near(At(40, 11), kGreen)) << "the bottom edge stretches";
  EXPECT_TRUE(Near(At(5, 5), kBlack)) << "nothing outside";
}

TEST_F(SpritePixelsTest, ATiledSpriteRepeatsItsRegionAndCutsTheLastTiles) {
  // An 8 x 8 region in quadrants: top left red, top right green, bottom left blue, bottom right
  // yellow.
  Picture picture(8, 8);
  picture.Fill(0, 0, 4, 4, kRed);
  picture.Fill(4, 0, 4, 4, kGreen);
  picture.Fill(0, 4, 4, 4, kBlue);
  picture.Fill(4, 4, 4, 4, kYellow);
  UseAtlas(picture, 0, 0, 8, 8);
  // 20 x 12: two whole tiles and half of one across, one and a half up.
  MakeSprite(ui::Sprite::Type::Tiled, 10, 10, 20, 12);
  Draw();
  struct Probe {
    int x, y;
    Rgb colour;
  };
  const Probe probes[] = {
      {1, 1, kBlue},  {6, 1, kYellow}, {9, 1, kBlue},   {14, 1, kYellow}, {1, 6, kRed},  {6, 6, kGreen},
      {9, 6, kRed},   {14, 6, kGreen}, {17, 1, kBlue},  {18, 6, kRed},    {1, 9, kBlue}, {6, 10, kYellow},
      {17, 9, kBlue}, {19, 11, kBlue}, {20, 1, kBlack}, {1, 12, kBlack},
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(Near(At(10 + p.x, 10 + p.y), p.colour, 24))
        << "at " << p.x << ", " << p.y << ": " << Name(At(10 + p.x, 10 + p.y));
  }
}

TEST_F(SpritePixelsTest, WithoutAPictureSlicedAndTiledSpritesAreTheirSkinStyleInColourAndAlpha) {
  for (auto type : {ui::Sprite::Type::Sliced, ui::Sprite::Type::Tiled}) {
    SCOPED_TRACE(static_cast<int>(type));
    engine::Runtime::Reset();
    engine::Screen::SetResolution(96, 64);
    PlainScreen();
    auto sprite = MakeSprite(type, 10, 10, 30, 20);
    sprite->SetAtlas("UI");
    sprite->SetColor(Color(1, 0, 0, 0.5f));
    Draw();
    EXPECT_TRUE(Near(At(10, 10), {128, 0, 0}, 3)) << Name(At(10, 10));
    EXPECT_TRUE(Near(At(39, 29), {128, 0, 0}, 3)) << Name(At(39, 29));
    EXPECT_TRUE(Near(At(40, 29), kBlack));
    EXPECT_TRUE(Near(At(39, 30), kBlack));
  }
}

}  // namespace
