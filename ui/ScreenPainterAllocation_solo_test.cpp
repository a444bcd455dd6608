// Counts heap allocations to show that painting sliced, tiled and filled sprites and a label in the
// world allocates nothing once warm (the painter runs every drawn frame). This test runs alone,
// because it counts every allocation of the process at the allocator itself.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/ProcessAllocationCounter.h"
#include "ui/AtlasLibrary.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScreenPainter.h"
#include "ui/Sprite.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector3;

// Takes the painting and counts its calls.
class CountingCanvas final : public engine::Canvas, public engine::WorldCanvas {
 public:
  // Counts drawing calls from both the screen and the world interface; measuring text and setting
  // the clip leave it unchanged.
  int calls = 0;
  void FillRect(Rect, Color) override { ++calls; }
  // The comparison holds from the first call on, so the picture is reported as drawn while the
  // call is counted.
  bool DrawPicture(Rect, const engine::Texture2D&, Color) override { return ++calls > 0; }
  bool DrawPicture(Rect, const engine::Texture2D&, Rect, Color) override { return ++calls > 0; }
  float DrawText(float, float, float size, std::string_view text, Color) override {
    ++calls;
    return TextWidth(size, text);
  }
  // Half the size per byte, with no font and no allocation: seven bytes at size 20 measure 70.
  float TextWidth(float size, std::string_view text) override { return size * 0.5f * static_cast<float>(text.size()); }
  void SetClip(const Rect*) override {}
  void FillQuad(const std::array<Vector3, 4>&, Color) override { ++calls; }
  bool DrawPictureQuad(const std::array<Vector3, 4>&, const engine::Texture2D&, Rect, Color) override {
    return ++calls > 0;
  }
  float DrawTextInPlane(const engine::WorldPlane&, float, float, float size, std::string_view text, Color) override {
    ++calls;
    return TextWidth(size, text);
  }
};

class ScreenPainterAllocationTest : public engine::testing::EngineTest {};

TEST_F(ScreenPainterAllocationTest, SpritesOfEveryTypeAndAWorldLabelPaintWithoutAllocatingOnceWarm) {
  ui::ScreenPainter::Install();
  auto atlas = std::make_shared<ui::UIAtlas>();
  atlas->name = "Pieces";
  ui::UISpriteData box;
  box.name = "box";
  // Borders of 4 on a 12 by 12 picture leave a 4 by 4 middle, so slicing has corners, edges and a
  // centre to draw.
  box.width = box.height = 12;
  box.borderLeft = box.borderRight = box.borderTop = box.borderBottom = 4;
  atlas->spriteList.push_back(box);
  // Four bytes for each of the 16 by 16 pixels, 1024 in all; the texture must be large enough to
  // hold the 12 by 12 box.
  ui::AtlasLibrary::Set(atlas, std::make_shared<engine::Texture2D>(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)));
  for (auto type :
       {ui::Sprite::Type::Simple, ui::Sprite::Type::Sliced, ui::Sprite::Type::Tiled, ui::Sprite::Type::Filled}) {
    // Only "Pieces" is registered by this test, so the two names are meant to exercise both the
    // atlas picture and the skin style; four types by two names give eight sprites.
    for (const char* name : {"Pieces", "UI"}) {
      auto sprite = engine::GameObject::Create("Sprite")->AddComponent<ui::Sprite>();
      sprite->SetAtlas(name);
      sprite->SetSpriteName("box");
      sprite->SetDimensions(200, 60);
      sprite->type = type;
      // Matters to the filled type: 0.4 of the 200 width is 80.
      sprite->SetFillAmount(0.4f);
    }
  }
  auto frame = engine::GameObject::Create("Frame");
  // Scales the 300 by 60 caption down to 0.3 by 0.06 world units.
  frame->transform()->SetLocalScale(Vector3(0.001f, 0.001f, 0.001f));
  frame->AddComponent<ui::Panel>()->worldSpace = true;
  auto caption = engine::GameObject::Create("Caption", frame->transform())->AddComponent<ui::Label>();
  caption->SetDimensions(300, 60);
  // The markup splits the text into two colour runs, so the label needs more than one text call.
  caption->SetText("[FF0000]GO[-] HERE");
  auto mark = engine::GameObject::Create("Mark", frame->transform())->AddComponent<ui::Sprite>();
  mark->type = ui::Sprite::Type::Sliced;
  mark->SetAtlas("Pieces");
  mark->SetSpriteName("box");

  CountingCanvas canvas;
  auto paint = [&] {
    ui::ScreenPainter::Paint(canvas);
    engine::Display::PaintWorld(canvas);
  };
  // Must come before the counter is created, so that storage set up by the first paint is not
  // counted.
  paint();
  // Keeps the zero below from passing merely because little or nothing was drawn: at least 20
  // calls are needed to go on.
  ASSERT_GT(canvas.calls, 8 + 9 + 2);
  AllocationCounter counter;
  for (int i = 0; i < 10; ++i) paint();
  EXPECT_EQ(counter.count(), 0);
}

}  // namespace
