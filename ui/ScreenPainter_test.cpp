// What the screen painter asks of the canvas: labels' lines as their overflow lays them out,
// atlas sprites as their pictures' regions, and world-space widgets in the world.
#include "ui/ScreenPainter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/testing/EngineTest.h"
#include "ui/AtlasLibrary.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector3;

constexpr float kLetter = 10.0f;  // every character is this wide

// Records the painting; text is kLetter per character wide at any size.
class RecordingCanvas : public engine::Canvas {
 public:
  struct Text {
    float x, y;
    std::string text;
    Color color;
  };
  struct Picture {
    Rect rect;
    const engine::Texture2D* picture;
    Rect source;
  };
  std::vector<Text> texts;
  std::vector<Rect> rects;
  std::vector<Picture> pictures;

  void FillRect(Rect rect, Color) override { rects.push_back(rect); }
  bool DrawPicture(Rect rect, const engine::Texture2D& picture, Color) override {
    pictures.push_back({rect, &picture, {0, 0, 0, 0}});
    return true;
  }
  bool DrawPicture(Rect rect, const engine::Texture2D& picture, Rect source, Color) override {
    pictures.push_back({rect, &picture, source});
    return true;
  }
  float DrawText(float x, float y, float, std::string_view text, Color color) override {
    texts.push_back({x, y, std::string(text), color});
    return TextWidth(0, text);
  }
  float TextWidth(float, std::string_view text) override { return kLetter * static_cast<float>(text.size()); }
  void SetClip(const Rect*) override {}

  // The drawn lines top to bottom, each its pieces joined, blanks at its end left out.
  struct Line {
    std::string text;
    float x, y;
  };
  std::vector<Line> Lines() const {
    std::vector<Line> lines;
    for (const Text& t : texts) {
      if (lines.empty() || lines.back().y != t.y) lines.push_back({"", t.x, t.y});
      lines.back().text += t.text;
    }
    for (Line& line : lines) line.text.erase(line.text.find_last_not_of(' ') + 1);
    return lines;
  }
};

class RecordingWorld : public engine::WorldCanvas {
 public:
  struct Quad {
    std::array<Vector3, 4> corners;
    Color color;
    bool picture;
  };
  std::vector<Quad> quads;
  void FillQuad(const std::array<Vector3, 4>& corners, Color color) override {
    quads.push_back({corners, color, false});
  }
  bool DrawPictureQuad(const std::array<Vector3, 4>& corners, const engine::Texture2D&, Rect, Color tint) override {
    quads.push_back({corners, tint, true});
    return true;
  }
  struct Text {
    Vector3 start;  // the baseline's start in the world
    Vector3 right;
    std::string text;
    Color color;
  };
  std::vector<Text> texts;
  float DrawTextInPlane(const engine::WorldPlane& plane, float x, float y, float size, std::string_view text,
                        Color color) override {
    texts.push_back({plane.At(x, y), plane.right, std::string(text), color});
    return TextWidth(size, text);
  }
  float TextWidth(float, std::string_view text) override { return kLetter * static_cast<float>(text.size()); }
};

class ScreenPainterTest : public engine::testing::EngineTest {
 protected:
  engine::Ref<ui::Label> MakeLabel(const std::string& text, int width, int height, int fontSize) {
    auto label = GameObject::Create("Label")->AddComponent<ui::Label>();
    label->transform()->SetPosition(Vector3(500, 300, 0));
    label->SetDimensions(width, height);
    label->SetPivot(ui::Pivot::Left);
    label->SetText(text);
    label->fontSize = fontSize;
    label->overflowMethod = ui::Label::Overflow::ClampContent;
    return label;
  }
};

TEST_F(ScreenPainterTest, AClampedLabelWrapsAtBlanksToItsWidth) {
  const Color red(1, 0, 0, 1);
  struct Case {
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 200, {"aaa bbb ccc"}},
      {"one two\nthree four five", 100, {"one two", "three four", "five"}},
      {"a verylongwords b", 50, {"a", "verylongwords", "b"}},
      {"aaaa    bbbb", 60, {"aaaa", "bbbb"}},
      {"[ff0000]red[-] and more", 70, {"red and", "more"}},
      // No blank between two runs: one word, never split.
      {"ab[ff0000]cd[-] ef", 30, {"abcd", "ef"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Runtime::Reset();
    const auto label = MakeLabel(c.text, c.width, 400, 20);
    RecordingCanvas canvas;
    ui::ScreenPainter::Paint(canvas);
    const auto lines = canvas.Lines();
    std::vector<std::string> texts;
    for (const auto& line : lines) texts.push_back(line.text);
    EXPECT_EQ(texts, c.lines);
    const Rect rect = label->screenRect();
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_FLOAT_EQ(lines[i].x, rect.x) << "a left-pivoted line starts at the left edge";
      if (i > 0) {
        EXPECT_NEAR(lines[i - 1].y - lines[i].y, 20 * 1.15f, 1e-3f) << "one line height apart";
      }
    }
    for (const auto& t : canvas.texts) {
      if (t.text == "red") {
        EXPECT_EQ(t.color.r, red.r);
        EXPECT_EQ(t.color.g, red.g);
      }
    }
  }
}

TEST_F(ScreenPainterTest, AClampedLabelShowsTheLinesThatFitAndAFreeOneStaysOnOneLine) {
  const auto label = MakeLabel("one two three four five six", 40, 50, 20);
  RecordingCanvas clamped;
  ui::ScreenPainter::Paint(clamped);
  const auto lines = clamped.Lines();
  ASSERT_EQ(lines.size(), 2u) << "two lines of 23 px fit in 50";
  EXPECT_EQ(lines[0].text, "one");
  EXPECT_EQ(lines[1].text, "two");
  const Rect rect = label->screenRect();
  EXPECT_LT(lines[0].y, rect.y + rect.height);
  EXPECT_GT(lines[1].y, rect.y);

  label->overflowMethod = ui::Label::Overflow::ResizeFreely;
  RecordingCanvas free;
  ui::ScreenPainter::Paint(free);
  ASSERT_EQ(free.Lines().size(), 1u);
  EXPECT_EQ(free.Lines()[0].text, "one two three four five six");
}

// Letters half as wide as they are high: a text's width follows its size.
class SizedCanvas : public RecordingCanvas {
 public:
  std::vector<float> sizes;
  float DrawText(float x, float y, float size, std::string_view text, Color color) override {
    RecordingCanvas::DrawText(x, y, size, text, color);
    sizes.push_back(size);
    return TextWidth(size, text);
  }
  float TextWidth(float size, std::string_view text) override { return 0.5f * size * static_cast<float>(text.size()); }
};

TEST_F(ScreenPainterTest, AShrinkingLabelsLettersShrinkUntilItsWidestLineFitsItsWidth) {
  struct Case {
    const char* text;
    float size;  // the letters' size painted
  };
  const Case cases[] = {
      {"abcdefghij", 20},                                  // 100 wide at 20: fits as it is
      {"abcdefghijklmnopqrst", 10},                        // 200 wide at 20: half the size
      {"abcde\nabcdefghijklmnopqrstuvwxyz", 100.0f / 13},  // the widest line fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const auto label = MakeLabel(text, 100, 20, 20);
    label->overflowMethod = ui::Label::Overflow::ShrinkContent;
    SizedCanvas canvas;
    ui::ScreenPainter::Paint(canvas);
    ASSERT_FALSE(canvas.sizes.empty());
    for (const float size : canvas.sizes) EXPECT_NEAR(size, c.size, 0.01f);
    const Rect rect = label->screenRect();
    for (const auto& line : canvas.Lines()) {
      EXPECT_GE(line.x, rect.x - 0.01f);
      EXPECT_LE(line.x + canvas.TextWidth(c.size, line.text), rect.xMax() + 0.01f);
    }
    label->gameObject()->SetActive(false);
  }
}

TEST_F(ScreenPainterTest, AnAtlasSpriteShowsItsRegionOfTheAtlasPictureAndOthersTheirRectangle) {
  auto picture = std::make_shared<engine::Texture2D>(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
  auto atlas = std::make_shared<ui::UIAtlas>();
  atlas->name = "Pictures";
  ui::UISpriteData ball;
  ball.name = "ball";
  ball.x = 2;
  ball.y = 1;
  ball.width = 3;
  ball.height = 4;
  atlas->spriteList.push_back(ball);
  ui::AtlasLibrary::Set(atlas, picture);
  auto bare = std::make_shared<ui::UIAtlas>(*atlas);
  bare->name = "Bare";
  ui::AtlasLibrary::Set(bare, nullptr);

  struct Case {
    const char* atlas;
    const char* sprite;
    bool picture;
  };
  const Case cases[] = {
      {"Pictures", "ball", true},
      {"Pictures", "other", false},  // a sprite the atlas does not hold
      {"Bare", "ball", false},       // an atlas without a picture
      {"UI", "ball", false},         // an atlas the library does not hold
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.atlas) + "/" + c.sprite);
    auto sprite = GameObject::Create("Sprite")->AddComponent<ui::Sprite>();
    sprite->SetAtlas(c.atlas);
    sprite->SetSpriteName(c.sprite);
    RecordingCanvas canvas;
    ui::ScreenPainter::Paint(canvas);
    if (c.picture) {
      ASSERT_EQ(canvas.pictures.size(), 1u);
      EXPECT_EQ(canvas.pictures[0].picture, picture.get());
      EXPECT_EQ(canvas.pictures[0].source.x, 2);
      EXPECT_EQ(canvas.pictures[0].source.y, 1);
      EXPECT_EQ(canvas.pictures[0].source.width, 3);
      EXPECT_EQ(canvas.pictures[0].source.height, 4);
      EXPECT_TRUE(canvas.rects.empty());
    } else {
      // Its skin style: the skin's own pictures of the shape, none of the atlas's.
      ASSERT_FALSE(canvas.pictures.empty());
      for (const auto& p : canvas.pictures) EXPECT_NE(p.picture, picture.get());
      EXPECT_TRUE(canvas.rects.empty());
    }
    engine::Object::DestroyImmediate(sprite->gameObject());
  }
  // Only the atlas kept is forgotten.
  ui::AtlasLibrary::Remove("Pictures", bare.get());
  EXPECT_NE(ui::AtlasLibrary::Find("Pictures"), nullptr);
  ui::AtlasLibrary::Remove("Pictures", atlas.get());
  EXPECT_EQ(ui::AtlasLibrary::Find("Pictures"), nullptr);
}

TEST_F(ScreenPainterTest, WorldSpaceWidgetsArePaintedInTheWorldNotOverTheScreen) {
  ui::ScreenPainter::Install();
  auto frame = GameObject::Create("Frame");
  frame->transform()->SetPosition(Vector3(0.5f, 0.76f, 1.0f));
  frame->transform()->SetLocalScale(Vector3(0.001f, 0.001f, 0.001f));
  frame->AddComponent<ui::Panel>()->worldSpace = true;
  auto mark = GameObject::Create("Mark", frame->transform())->AddComponent<ui::Sprite>();
  mark->SetDimensions(100, 100);
  mark->SetColor(Color(0, 1, 0, 0.5f));
  auto onScreen = GameObject::Create("OnScreen")->AddComponent<ui::Sprite>();

  // Over the screen only the screen's sprite: its skin style's pieces span its rectangle.
  RecordingCanvas canvas;
  ui::ScreenPainter::Paint(canvas);
  ASSERT_FALSE(canvas.pictures.empty());
  EXPECT_EQ(canvas.pictures.front().rect.x, onScreen->screenRect().x);
  EXPECT_EQ(canvas.pictures.back().rect.xMax(), onScreen->screenRect().xMax());

  // In the world the mark's pieces, from its bottom left corner to its top right, in its colour.
  RecordingWorld world;
  engine::Display::PaintWorld(world);
  ASSERT_FALSE(world.quads.empty());
  const auto corners = mark->worldCorners();
  EXPECT_LT((world.quads.front().corners[0] - corners[0]).magnitude(), 1e-6f);
  EXPECT_LT((world.quads.back().corners[2] - corners[2]).magnitude(), 1e-6f);
  EXPECT_NEAR(world.quads.back().corners[2].x - world.quads.front().corners[0].x, 0.1f, 1e-5f) << "100 units of 1 mm";
  // Tinted by the mark's green (its style's gradient shades it a little towards the bottom).
  for (const auto& quad : world.quads) {
    EXPECT_FLOAT_EQ(quad.color.r, 0.0f);
    EXPECT_GT(quad.color.g, 0.5f);
    EXPECT_FLOAT_EQ(quad.color.b, 0.0f);
    EXPECT_FLOAT_EQ(quad.color.a, 0.5f);
    EXPECT_TRUE(quad.picture);
  }
}

TEST_F(ScreenPainterTest, AWorldSpaceLabelIsPaintedInThePlaneWhereItStandsWithItsMarkup) {
  ui::ScreenPainter::Install();
  auto frame = GameObject::Create("Frame");
  frame->transform()->SetPosition(Vector3(0.5f, 0.76f, 1.0f));
  frame->transform()->SetLocalScale(Vector3(0.001f, 0.001f, 0.001f));
  frame->AddComponent<ui::Panel>()->worldSpace = true;
  auto label = GameObject::Create("Caption", frame->transform())->AddComponent<ui::Label>();
  label->SetDimensions(300, 60);
  label->SetText("[ff0000]red[-] white");

  RecordingCanvas screen;
  ui::ScreenPainter::Paint(screen);
  EXPECT_TRUE(screen.texts.empty()) << "not over the screen";

  RecordingWorld world;
  engine::Display::PaintWorld(world);
  ASSERT_EQ(world.texts.size(), 2u);
  EXPECT_EQ(world.texts[0].text, "red");
  EXPECT_EQ(world.texts[0].color.r, 1.0f);
  EXPECT_EQ(world.texts[0].color.g, 0.0f);
  EXPECT_EQ(world.texts[1].text, " white");
  EXPECT_EQ(world.texts[1].color.g, 1.0f) << "the label's own colour after the run";
  // Centred in the label's rectangle: 9 letters of 10 units, 1 mm each, from its middle.
  const auto corners = label->worldCorners();
  const Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  EXPECT_NEAR(world.texts[0].start.x, middle.x - 0.045f, 1e-5f);
  EXPECT_NEAR(world.texts[1].start.x, middle.x - 0.015f, 1e-5f) << "the second run follows the first";
  EXPECT_NEAR(world.texts[0].start.z, middle.z, 1e-6f);
  EXPECT_GT(world.texts[0].start.y, corners[0].y);
  EXPECT_LT(world.texts[0].start.y, corners[1].y);
  EXPECT_NEAR(world.texts[0].right.x, 0.001f, 1e-7f) << "one unit of the label";
}

// A 12 x 12 picture region at (2, 3) of a 16 x 16 picture, with borders of 4 pixels.
struct SlicedAtlas {
  std::shared_ptr<engine::Texture2D> picture =
      std::make_shared<engine::Texture2D>(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
  std::shared_ptr<ui::UIAtlas> atlas = std::make_shared<ui::UIAtlas>();
  SlicedAtlas() {
    atlas->name = "Pieces";
    ui::UISpriteData box;
    box.name = "box";
    box.x = 2;
    box.y = 3;
    box.width = 12;
    box.height = 12;
    box.borderLeft = box.borderRight = box.borderTop = box.borderBottom = 4;
    atlas->spriteList.push_back(box);
    ui::AtlasLibrary::Set(atlas, picture);
  }
};

TEST_F(ScreenPainterTest, SlicedTiledAndFilledSpritesPaintTheirPiecesOfTheRegion) {
  const SlicedAtlas pieces;
  auto sprite = GameObject::Create("Sprite")->AddComponent<ui::Sprite>();
  sprite->SetAtlas("Pieces");
  sprite->SetSpriteName("box");
  sprite->SetPivot(ui::Pivot::BottomLeft);
  sprite->transform()->SetPosition(Vector3(100, 50, 0));
  sprite->transform()->SetLocalScale(Vector3(2, 2, 1));  // two pixels a unit
  sprite->SetDimensions(40, 20);

  // Nine pieces: corners of 4 units (8 px) and their 4 x 4 pixels of the region.
  sprite->type = ui::Sprite::Type::Sliced;
  RecordingCanvas sliced;
  ui::ScreenPainter::Paint(sliced);
  ASSERT_EQ(sliced.pictures.size(), 9u);
  const auto& bottomLeft = sliced.pictures[0];
  EXPECT_EQ(bottomLeft.rect, Rect(100, 50, 8, 8));
  EXPECT_EQ(bottomLeft.source, Rect(2, 11, 4, 4)) << "the region's bottom rows";
  const auto& middle = sliced.pictures[4];
  EXPECT_EQ(middle.rect, Rect(108, 58, 64, 24));
  EXPECT_EQ(middle.source, Rect(6, 7, 4, 4));
  const auto& topRight = sliced.pictures[8];
  EXPECT_EQ(topRight.rect, Rect(172, 82, 8, 8));
  EXPECT_EQ(topRight.source, Rect(10, 3, 4, 4));
  // Smaller than two borders: the borders share what there is.
  sprite->SetDimensions(6, 20);
  RecordingCanvas narrow;
  ui::ScreenPainter::Paint(narrow);
  ASSERT_EQ(narrow.pictures.size(), 6u) << "no middle column";
  EXPECT_EQ(narrow.pictures[0].rect, Rect(100, 50, 6, 8));
  EXPECT_EQ(narrow.pictures[1].rect, Rect(106, 50, 6, 8));

  // Tiles of 12 units (24 px) from the bottom left; the last ones cut to what fits.
  sprite->SetDimensions(30, 20);
  sprite->type = ui::Sprite::Type::Tiled;
  RecordingCanvas tiled;
  ui::ScreenPainter::Paint(tiled);
  ASSERT_EQ(tiled.pictures.size(), 6u);
  EXPECT_EQ(tiled.pictures[0].rect, Rect(100, 50, 24, 24));
  EXPECT_EQ(tiled.pictures[0].source, Rect(2, 3, 12, 12));
  EXPECT_EQ(tiled.pictures[2].rect, Rect(148, 50, 12, 24));
  EXPECT_EQ(tiled.pictures[2].source, Rect(2, 3, 6, 12)) << "the left half";
  EXPECT_EQ(tiled.pictures[5].rect, Rect(148, 74, 12, 16));
  EXPECT_EQ(tiled.pictures[5].source, Rect(2, 7, 6, 8)) << "the bottom two thirds";

  // Filled: the left part of the rectangle and of the region, at any fill amount.
  sprite->type = ui::Sprite::Type::Filled;
  const struct {
    float fill;
    size_t pictures;
    float width;
  } fills[] = {{0.25f, 1, 15}, {1.0f, 1, 60}, {0.0f, 0, 0}};
  for (const auto& f : fills) {
    SCOPED_TRACE(f.fill);
    sprite->SetFillAmount(f.fill);
    RecordingCanvas filled;
    ui::ScreenPainter::Paint(filled);
    ASSERT_EQ(filled.pictures.size(), f.pictures);
    EXPECT_TRUE(filled.rects.empty());
    if (f.pictures == 0) continue;
    EXPECT_EQ(filled.pictures[0].rect, Rect(100, 50, f.width, 40));
    EXPECT_FLOAT_EQ(filled.pictures[0].source.width, 12 * f.fill);
  }

  // Without a picture: the skin style's pieces over the rectangle, a filled one's over its filled
  // part.
  sprite->SetAtlas("UI");
  const struct {
    ui::Sprite::Type type;
    float width;
  } plain[] = {{ui::Sprite::Type::Sliced, 60}, {ui::Sprite::Type::Tiled, 60}, {ui::Sprite::Type::Filled, 30}};
  sprite->SetFillAmount(0.5f);
  for (const auto& p : plain) {
    sprite->type = p.type;
    RecordingCanvas canvas;
    ui::ScreenPainter::Paint(canvas);
    ASSERT_FALSE(canvas.pictures.empty());
    EXPECT_TRUE(canvas.rects.empty());
    Rect bounds = canvas.pictures.front().rect;
    for (const auto& piece : canvas.pictures) {
      bounds = Rect::MinMaxRect(std::min(bounds.x, piece.rect.x), std::min(bounds.y, piece.rect.y),
                                std::max(bounds.xMax(), piece.rect.xMax()), std::max(bounds.yMax(), piece.rect.yMax()));
    }
    EXPECT_EQ(bounds, Rect(100, 50, p.width, 40));
  }
}

TEST_F(ScreenPainterTest, ATinyTiledSpriteOverAWideRectangleKeepsItsTilesBounded) {
  auto picture = std::make_shared<engine::Texture2D>(1, 1, std::vector<uint8_t>(4, 255));
  auto atlas = std::make_shared<ui::UIAtlas>();
  atlas->name = "Dots";
  ui::UISpriteData dot;
  dot.name = "dot";
  dot.width = 1;
  dot.height = 1;
  atlas->spriteList.push_back(dot);
  ui::AtlasLibrary::Set(atlas, picture);
  auto sprite = GameObject::Create("Sprite")->AddComponent<ui::Sprite>();
  sprite->SetAtlas("Dots");
  sprite->SetSpriteName("dot");
  sprite->type = ui::Sprite::Type::Tiled;
  sprite->SetDimensions(1920, 1080);
  RecordingCanvas canvas;
  ui::ScreenPainter::Paint(canvas);
  EXPECT_GT(canvas.pictures.size(), 1000u);
  EXPECT_LE(canvas.pictures.size(), 4096u);
  float area = 0;
  for (const auto& p : canvas.pictures) area += p.rect.width * p.rect.height;
  EXPECT_NEAR(area, 1920.0f * 1080.0f, 1920.0f * 1080.0f * 1e-3f) << "still covers the whole rectangle";
}

}  // namespace
