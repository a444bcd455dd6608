// Frames of the game drawn off screen (Mesa) and read back, checked against the engine's own
// projection and the toolkit's layout rather than against stored pictures.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/BlobShadow.h"
#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Texture2D.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/display/DisplayBackend.h"
#include "engine/display/OffscreenBackend.h"
#include "engine/testing/TempDataDir.h"
#include "match/ball/MatchBall.h"
#include "match/player/TableTennisPlayerBase.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "match/table/Table.h"
#include "matchscene/CourtSolids.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "presentation/ads/AdItemButton.h"
#include "presentation/ads/UIAdPanel.h"
#include "presentation/hud/BallMarker.h"
#include "presentation/hud/MatchUI.h"
#include "presentation/hud/MatchUIDisplay.h"
#include "presentation/hud/PositionFollower.h"
#include "presentation/hud/TabletopHighlight.h"
#include "presentation/hud/UIPlayerScoreBoard.h"
#include "presentation/screens/IntroLayer.h"
#include "progression/ZbPlayerSettings.h"
#include "save/records/PlayerModel.h"
#include "screens/dialogs/TableTennisDialog.h"
#include "shell/GameScenes.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"
#include "shell/ScreenNavigation.h"
#include "shell/testing/OffscreenMatchTest.h"
#include "shell/testing/ScreenChecks.h"
#include "ui/AtlasLibrary.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScreenPainter.h"
#include "ui/Sprite.h"
#include "ui/Table.h"
#include "ui/UISkin.h"
#include "ui/Widget.h"

// Mesa's off-screen library keeps a few allocations of its own until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }

namespace {

using engine::Vector3;
using shell_testing::Distance;
using shell_testing::Frame;

// A colour laid over another by its alpha.
engine::Color Over(engine::Color top, float alpha, engine::Color below) {
  return {top.r * alpha + below.r * (1.0f - alpha), top.g * alpha + below.g * (1.0f - alpha),
          top.b * alpha + below.b * (1.0f - alpha), 1.0f};
}

// Whether a screen point lies under the text (or the plate) of a label the last frame painted.
bool UnderText(float x, float y) {
  for (const ui::ScreenPainter::PaintedLabel& label : ui::ScreenPainter::lastLabels()) {
    const engine::Rect r = label.text;
    constexpr float kPlate = 16.0f;
    if (x >= r.x - kPlate && x <= r.xMax() + kPlate && y >= r.y - kPlate && y <= r.yMax() + kPlate) return true;
  }
  return false;
}

// The colour a sprite's skin style shows in its middle, times the sprite's own colour.
engine::Color SkinColour(const ui::Sprite& sprite) {
  const ui::UISkin& skin = ui::UISkin::Current();
  engine::Color c = skin.MiddleColor(skin.StyleOf(sprite), sprite.spriteName()) * sprite.color();
  c.a = 1.0f;
  return c;
}

class GameScreenshotTest : public shell_testing::OffscreenMatchTest {
 protected:
};

TEST_F(GameScreenshotTest, AMatchFrameShowsTheTableAndTheBallWhereTheCameraProjectsThem) {
  // A rally ball in flight above the far half, well inside the view.
  const bool inPlay = PlayMatchUntil(7, [] {
    const auto match = Match();
    if (!match || !match->ball) return false;
    const Vector3 p = match->ball->transform()->position();
    return p.z > 0.3f && p.z < 1.0f && p.y > Table::tabletopy + 0.1f && std::abs(p.x) < 0.5f;
  });
  ASSERT_TRUE(inPlay);
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  const Frame frame = Draw();
  ASSERT_EQ(frame.width, engine::Screen::width());

  // The table top halfway out to the side line away from the local player (whose see-through body
  // stands between the camera and the other side), on the near half and on the far half past the
  // net as the camera sees it, and the floor beside the table.
  const float playerX = Match()->players[0].As<TableTennisPlayerBase>()->transform()->position().x;
  const float side = playerX > 0.0f ? -1.0f : 1.0f;
  for (float z : {-Table::halfLength * 0.5f, Table::halfLength * 0.8f}) {
    const float x = side * Table::halfwidth * 0.5f;
    const Vector3 onTable = camera->WorldToScreenPoint({x, Table::tabletopy, z});
    SCOPED_TRACE("table point " + std::to_string(x) + ", " + std::to_string(z));
    EXPECT_LT(Distance(frame.At(onTable.x, onTable.y), CourtSolids::kTableColor), 0.12f);
  }
  const Vector3 floor = camera->WorldToScreenPoint({side * (Table::halfwidth + 0.6f), 0.0f, -Table::halfLength * 0.5f});
  EXPECT_LT(Distance(frame.At(floor.x, floor.y), CourtSolids::kFloorColor), 0.12f);

  // The ball's colour within a few pixels of its projected centre (its lit upper part: the window
  // around the centre).
  const Vector3 ball = camera->WorldToScreenPoint(Match()->ball->transform()->position());
  float nearest = 1e9f;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      if (Distance(frame.At(ball.x + static_cast<float>(dx), ball.y + static_cast<float>(dy)),
                   CourtSolids::kBallColor) < 0.25f) {
        nearest = std::min(nearest, std::hypot(static_cast<float>(dx), static_cast<float>(dy)));
      }
    }
  }
  EXPECT_LE(nearest, 3.5f) << "no ball pixel near " << ball.x << ", " << ball.y;

  // The local player's score board: its name label's pixels lie inside the label's rectangle.
  const auto ui = engine::Object::FindObjectOfType<MatchUI>();
  ASSERT_TRUE(ui);
  ASSERT_FALSE(ui->scoreBoards.empty());
  const engine::Ref<ui::Label> name = ui->scoreBoards[0]->name;
  ASSERT_TRUE(name);
  ASSERT_TRUE(name->isVisible());
  // The painter's box of the text in pixels and the colour it drew the text in.
  const auto& painted = ui::ScreenPainter::lastLabels();
  const auto it = std::find_if(painted.begin(), painted.end(), [&](const auto& p) { return p.label == name.get(); });
  ASSERT_NE(it, painted.end()) << "the name was not painted";
  const engine::Rect rect = ui::ScreenPainter::ScreenRectOf(*name);
  int textPixels = 0;
  for (float y = rect.y; y < rect.y + rect.height; y += 1.0f) {
    for (float x = rect.x; x < rect.x + rect.width; x += 1.0f) {
      if (Distance(frame.At(x, y), it->color) < 0.2f) ++textPixels;
    }
  }
  EXPECT_GT(textPixels, 20) << "no label pixels inside the score board's name";
}

TEST_F(GameScreenshotTest, TheBallsTrailLiesAlongItsProjectedPathInItsColourFadingBehindIt) {
  // A ball in a rally, flying fast enough that the trail's points lie apart.
  engine::Ref<engine::TrailRenderer> trail;
  const bool flying = PlayMatchUntil(7, [&trail] {
    const auto ui = engine::Object::FindObjectOfType<MatchUI>();
    if (!ui || !ui->ballFollower || !Match() || !Match()->ball) return false;
    trail = ui->ballFollower->GetComponent<engine::TrailRenderer>();
    if (!trail || !trail->isActiveAndEnabled() || trail->points().size() < 10) return false;
    const auto& points = trail->points();
    const Vector3 p = Match()->ball->transform()->position();
    return Vector3::Distance(points.front().position, points.back().position) > 0.5f &&
           p.y > Table::tabletopy + 0.05f && std::abs(p.z) < Table::halfLength;
  });
  ASSERT_TRUE(flying);
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  const Frame frame = Draw();
  trail->SetEnabled(false);
  const Frame bare = Draw();

  // At each kept point, the strip's middle: the trail's colour over what lies below, by the alpha
  // of the point's age (from the renderer's start to its end colour).
  const engine::Color colour = trail->material.color;
  const float now = engine::Time::time();
  const Vector3 ball = camera->WorldToScreenPoint(Match()->ball->transform()->position());
  int checked = 0, matched = 0;
  for (const auto& point : trail->points()) {
    if (&point == &trail->points().front()) continue;  // the strip's end edge runs through it
    const float f = (now - point.time) / trail->time;
    if (f < 0.1f || f > 0.6f) continue;
    const Vector3 s = camera->WorldToScreenPoint(point.position);
    if (std::hypot(s.x - ball.x, s.y - ball.y) < 15.0f) continue;  // the ball itself
    if (UnderText(s.x, s.y)) continue;                             // the display's text over it
    const engine::Color below = bare.At(s.x, s.y);
    if (Distance(colour, below) < 0.3f) continue;  // too like the trail to tell
    const float alpha = colour.a * (trail->startColor.a + (trail->endColor.a - trail->startColor.a) * f);
    ++checked;
    const engine::Color got = frame.At(s.x, s.y);
    const engine::Color want = Over(colour, alpha, below);
    if (Distance(got, want) < 0.1f) ++matched;
    EXPECT_GT(Distance(got, below), 0.5f * Distance(want, below)) << "nothing drawn at age " << f;
  }
  ASSERT_GE(checked, 4);
  EXPECT_GE(matched, checked * 4 / 5) << matched << " of " << checked << " points in the trail's colour";
}

TEST_F(GameScreenshotTest, TheMarkersShowTheirColoursWhereTheCameraProjectsThem) {
  ASSERT_TRUE(PlayMatchUntil(7, [] { return Match() && Match()->ball && Match()->ball->isBallInGame(); }));
  const auto ui = engine::Object::FindObjectOfType<MatchUI>();
  ASSERT_TRUE(ui && ui->ballMarker);
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  const float playerX = Match()->players[0].As<TableTennisPlayerBase>()->transform()->position().x;
  const float side = playerX > 0.0f ? -1.0f : 1.0f;

  // The landing mark on the far half, faded in: beside its inner mark, only the outer one shows.
  const Vector3 landing(side * Table::halfwidth * 0.5f, Table::tabletopy + 0.02f, Table::halfLength * 0.6f);
  const engine::Color green(0, 1, 0, 1);
  ui->ballMarker->ShowOnPos(landing, green, 1.0f);
  for (int i = 0; i < 30; ++i) engine::Runtime::Step();
  ASSERT_TRUE(ui->ballMarker->sprite->isVisible());
  const float alpha = ui->ballMarker->sprite->finalAlpha();
  // The tap mark on the floor beside the table.
  const auto display = MatchUIDisplay::For(ui);
  const Vector3 tap(side * (Table::halfwidth + 0.5f), 0.0f, -Table::halfLength * 0.3f);
  display->ShowTapMarker(tap);
  const engine::Ref<engine::Renderer> tapRenderer = ui->marker->GetComponent<engine::Renderer>();
  ASSERT_TRUE(tapRenderer);
  const Frame frame = Draw();
  ui->ballMarker->Hide();
  display->HideTapMarker();
  const Frame bare = Draw();

  struct Mark {
    const char* name;
    Vector3 at;
    engine::Color colour;
    float alpha;
  };
  const engine::Color tapColour = tapRenderer->material.color;
  const Mark marks[] = {{"tap mark", tap + Vector3(0, 0.005f, 0), tapColour, tapColour.a}};
  for (const Mark& mark : marks) {
    SCOPED_TRACE(mark.name);
    const Vector3 s = camera->WorldToScreenPoint(mark.at);
    const engine::Color below = bare.At(s.x, s.y);
    EXPECT_LT(Distance(frame.At(s.x, s.y), Over(mark.colour, mark.alpha, below)), 0.06f);
    EXPECT_GT(Distance(frame.At(s.x, s.y), below), 0.1f);
  }
  // The landing mark is its skin's ring, tinted green: somewhere on the ring its colour shows.
  const auto corners = ui->ballMarker->sprite->worldCorners();
  const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const float radius = (corners[3] - corners[0]).magnitude() * 0.5f;
  const ui::UISkin& skin = ui::UISkin::Current();
  engine::Color ring = skin.StyleOf(*ui->ballMarker->sprite).border * green;
  ring.a = 1.0f;
  int onRing = 0;
  for (int i = 0; i < 24; ++i) {
    const float angle = static_cast<float>(i) * 3.14159265f / 12.0f;
    for (const float f : {0.9f, 0.95f}) {
      const Vector3 s = camera->WorldToScreenPoint(
          centre + Vector3(std::cos(angle) * radius * f, 0.0f, std::sin(angle) * radius * f));
      if (Distance(frame.At(s.x, s.y), Over(ring, alpha, bare.At(s.x, s.y))) < 0.1f) ++onRing;
    }
  }
  EXPECT_GT(onRing, 8) << "the landing mark's ring";
}

TEST_F(GameScreenshotTest, TheTargetsCaptionShowsItsColouredTextWhereItLiesOverTheTable) {
  ASSERT_TRUE(PlayMatchUntil(7, [] { return Match() && Match()->ball && Match()->ball->isBallInGame(); }));
  const auto ui = engine::Object::FindObjectOfType<MatchUI>();
  ASSERT_TRUE(ui && ui->tabletopHighlight && ui->tabletopHighlight->label);
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  const float playerX = Match()->players[0].As<TableTennisPlayerBase>()->transform()->position().x;
  const float side = playerX > 0.0f ? -1.0f : 1.0f;

  TabletopHighlight::HighlightDefinition target;
  target.positionOnTable = {side * Table::halfwidth * 0.4f, Table::halfLength * 0.5f};
  target.width = 0.4f;
  target.height = 0.3f;
  target.text = "[FF0000]GO[-] HERE";
  ui->tabletopHighlight->ShowHighlight(target, {1, 0.92f, 0.02f, 1});
  const engine::Ref<ui::Label> caption = ui->tabletopHighlight->label;
  ASSERT_TRUE(caption->isVisible());
  caption->SetColor({1, 1, 1, 1});
  const Frame frame = Draw();
  caption->gameObject()->SetActive(false);
  const Frame bare = Draw();

  // The caption's corners as the camera projects them.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  for (const Vector3& corner : caption->worldCorners()) {
    const Vector3 s = camera->WorldToScreenPoint(corner);
    ASSERT_GT(s.z, 0.0f);
    left = std::min(left, s.x);
    right = std::max(right, s.x);
    bottom = std::min(bottom, s.y);
    top = std::max(top, s.y);
  }
  ASSERT_GT(right - left, 20.0f);
  // Every changed pixel lies inside the projected rectangle: the red run on its left half, the
  // white one on its right half.
  const float middle = (left + right) * 0.5f;
  int red = 0, white = 0, outside = 0, redRight = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const engine::Color got = frame.At(px, py);
      if (Distance(got, bare.At(px, py)) < 0.05f) continue;
      if (px < left - 2 || px > right + 2 || py < bottom - 2 || py > top + 2) {
        ++outside;
        continue;
      }
      if (Distance(got, {1, 0, 0, 1}) < 0.2f) (px < middle ? red : redRight) += 1;
      if (Distance(got, {1, 1, 1, 1}) < 0.2f && px > middle) ++white;
    }
  }
  EXPECT_EQ(outside, 0) << "text drawn away from where the caption lies";
  EXPECT_GT(red, 10) << "no red letters of the coloured run";
  EXPECT_GT(white, 10) << "no letters in the label's own colour";
  EXPECT_EQ(redRight, 0) << "the red run reaches into the second word";
}

}  // namespace

namespace {

// The topmost painted sprite at a screen point, as the toolkit orders them.
const ui::Sprite* TopSpriteAt(engine::Vector2 point) {
  const ui::Sprite* top = nullptr;
  int topPanel = 0, topDepth = 0;
  for (ui::Widget* widget : ui::Widget::all()) {
    const auto* sprite = dynamic_cast<const ui::Sprite*>(widget);
    if (sprite == nullptr || !sprite->isVisible()) continue;
    const engine::Rect r = sprite->screenRect();
    if (point.x < r.x || point.y < r.y || point.x >= r.x + r.width || point.y >= r.y + r.height) continue;
    int panel = 0;
    for (const engine::Transform* t = sprite->transform().get(); t != nullptr; t = t->parent().get()) {
      if (auto p = t->GetComponent<ui::Panel>()) {
        panel = p->depth();
        break;
      }
    }
    if (top == nullptr || panel > topPanel || (panel == topPanel && sprite->depth() >= topDepth)) {
      top = sprite;
      topPanel = panel;
      topDepth = sprite->depth();
    }
  }
  return top;
}

TEST_F(GameScreenshotTest, TheMenuShowsItsButtonsWhereTheToolkitPlacesThem) {
  engine::CommandLine::Clear();
  GameScenes::Register();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene));
  // Past the intro: a tap on it once it lets the player continue, then the start screen.
  for (int frame = 0; frame < 240; ++frame) engine::Runtime::Step();
  engine::InputInjector::Tap(0, {960.0f, 540.0f});
  for (int frame = 0; frame < 240; ++frame) engine::Runtime::Step();
  const Frame frame = Draw();
  int checked = 0;
  for (const auto& button : engine::Object::FindObjectsOfType<ui::Button>()) {
    const auto sprite = button->GetComponent<ui::Sprite>();
    if (!sprite || !sprite->isVisible() || !button->isActiveAndEnabled()) continue;
    // A button drawn from an atlas picture shows the picture, not its colour.
    if (const auto* atlas = ui::AtlasLibrary::Find(sprite->atlas()); atlas && atlas->picture) continue;
    const engine::Rect r = sprite->screenRect();
    // Inside the button's left part, past its rounded corner and short of its caption.
    const engine::Vector2 inside{r.x + r.width * 0.12f, r.y + r.height * 0.5f};
    // A card scrolled off the screen has no pixels there.
    if (inside.x < 0.0f || inside.y < 0.0f || inside.x >= static_cast<float>(frame.width) ||
        inside.y >= static_cast<float>(frame.height)) {
      continue;
    }
    if (TopSpriteAt(inside) != sprite.get()) continue;
    // Blended over what lies below by its shown alpha: only opaque buttons compare exactly.
    if (sprite->finalAlpha() < 0.99f) continue;
    // The skin's style of its sprite, tinted by its colour.
    const engine::Color got = frame.At(inside.x, inside.y);
    EXPECT_LT(Distance(got, SkinColour(*sprite)), 0.08f)
        << button->gameObject()->name() << " of atlas " << sprite->atlas();
    ++checked;
  }
  EXPECT_GT(checked, 0) << "no opaque button on top in the menu";
}

TEST_F(GameScreenshotTest, ADialogCoversWhatLiesBelowIt) {
  engine::CommandLine::Clear();
  GameScenes::Register();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene));
  for (int frame = 0; frame < 240; ++frame) engine::Runtime::Step();
  engine::InputInjector::Tap(0, {960.0f, 540.0f});
  for (int frame = 0; frame < 240; ++frame) engine::Runtime::Step();
  // What lies below the dialog's middle is tinted, so that a dialog that let it through shows.
  const ui::Sprite* below = TopSpriteAt({960.0f, 540.0f});
  ASSERT_NE(below, nullptr);
  const_cast<ui::Sprite*>(below)->SetColor({0.9f, 0.1f, 0.1f, 1.0f});
  const Frame before = Draw();

  // The app-wide ok dialog over the start screen.
  const auto dialog = TableTennisDialog::instance();
  ASSERT_TRUE(dialog);
  dialog->ShowOk("Header", "Text", "Ok", nullptr);
  for (int frame = 0; frame < 60; ++frame) engine::Runtime::Step();
  const Frame after = Draw();
  const auto frameObject = engine::GameObject::Find(std::string(ScreenNavigation::kMenuScene) +
                                                    " UI/Dialogs/TableTennisDialog/Window/Frame");
  ASSERT_TRUE(frameObject);
  const auto sprite = frameObject->GetComponent<ui::Sprite>();
  ASSERT_TRUE(sprite && sprite->isVisible());
  const engine::Rect r = sprite->screenRect();
  // The frame's skin style (a gradient a little darker at the bottom) inside its border.
  const engine::Color want = SkinColour(*sprite);
  int covered = 0, changed = 0;
  for (float y = r.y + 30.0f; y < r.y + r.height - 30.0f; y += 17.0f) {
    for (float x = r.x + 30.0f; x < r.x + r.width - 30.0f; x += 17.0f) {
      // Where the dialog's own frame is the topmost sprite, only the frame shows.
      if (TopSpriteAt({x, y}) != sprite.get() || UnderText(x, y)) continue;
      ++covered;
      EXPECT_LT(Distance(after.At(x, y), want), 0.1f) << x << ", " << y;
      if (Distance(before.At(x, y), want) > 0.1f) ++changed;
    }
  }
  EXPECT_GT(covered, 100);
  EXPECT_GT(changed, 0) << "nothing below the dialog differed from it";
}

// The menu's start screen, past the intro.
void OpenMenu() {
  engine::CommandLine::Clear();
  GameScenes::Register();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene));
  for (int frame = 0; frame < 240; ++frame) engine::Runtime::Step();
  engine::InputInjector::Tap(0, {960.0f, 540.0f});
  for (int frame = 0; frame < 240; ++frame) engine::Runtime::Step();
}

TEST_F(GameScreenshotTest, ALongDialogMessageWrapsIntoLinesInsideItsLabel) {
  OpenMenu();
  const auto dialog = TableTennisDialog::instance();
  ASSERT_TRUE(dialog);
  dialog->ShowOk("Header",
                 "A message much longer than the dialog is wide, which has to wrap at its blanks into "
                 "several lines that all stay inside the label",
                 "Ok", nullptr);
  for (int frame = 0; frame < 60; ++frame) engine::Runtime::Step();
  const engine::Ref<ui::Label> label = dialog->textLabel;
  ASSERT_TRUE(label && label->isVisible());
  ASSERT_EQ(label->overflowMethod, ui::Label::Overflow::ClampContent);
  // Ink apart from the frame's colour, so that every letter shows.
  label->SetColor({0.1f, 0.2f, 0.9f, 1.0f});
  const Frame frame = Draw();
  const engine::Rect r = label->screenRect();
  const engine::Color ink = label->color();
  auto inked = [&](float x, float y) { return Distance(frame.At(x, y), ink) < 0.25f; };
  // Rows of ink inside the rectangle, in bands with bare rows between them: the lines.
  int lines = 0;
  bool inLine = false;
  for (float y = r.y + r.height - 1.0f; y >= r.y; y -= 1.0f) {
    bool any = false;
    for (float x = r.x; x < r.x + r.width && !any; x += 1.0f) any = inked(x, y);
    if (any && !inLine) ++lines;
    inLine = any;
  }
  EXPECT_GE(lines, 3);
  // Nothing of the text beside the rectangle, where one long line would run on.
  int outside = 0;
  for (float y = r.y; y < r.y + r.height; y += 1.0f) {
    for (float x = r.x - 40.0f; x < r.x - 2.0f; x += 1.0f) outside += inked(x, y) ? 1 : 0;
    for (float x = r.x + r.width + 2.0f; x < r.x + r.width + 40.0f; x += 1.0f) outside += inked(x, y) ? 1 : 0;
  }
  EXPECT_EQ(outside, 0);
}

TEST_F(GameScreenshotTest, TheMenusAdPanelShowsThePicturesOfTheBundlesAtlas) {
  // A returning player: the menu opens on its start screen, where the ads are.
  ZbPlayerSettings::instance().Model().shownMainMenuTutorial = true;
  ZbPlayerSettings::instance().Model().version = 1;
  ZbPlayerSettings::instance().Save();
  engine::CommandLine::Clear();
  GameScenes::Register();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene));
  for (int frame = 0; frame < 120; ++frame) engine::Runtime::Step();
  const auto panel = engine::Object::FindObjectOfType<UIAdPanel>();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->atlasTexture) << "the bundle's picture";
  ASSERT_TRUE(panel->shownAtlas && panel->table);
  const Frame frame = Draw();
  const engine::Texture2D& picture = *panel->atlasTexture;
  // The picture's pixel, and whether its neighbours share it (where filtering changes nothing).
  auto texel = [&](int x, int y, bool& plain) {
    auto at = [&](int i, int j) {
      const size_t k = (static_cast<size_t>(j) * static_cast<size_t>(picture.width()) + static_cast<size_t>(i)) * 4;
      return &picture.pixels()[k];
    };
    const uint8_t* c = at(x, y);
    plain = c[3] == 255 && x > 0 && y > 0 && x + 1 < picture.width() && y + 1 < picture.height();
    for (int j = y - 1; plain && j <= y + 1; ++j) {
      for (int i = x - 1; plain && i <= x + 1; ++i) {
        const uint8_t* n = at(i, j);
        plain = n[0] == c[0] && n[1] == c[1] && n[2] == c[2] && n[3] == 255;
      }
    }
    return engine::Color(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
  };
  int checked = 0, shown = 0;
  const engine::Ref<engine::Transform> table = panel->table->transform();
  for (int i = 0; i < table->childCount(); ++i) {
    const auto button = table->GetChild(i)->gameObject()->GetComponent<AdItemButton>();
    if (!button || !button->sprite || !button->sprite->isVisible() || button->sprite->finalAlpha() < 0.99f) continue;
    const ui::Sprite& sprite = *button->sprite;
    const ui::UISpriteData* data = panel->shownAtlas->GetSprite(sprite.spriteName());
    ASSERT_NE(data, nullptr) << sprite.spriteName();
    const engine::Rect r = sprite.screenRect();
    const auto clip = ui::Panel::FindClipping(sprite.transform().get());
    ASSERT_TRUE(clip);
    const auto area = clip->worldCorners();
    ++shown;
    for (int gy = 1; gy < 10; ++gy) {
      for (int gx = 1; gx < 10; ++gx) {
        const float x = r.x + r.width * static_cast<float>(gx) / 10.0f;
        const float y = r.y + r.height * static_cast<float>(gy) / 10.0f;
        if (x < area[0].x || x > area[2].x || y < area[0].y || y > area[2].y) continue;
        if (x < 0 || y < 0 || x >= static_cast<float>(frame.width) || y >= static_cast<float>(frame.height)) continue;
        if (TopSpriteAt({x, y}) != &sprite) continue;
        // The picture's pixel at the same place of the sprite's region (rows from the top).
        const int u = data->x + static_cast<int>((x - r.x) / r.width * static_cast<float>(data->width));
        const int v = data->y + static_cast<int>((r.y + r.height - y) / r.height * static_cast<float>(data->height));
        bool plain = false;
        engine::Color want = texel(u, v, plain);
        if (!plain) continue;
        const engine::Color tint = sprite.color();
        want = {want.r * tint.r, want.g * tint.g, want.b * tint.b, 1.0f};
        EXPECT_LT(Distance(frame.At(x, y), want), 0.05f) << sprite.spriteName() << " at " << x << ", " << y;
        ++checked;
      }
    }
  }
  EXPECT_GT(shown, 0) << "no ad shown in the menu";
  EXPECT_GT(checked, 20) << "too few plain pixels of the pictures to compare";
}

}  // namespace

namespace {

TEST_F(GameScreenshotTest, TheBallsShadowLiesUnderItOnTheTable) {
  // A ball well above the far half of the table, where nothing stands between it and the camera.
  const bool inPlay = PlayMatchUntil(7, [] {
    const auto match = Match();
    if (!match || !match->ball) return false;
    const Vector3 p = match->ball->transform()->position();
    return p.z > 0.7f && p.z < 1.2f && p.y > Table::tabletopy + 0.12f && std::abs(p.x) > 0.12f && std::abs(p.x) < 0.6f;
  });
  ASSERT_TRUE(inPlay);
  const engine::Ref<engine::Camera> camera = engine::Camera::main();
  ASSERT_TRUE(camera);
  const Vector3 ball = Match()->ball->transform()->position();
  const auto shadow = Match()->ball->GetComponentInChildren<engine::BlobShadow>();
  ASSERT_TRUE(shadow);
  const Frame frame = Draw();
  shadow->SetEnabled(false);
  const Frame bare = Draw();
  shadow->SetEnabled(true);
  // The table top under the ball is darker with the shadow than without it; a hand's breadth
  // aside nothing changes.
  const Vector3 under = camera->WorldToScreenPoint({ball.x, Table::tabletopy, ball.z});
  const Vector3 aside = camera->WorldToScreenPoint({ball.x + 0.15f, Table::tabletopy, ball.z});
  auto luminance = [](engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  float darkened = 0.0f;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const float x = under.x + static_cast<float>(dx), y = under.y + static_cast<float>(dy);
      darkened = std::max(darkened, 1.0f - luminance(frame.At(x, y)) / std::max(1e-3f, luminance(bare.At(x, y))));
    }
  }
  EXPECT_GT(darkened, 0.2f) << "no shadow under the ball at " << under.x << ", " << under.y;
  EXPECT_LT(Distance(frame.At(aside.x, aside.y), bare.At(aside.x, aside.y)), 0.01f) << "the table beside the shadow";
  // Higher, the shadow is wider and fainter.
  engine::BlobShadow::Cast low, high;
  ASSERT_TRUE(shadow->CastFrom({0.0f, Table::tabletopy + 0.05f, 0.5f}, low));
  ASSERT_TRUE(shadow->CastFrom({0.0f, Table::tabletopy + 0.6f, 0.5f}, high));
  EXPECT_FLOAT_EQ(low.centre.y, Table::tabletopy);
  EXPECT_GT(high.radius, low.radius);
  EXPECT_LT(high.color.a, low.color.a);
  // Beside the table it falls on the floor.
  engine::BlobShadow::Cast floor;
  ASSERT_TRUE(shadow->CastFrom({Table::halfwidth + 0.5f, 0.4f, 0.0f}, floor));
  EXPECT_FLOAT_EQ(floor.centre.y, 0.0f);
}

// A window's size changes mid-match and mid-menu: the next frame is drawn at the new size, the
// cameras project into it and every widget of the display lies inside it.
TEST_F(GameScreenshotTest, AResizeLaysTheScreensAndTheCamerasOutAgainOnTheNextFrame) {
  const auto inside = [](const char* what) {
    for (const ui::Widget* widget : ui::Widget::all()) {
      if (!widget->isVisible() || ui::Panel::InWorld(widget->transform().get())) continue;
      if (dynamic_cast<const ui::Sprite*>(widget) == nullptr) continue;
      if (widget->width() == 0 || widget->height() == 0) continue;
      const engine::Rect r = ui::ScreenPainter::ScreenRectOf(*widget);
      const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
      EXPECT_TRUE(r.x >= -1.5f && r.y >= -1.5f && r.xMax() <= w + 1.5f && r.yMax() <= h + 1.5f)
          << what << ": " << shell_testing::PathOf(widget->transform().get()) << " at " << r.x << ", " << r.y << " "
          << r.width << "x" << r.height << " in " << w << "x" << h;
    }
  };
  ASSERT_TRUE(PlayMatchUntil(7, [] { return Match() && Match()->ball; }));
  for (int frame = 0; frame < 60; ++frame) engine::Runtime::Step();
  for (const auto& [width, height] : {std::pair{2340, 1080}, std::pair{1280, 720}}) {
    engine::Screen::SetResolution(width, height);
    engine::Runtime::Step();
    const Frame frame = Draw();
    EXPECT_EQ(frame.width, width);
    EXPECT_EQ(frame.height, height);
    const engine::Ref<engine::Camera> camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->aspect(), static_cast<float>(width) / static_cast<float>(height));
    // The score boards stand inside the frame, at the same place of the reference layout.
    inside("match");
    const auto ui = engine::Object::FindObjectOfType<MatchUI>();
    ASSERT_TRUE(ui);
    ASSERT_FALSE(ui->scoreBoards.empty());
    const engine::Rect board = ui::ScreenPainter::ScreenRectOf(*ui->scoreBoards[0]->bck);
    EXPECT_GT(board.yMax(), static_cast<float>(height) * 0.8f) << "the board keeps to the top";
  }

  engine::CommandLine::Clear();
  engine::Screen::SetResolution(1920, 1080);
  GameScenes::Register();
  ZbPlayerSettings::instance().Model().shownMainMenuTutorial = true;
  ZbPlayerSettings::instance().Model().version = 1;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ScreenNavigation::kMenuScene));
  for (int frame = 0; frame < 20; ++frame) engine::Runtime::Step();
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{2560, 1440}}) {
    engine::Screen::SetResolution(width, height);
    engine::Runtime::Step();
    const Frame frame = Draw();
    EXPECT_EQ(frame.width, width);
    inside("menu");
    // A tap where a button is drawn reaches it.
    const auto button = engine::GameObject::Find(std::string(ScreenNavigation::kMenuScene) + " UI/MainMenu/Shop");
    ASSERT_TRUE(button);
    const engine::Rect r = ui::ScreenPainter::ScreenRectOf(*button->GetComponent<ui::Sprite>());
    EXPECT_EQ(ui::EventSystem::Raycast({r.x + r.width * 0.5f, r.y + r.height * 0.5f}), button);
  }
}

}  // namespace
