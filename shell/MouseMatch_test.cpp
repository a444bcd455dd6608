// The match scene the game builds, played by the mouse: SDL mouse events (on SDL's own queue,
// which needs no display) through the window's input path to the local player.
#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/display/WindowBackend.h"
#include "engine/testing/TempDataDir.h"
#include "match/ball/PhysicsBall.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "match/table/Table.h"
#include "presentation/screens/IntroLayer.h"
#include "progression/ZbPlayerSettings.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"

namespace {

using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

class MouseMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    SDL_Quit();
    Reset();
    engine::CommandLine::Clear();
  }
  static void Reset() {
    engine::Runtime::Reset();
    ZbPlayerSettings::ResetInstance();
    MatchParameters::InitParameters(nullptr);
    MenuParameters::InitParameters(nullptr);
  }
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // A table point as the window's mouse sees it (rows from the top).
  static SDL_Point WindowPoint(Vector3 world) {
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {static_cast<int>(std::lround(screen.x)),
            engine::Screen::height() - 1 - static_cast<int>(std::lround(screen.y))};
  }
  static void Button(Uint32 type, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = at.x;
    e.button.y = at.y;
    Push(e);
  }
  // Press, drags along the line and release, as a hand on the mouse makes them.
  static void MouseSwipe(Vector3 from, Vector3 to, int steps = 4) {
    Button(SDL_MOUSEBUTTONDOWN, WindowPoint(from));
    for (int i = 1; i <= steps; ++i) {
      SDL_Event e{};
      e.type = SDL_MOUSEMOTION;
      const SDL_Point p = WindowPoint(Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      e.motion.x = p.x;
      e.motion.y = p.y;
      e.motion.state = SDL_BUTTON_LMASK;
      Push(e);
    }
    Button(SDL_MOUSEBUTTONUP, WindowPoint(to));
  }
  static void MouseTap(Vector3 at) {
    Button(SDL_MOUSEBUTTONDOWN, WindowPoint(at));
    Button(SDL_MOUSEBUTTONUP, WindowPoint(at));
  }

  TempDataDir dir;
};

// The local player is left to the mouse (no autopilot): whoever serves first, the mouse's swipe
// at the stroke's moment (the toss and the serve swipe, or the return of the opponent's serve)
// makes the local player strike the ball onto the opponent's half.
TEST_F(MouseMatchTest, AMouseSwipeAtTheRightMomentStrikesTheBall) {
  engine::CommandLine::Clear();
  engine::CommandLine::Set("match", std::string());
  engine::Random::InitState(7);
  HeadlessMatch::Register();
  engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
  if (auto report = engine::Object::FindObjectOfType<MatchReport>()) report->quitWhenDone = false;
  engine::Ref<TableTennisHumanPlayer> human;
  for (int frame = 0; frame < 120 && !human; ++frame) {
    engine::Runtime::Step();
    human = engine::Object::FindObjectOfType<TableTennisHumanPlayer>();
  }
  ASSERT_TRUE(human);
  ASSERT_FALSE(human->autoPilot);
  const auto ball = engine::Object::FindObjectOfType<PhysicsBall>();
  ASSERT_TRUE(ball);

  bool tapped = false;
  bool swiped = false;
  bool struckBeforeSwipe = false;
  bool struck = false;
  int introTaps = 0;
  for (int frame = 0; frame < 60 * 60 && !struck; ++frame) {
    const TableTennisHumanPlayer& h = *human;
    // The versus intro waits for a touch anywhere: a click of the mouse.
    const auto intro = engine::Object::FindObjectOfType<IntroLayer>();
    if (intro && intro->gameObject()->activeInHierarchy() && intro->touchToContinue &&
        intro->touchToContinue->activeInHierarchy() && frame % 30 == 0) {
      const SDL_Point middle{engine::Screen::width() / 2, engine::Screen::height() / 2};
      Button(SDL_MOUSEBUTTONDOWN, middle);
      Button(SDL_MOUSEBUTTONUP, middle);
      ++introTaps;
    }
    const float side = static_cast<float>(h.tableSide);
    auto onTable = [side](float x, float z) { return Vector3(x, Table::tabletopy, side * z); };
    if (!swiped && h.serveHelper.isInServe) {
      if (!tapped && !h.serveHelper.hasStartedServeToss) {
        MouseTap(onTable(0.0f, 1.0f));
        tapped = true;
      } else if (h.serveHelper.hasFinishedServeToss &&
                 h.serveHelper.ellapsedTime + 2.0f * kFrame >= h.serveHelper.timeOfHit - 0.1f) {
        MouseSwipe(onTable(0.0f, 1.0f), onTable(0.1f, 0.3f));
        swiped = true;
      }
    } else if (!swiped && h.ballFlyingTowardsMe && h.perfectHitTime > 0.0f &&
               ball->flightSequence.flightTime + 3.0f * kFrame >= h.perfectHitTime) {
      MouseSwipe(onTable(0.0f, 1.1f), onTable(0.0f, 0.4f));
      swiped = true;
    }
    EXPECT_FALSE(engine::WindowBackend::DrainEvents());
    engine::Runtime::Step();
    const bool byHuman = ball->playerThatHitBall().get() == human.get();
    if (byHuman && !swiped) struckBeforeSwipe = true;
    struck = byHuman && swiped && ball->HasStageFromTableSide(-h.tableSide);
  }
  EXPECT_TRUE(swiped) << "the stroke's moment never came (" << introTaps << " taps on the intro)";
  EXPECT_FALSE(struckBeforeSwipe) << "the local player struck without the mouse";
  EXPECT_TRUE(struck) << "the mouse's swipe did not strike the ball onto the opponent's half";
  EXPECT_FALSE(human->lastTimingMessage.empty());
}

}  // namespace
