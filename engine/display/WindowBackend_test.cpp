// The window's input path without a window: events pushed on SDL's own queue (SDL's event
// subsystem needs no display) become the engine's touches, keys and screen size.
#include "engine/display/WindowBackend.h"

#include <SDL2/SDL.h>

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

TEST_F(WindowInputTest, NoWindowOpensWithoutADisplay) {
  if (engine::WindowBackend::DisplayAvailable()) GTEST_SKIP() << "a display is there";
  EXPECT_EQ(engine::WindowBackend::Create(false), nullptr);
}

}  // namespace
