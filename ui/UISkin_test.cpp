// The skin's styles by sprite name, its text colours and the painter's use of them; the canvas
// scaler's mapping of the reference screen onto windows of other sizes.
#include "ui/UISkin.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/testing/EngineTest.h"
#include "ui/CanvasScaler.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/ScreenPainter.h"
#include "ui/Sprite.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vector3;

std::shared_ptr<ui::UISkin> ReadSkin(const char* text) {
  auto skin = std::make_shared<ui::UISkin>();
  nlohmann::json::parse(text).get_to(*skin);
  return skin;
}

constexpr const char* kSkin = R"({
  "lightText": "FFFFFF", "darkText": "000000", "plate": "000000C0",
  "unnamedButton": "button", "unnamedFilled": "bar", "unnamedOther": "panel", "missing": "missing",
  "styles": [
    {"name": "button", "sprites": ["btn-*"], "fill": "1A4F9C"},
    {"name": "green", "sprites": ["btn-green"], "fill": "1C7A33"},
    {"name": "light", "sprites": ["white", "*-card"], "fill": "F2F5F9"},
    {"name": "ads", "atlas": "Ads", "sprites": ["*"], "fill": "333333"},
    {"name": "bar", "sprites": [], "fill": "FFD15C"},
    {"name": "panel", "sprites": [], "fill": "22395C"},
    {"name": "icon", "sprites": ["star"], "shape": "none", "icon": "star", "iconColor": "FFC83D"},
    {"name": "missing", "sprites": [], "fill": "B800A6"}
  ]})";

class UISkinTest : public engine::testing::EngineTest {};

TEST_F(UISkinTest, AStyleIsFoundByNameThenPatternAndAtlasAndAnUnknownNameIsMissingLoggedOnce) {
  const auto skin = ReadSkin(kSkin);
  struct Case {
    const char* atlas;
    const char* sprite;
    bool button, filled;
    const char* style;
  };
  const Case cases[] = {
      {"UI", "btn-green", false, false, "green"},  // an exact name before a pattern
      {"UI", "btn-red", false, false, "button"},   // the pattern
      {"", "menu-card", false, false, "light"},    // no atlas: by name
      {"Ads", "btn-green", false, false, "ads"},   // the atlas's own style first
      {"UI", "", true, false, "button"},           // no name: a button
      {"UI", "", false, true, "bar"},              // no name: a filled bar
      {"UI", "", false, false, "panel"},           // no name: anything else
      {"UI", "no-such-sprite", false, false, "missing"},
  };
  engine::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.atlas) + "/" + c.sprite);
    EXPECT_EQ(skin->StyleOf(c.atlas, c.sprite, c.button, c.filled).name, c.style);
  }
  EXPECT_FALSE(skin->Knows("UI", "no-such-sprite"));
  EXPECT_TRUE(skin->Knows("UI", "btn-blue"));
  skin->StyleOf("UI", "no-such-sprite", false, false);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "one line for the unknown name";
  EXPECT_TRUE(log.Contains("no-such-sprite"));
  // A rule naming no style is refused when the skin is read.
  EXPECT_THROW(ReadSkin(R"({"missing": "nothing", "styles": []})"), engine::json::SchemaError);
}

TEST_F(UISkinTest, ContrastIsTheWcagRatioAndTheTextTakesTheBetterOfLightAndDark) {
  EXPECT_NEAR(ui::UISkin::Contrast(Color::white(), Color::black()), 21.0f, 0.01f);
  EXPECT_NEAR(ui::UISkin::Contrast(Color(0.5f, 0.5f, 0.5f), Color(0.5f, 0.5f, 0.5f)), 1.0f, 1e-4f);
  // #767676 on white is the well-known 4.54:1.
  EXPECT_NEAR(ui::UISkin::Contrast(Color(118 / 255.0f, 118 / 255.0f, 118 / 255.0f), Color::white()), 4.54f, 0.01f);
  const auto skin = ReadSkin(kSkin);
  EXPECT_EQ(skin->TextOn(Color(0.95f, 0.96f, 0.98f), nullptr), skin->darkText);
  EXPECT_EQ(skin->TextOn(Color(0.1f, 0.3f, 0.6f), nullptr), skin->lightText);
}

TEST_F(UISkinTest, TheShippedSkinsFillsReadUnderTheTextItPicksForThem) {
  // Every opaque fill of the game's skin, at both ends of its gradient, reads at 4.5:1 under the
  // text the skin picks for its middle.
  const ui::UISkin& skin = ui::UISkin::Current();
  ASSERT_GT(skin.styles.size(), 40u) << "the shipped asset UISkin";
  for (const ui::UISkin::Style& style : skin.styles) {
    if (style.shape == ui::UISkin::Shape::None || style.fill.a < 0.9f || style.varyHue) continue;
    SCOPED_TRACE(style.name);
    const Color text = skin.TextOn(skin.MiddleColor(style, ""), &style);
    EXPECT_GE(ui::UISkin::Contrast(text, style.fill), 4.5f);
    EXPECT_GE(ui::UISkin::Contrast(text, style.fillBottom.value_or(style.fill)), 4.5f);
  }
}

// Records what the painter asks: pictures with their tints, text with its colour, plates.
class Recorder : public engine::Canvas {
 public:
  struct Piece {
    Rect rect;
    const engine::Texture2D* picture;
    Color tint;
  };
  std::vector<Piece> pieces;
  std::vector<Color> texts;
  void FillRect(Rect rect, Color color) override { pieces.push_back({rect, nullptr, color}); }
  bool DrawPicture(Rect rect, const engine::Texture2D& picture, Color tint) override {
    pieces.push_back({rect, &picture, tint});
    return true;
  }
  bool DrawPicture(Rect rect, const engine::Texture2D& picture, Rect, Color tint) override {
    return DrawPicture(rect, picture, tint);
  }
  float DrawText(float, float, float, std::string_view text, Color color) override {
    texts.push_back(color);
    return TextWidth(0, text);
  }
  float TextWidth(float, std::string_view text) override { return 10.0f * static_cast<float>(text.size()); }
  void SetClip(const Rect*) override {}
};

engine::Ref<ui::Sprite> MakeSprite(const std::string& name, Vector3 at, int width, int height) {
  auto sprite = GameObject::Create(name)->AddComponent<ui::Sprite>();
  sprite->SetAtlas("UI");
  sprite->SetSpriteName(name);
  sprite->transform()->SetPosition(at);
  sprite->SetDimensions(width, height);
  return sprite;
}

engine::Ref<ui::Label> MakeLabel(const std::string& text, Vector3 at, int depth) {
  auto label = GameObject::Create("Label")->AddComponent<ui::Label>();
  label->SetText(text);
  label->transform()->SetPosition(at);
  label->SetDimensions(300, 40);
  label->SetDepth(depth);
  return label;
}

TEST_F(UISkinTest, ALabelReadsOnWhatWasDrawnUnderItUnlessItsColourOrMarkupIsItsOwn) {
  ui::UISkin::Use(ReadSkin(kSkin));
  MakeSprite("white", {400, 400, 0}, 400, 100);
  MakeSprite("btn-blue", {1200, 400, 0}, 400, 100);
  const auto onLight = MakeLabel("dark", {400, 400, 0}, 1);
  const auto onDark = MakeLabel("light", {1200, 400, 0}, 1);
  const auto overScene = MakeLabel("plate", {800, 800, 0}, 1);
  const auto own = MakeLabel("own", {400, 400, 0}, 2);
  own->SetColor(Color(1, 0, 0, 1));
  const auto marked = MakeLabel("[00FF00]marked[-]", {1200, 400, 0}, 2);
  Recorder canvas;
  ui::ScreenPainter::Paint(canvas);
  const auto& painted = ui::ScreenPainter::lastLabels();
  ASSERT_EQ(painted.size(), 5u);
  auto of = [&](const engine::Ref<ui::Label>& label) {
    for (const auto& p : painted) {
      if (p.label == label.get()) return p;
    }
    return ui::ScreenPainter::PaintedLabel{};
  };
  EXPECT_EQ(of(onLight).color, Color(0, 0, 0, 1));
  EXPECT_EQ(of(onDark).color, Color(1, 1, 1, 1));
  EXPECT_FALSE(of(onDark).plate);
  EXPECT_TRUE(of(overScene).plate) << "text over the scene gets a plate";
  EXPECT_EQ(of(overScene).color, Color(1, 1, 1, 1));
  EXPECT_EQ(of(own).color, Color(1, 0, 0, 1));
  EXPECT_TRUE(of(own).ownColor);
  EXPECT_TRUE(of(marked).ownColor);
  // The markup's run keeps its colour.
  bool green = false;
  for (const Color& c : canvas.texts) green = green || c == Color(0, 1, 0, 1);
  EXPECT_TRUE(green);
  // The text box lies inside the label's rectangle, centred.
  const Rect box = of(onDark).text;
  EXPECT_NEAR(box.x + box.width * 0.5f, 1200.0f, 0.5f);
  EXPECT_NEAR(box.width, 50.0f, 0.5f) << "five letters of 10";
}

TEST_F(UISkinTest, ASpriteTheSkinDoesNotKnowIsDrawnInTheMissingStyleNotWhite) {
  ui::UISkin::Use(ReadSkin(kSkin));
  [[maybe_unused]] const auto sprite = MakeSprite("no-such-sprite", {500, 500, 0}, 200, 100);
  Recorder canvas;
  ui::ScreenPainter::Paint(canvas);
  ASSERT_FALSE(canvas.pieces.empty());
  const engine::Texture2D* picture = canvas.pieces.front().picture;
  ASSERT_NE(picture, nullptr);
  // The middle pixel of the picture's fill (a square at its left) is the missing style's magenta,
  // tinted white by the sprite.
  const auto& px = picture->pixels();
  const size_t middle = (static_cast<size_t>(picture->height() / 2) * static_cast<size_t>(picture->width()) +
                         static_cast<size_t>(picture->height() / 2)) *
                        4;
  EXPECT_EQ(px[middle], 0xB8);
  EXPECT_EQ(px[middle + 1], 0x00);
  EXPECT_EQ(px[middle + 2], 0xA6);
  EXPECT_EQ(canvas.pieces.front().tint, Color(1, 1, 1, 1));
}

TEST_F(UISkinTest, TheReferenceScreenFitsEveryWindowCentredAndATouchFindsWhatIsDrawnThere) {
  struct Case {
    int width, height;
    float scale;
    Rect visible;  // the window in reference units
  };
  const Case cases[] = {
      {1920, 1080, 1.0f, {0, 0, 1920, 1080}},
      {1280, 720, 2.0f / 3.0f, {0, 0, 1920, 1080}},
      {2560, 1440, 4.0f / 3.0f, {0, 0, 1920, 1080}},
      {2340, 1080, 1.0f, {-210, 0, 2340, 1080}},  // a phone: margins at the sides
      {1024, 768, 1024.0f / 1920.0f, {0, -180, 1920, 1440}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::Screen::SetResolution(c.width, c.height);
    EXPECT_FLOAT_EQ(ui::CanvasScaler::scale(), c.scale);
    const Rect v = ui::CanvasScaler::visibleRect();
    EXPECT_NEAR(v.x, c.visible.x, 0.01f);
    EXPECT_NEAR(v.y, c.visible.y, 0.01f);
    EXPECT_NEAR(v.width, c.visible.width, 0.01f);
    EXPECT_NEAR(v.height, c.visible.height, 0.01f);
    // The reference screen's corners lie inside the window; its middle at the window's middle.
    const Vector3 middle = ui::CanvasScaler::WorldToScreen({960, 540, 0});
    EXPECT_NEAR(middle.x, c.width * 0.5f, 0.01f);
    EXPECT_NEAR(middle.y, c.height * 0.5f, 0.01f);
    const Vector3 back = ui::CanvasScaler::ScreenToWorld(middle);
    EXPECT_NEAR(back.x, 960.0f, 0.01f);
    // A full-screen backdrop covers the whole window, margins too.
    const Rect full = ui::CanvasScaler::ToScreen({0, 0, 1920, 1080});
    EXPECT_NEAR(full.x, 0.0f, 0.01f);
    EXPECT_NEAR(full.width, static_cast<float>(c.width), 0.01f);
    EXPECT_NEAR(full.height, static_cast<float>(c.height), 0.01f);
  }
  // Matched to the height, a narrow window cuts the sides instead.
  engine::Screen::SetResolution(1024, 768);
  ui::CanvasScaler::SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(ui::CanvasScaler::scale(), 768.0f / 1080.0f);

  // A touch on a drawn button reaches it at any size.
  ui::CanvasScaler::Reset();
  engine::Screen::SetResolution(1280, 720);
  const auto button = MakeSprite("btn-blue", {300, 200, 0}, 200, 100);
  button->gameObject()->AddComponent<ui::Collider>();
  const Vector3 at = ui::CanvasScaler::WorldToScreen({300, 200, 0});
  EXPECT_EQ(ui::EventSystem::Raycast({at.x, at.y}), button->gameObject());
  EXPECT_FALSE(ui::EventSystem::Raycast({300, 200})) << "the pixel of the reference point is elsewhere";
}

}  // namespace
