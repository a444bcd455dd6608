// The window's input path without a window: events pushed on SDL's own queue (SDL's event
// subsystem needs no display) become the engine's touches, keys and screen size.
#include "engine/display/WindowBackend.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/testing/EngineTest.h"

namespace {

class WindowInputTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::Screen::SetResolution(800, 600);
  }
  void TearDown() override {
    SDL_Quit();
    EngineTest::TearDown();
  }
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void Motion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    Push(e);
  }
  static void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    Push(e);
  }
};

TEST_F(WindowInputTest, AMouseDragIsOneFingerFromPressToRelease) {
  Motion(10, 10, 0);  // moving without a button is no touch
  Button(SDL_MOUSEBUTTONDOWN, 100, 500);
  Motion(150, 450, SDL_BUTTON_LMASK);
  Motion(200, 400, SDL_BUTTON_LMASK);
  Button(SDL_MOUSEBUTTONUP, 200, 400);
  Button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);  // only the left button touches
  EXPECT_FALSE(engine::WindowBackend::DrainEvents());

  struct Seen {
    engine::TouchPhase phase;
    float x, y;
  };
  // Window rows run from the top, the screen's from the bottom (600 rows: y 500 is row 99).
  const Seen expected[] = {{engine::TouchPhase::Began, 100, 99},
                           {engine::TouchPhase::Moved, 150, 149},
                           {engine::TouchPhase::Moved, 200, 199},
                           {engine::TouchPhase::Ended, 200, 199}};
  for (const Seen& want : expected) {
    engine::Input::BeginFrame();
    ASSERT_EQ(engine::Input::touchCount(), 1);
    const engine::Touch touch = engine::Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.phase, want.phase);
    EXPECT_FLOAT_EQ(touch.position.x, want.x);
    EXPECT_FLOAT_EQ(touch.position.y, want.y);
  }
  engine::Input::BeginFrame();
  EXPECT_EQ(engine::Input::touchCount(), 0);
}

// A drag of the mouse gives the touches frame by frame that the tracking tests' injected swipe
// gives (Began, a Moved per drag, Ended), on the same finger and at the same points.
TEST_F(WindowInputTest, AMouseSwipeMakesTheTouchesOfAnInjectedSwipe) {
  struct Sample {
    int finger;
    engine::TouchPhase phase;
    engine::Vector2 position;
  };
  auto record = [] {
    std::vector<Sample> samples;
    for (int frame = 0; frame < 10; ++frame) {
      engine::Input::BeginFrame();
      for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch t = engine::Input::GetTouch(i);
        samples.push_back({t.fingerId, t.phase, t.position});
      }
    }
    return samples;
  };
  const engine::Vector2 from(200.0f, 100.0f), to(260.0f, 340.0f);
  constexpr int kSteps = 3;
  engine::InputInjector::Swipe(0, from, to, kSteps);
  const std::vector<Sample> injected = record();

  // The same points in window rows (from the top of 600 rows).
  auto row = [](float y) { return static_cast<int>(600.0f - 1.0f - y); };
  Button(SDL_MOUSEBUTTONDOWN, static_cast<int>(from.x), row(from.y));
  for (int i = 1; i <= kSteps; ++i) {
    const engine::Vector2 p = from + (to - from) * (static_cast<float>(i) / (kSteps + 1));
    Motion(static_cast<int>(p.x), row(p.y), SDL_BUTTON_LMASK);
  }
  Button(SDL_MOUSEBUTTONUP, static_cast<int>(to.x), row(to.y));
  EXPECT_FALSE(engine::WindowBackend::DrainEvents());
  const std::vector<Sample> mouse = record();

  ASSERT_EQ(mouse.size(), injected.size());
  ASSERT_EQ(mouse.size(), static_cast<size_t>(kSteps + 2));
  for (size_t i = 0; i < mouse.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(mouse[i].finger, injected[i].finger);
    EXPECT_EQ(mouse[i].phase, injected[i].phase);
    EXPECT_NEAR(mouse[i].position.x, injected[i].position.x, 1.0f);
    EXPECT_NEAR(mouse[i].position.y, injected[i].position.y, 1.0f);
  }
}

TEST_F(WindowInputTest, EscapeIsTheBackKeyAndANewWindowSizeIsTheScreens) {
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  Key(SDL_KEYUP, SDLK_ESCAPE);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 1024;
  resize.window.data2 = 576;
  Push(resize);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  EXPECT_TRUE(engine::WindowBackend::DrainEvents());
  EXPECT_EQ(engine::Screen::width(), 1024);
  EXPECT_EQ(engine::Screen::height(), 576);
  engine::Input::BeginFrame();
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  engine::Input::BeginFrame();
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
}

// The keyboard: SDL's text input runs only while the engine's keyboard is open, and its typed
// text, a held Backspace's repeats and the editing keys reach the keyboard's text stream.
TEST_F(WindowInputTest, TypedTextReachesTheEngineWhileItsKeyboardIsOpen) {
  engine::WindowBackend::FollowKeyboard();
  EXPECT_FALSE(SDL_IsTextInputActive());
  engine::Input::OpenKeyboard();
  engine::WindowBackend::FollowKeyboard();
  EXPECT_TRUE(SDL_IsTextInputActive());

  auto text = [](const char* typed) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", typed);
    Push(e);
  };
  text("Z");
  text("o\xC3\xAB");
  Key(SDL_KEYDOWN, SDLK_BACKSPACE);
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.sym = SDLK_BACKSPACE;
  repeat.key.repeat = 1;
  Push(repeat);
  Key(SDL_KEYUP, SDLK_BACKSPACE);
  Key(SDL_KEYDOWN, SDLK_RETURN);
  EXPECT_FALSE(engine::WindowBackend::DrainEvents());
  std::string typed;
  for (int frame = 0; frame < 4; ++frame) {
    engine::Input::BeginFrame();
    typed += engine::Input::inputString();
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Backspace));
  }
  EXPECT_EQ(typed, "Zo\xC3\xAB\b\b\n");

  engine::Input::CloseKeyboard();
  engine::WindowBackend::FollowKeyboard();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowInputTest, NoWindowOpensWithoutADisplay) {
  if (engine::WindowBackend::DisplayAvailable()) GTEST_SKIP() << "a display is there";
  EXPECT_EQ(engine::WindowBackend::Create(false), nullptr);
}

TEST(WindowSizeTest, AWindowFitsNineTenthsOfItsDisplayAtSixteenToNineUpTo1920x1080) {
  struct Case {
    int usableWidth, usableHeight, width, height;
  };
  for (const Case c : {Case{3840, 2160, 1920, 1080}, Case{1920, 1040, 1664, 936}, Case{1366, 728, 1164, 654},
                       Case{1280, 680, 1088, 612}, Case{400, 300, 360, 202}}) {
    SCOPED_TRACE(std::to_string(c.usableWidth) + "x" + std::to_string(c.usableHeight));
    const auto [width, height] = engine::WindowBackend::FittingSize(c.usableWidth, c.usableHeight);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

}  // namespace
