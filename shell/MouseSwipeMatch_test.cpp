// The window's mouse in the game's match: a drag pushed on SDL's own event queue (no display
// needed) and taken in through the window backend's event path, at the moment a person would
// swipe, strikes the coming ball for the local player, who plays without the autopilot.
#include <SDL2/SDL.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/CommandLine.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/display/WindowBackend.h"
#include "engine/testing/TempDataDir.h"
#include "match/ball/PhysicsBall.h"
#include "match/player/HitBallParamsPhysicsFlight.h"
#include "match/player/TableTennisHumanPlayer.h"
#include "match/setup/MatchParameters.h"
#include "match/setup/MenuParameters.h"
#include "match/table/Table.h"
#include "matchscene/TableTennisGameStartScript.h"
#include "matchscene/TableTennisMatchController.h"
#include "progression/ZbPlayerSettings.h"
#include "shell/HeadlessMatch.h"
#include "shell/MatchReport.h"

namespace {

using engine::Vector3;

class MouseSwipeMatchTest : public ::testing::Test {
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
  static engine::Ref<TableTennisMatchController> Match() {
    const auto starter = engine::Object::FindObjectOfType<TableTennisGameStartScript>();
    return starter ? starter->match : engine::Ref<TableTennisMatchController>();
  }
  // A frame as the window runs it: the window's events first.
  static void Frame() {
    engine::WindowBackend::DrainEvents();
    engine::Runtime::Step();
  }
  // The mouse dragged with the left button over table points, a motion a frame as SDL reports them
  // (no motion: a click).
  static void Drag(Vector3 from, Vector3 to, int steps) {
    const engine::Ref<engine::Camera> camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    auto window = [&](Vector3 world) {
      const Vector3 s = camera->WorldToScreenPoint(world);
      // Window rows run from the top.
      return std::pair<int, int>(static_cast<int>(s.x), static_cast<int>(engine::Screen::height() - 1 - s.y));
    };
    SDL_Event e{};
    const auto [x0, y0] = window(from);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x0;
    e.button.y = y0;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    for (int i = 1; i <= steps; ++i) {
      const auto [x, y] = window(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      SDL_Event m{};
      m.type = SDL_MOUSEMOTION;
      m.motion.x = x;
      m.motion.y = y;
      m.motion.state = SDL_BUTTON_LMASK;
      ASSERT_EQ(SDL_PushEvent(&m), 1);
    }
    const auto [x1, y1] = window(to);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = x1;
    e.button.y = y1;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  TempDataDir dir;
};

TEST_F(MouseSwipeMatchTest, AMouseSwipeAtTheRightMomentStrikesTheComingBall) {
  engine::CommandLine::Clear();
  engine::CommandLine::Set("match", std::string());
  engine::Random::InitState(7);
  HeadlessMatch::Register();
  engine::SceneManager::LoadSceneNow(HeadlessMatch::kScene);
  if (auto report = engine::Object::FindObjectOfType<MatchReport>()) report->quitWhenDone = false;
  engine::Runtime::Step();
  const auto match = Match();
  ASSERT_TRUE(match);
  ASSERT_FALSE(match->players.empty());
  const engine::Ref<TableTennisHumanPlayer> human = match->players[0].As<TableTennisHumanPlayer>();
  ASSERT_TRUE(human) << "the local player is the mouse's";
  ASSERT_FALSE(TableTennisHumanPlayer::AutopilotRequested());

  int returns = 0;  // the local player's strokes that are no serve
  auto stroke = match->strokePlayed().Connect([&](TableTennisPlayerBase& player, const HitBallParamsPhysicsFlight& p) {
    const bool serve = p.isServe || (match->ball && match->ball->isServeBall());
    if (&player == human.get() && !serve) ++returns;
  });

  // The first ball that comes is left alone: untouched, the local player lets it go by. The
  // second is swiped at three frames before its perfect moment.
  constexpr float kStep = 1.0f / 60.0f;
  int coming = 0;
  bool wasComing = false;
  bool swiped = false;
  int returnsBeforeTheSwipe = -1;
  int servingFrames = 0;
  for (int frame = 0; frame < 60 * 90 && returns == 0; ++frame) {
    Frame();
    // Between rallies a click now and then: it goes past the versus intro and tosses the local
    // player's serves, which are then served late on their own.
    const engine::Ref<PhysicsBall> inPlay = match->ball.As<PhysicsBall>();
    const bool rally = inPlay && inPlay->isBallInGame() && !human->serveHelper.isInServe;
    servingFrames = rally ? 0 : servingFrames + 1;
    if (servingFrames % 30 == 2) {
      const Vector3 toss(0.0f, Table::tabletopy, 1.0f * static_cast<float>(human->tableSide));
      Drag(toss, toss, 0);
    }
    const engine::Ref<PhysicsBall> ball = match->ball.As<PhysicsBall>();
    const auto hitter = ball ? ball->playerThatHitBall() : engine::Ref<TableTennisPlayerBase>();
    const bool isComing = ball && ball->isBallInGame() && hitter && hitter.get() != human.get();
    if (isComing && !wasComing) ++coming;
    wasComing = isComing;
    if (!isComing || coming < 2 || swiped) continue;
    const float flightTime = ball->flightSequence.flightTime;
    if (human->perfectHitTime > 0.0f && flightTime + 3.0f * kStep >= human->perfectHitTime) {
      returnsBeforeTheSwipe = returns;
      // Up the table from the player's end toward the net, as the touch tests swipe.
      const float side = static_cast<float>(human->tableSide);
      Drag({0.2f, Table::tabletopy, 1.1f * side}, {0.0f, Table::tabletopy, 0.4f * side}, 4);
      swiped = true;
    }
  }
  ASSERT_TRUE(swiped) << "fewer than two balls came to the local player: " << coming << ", " << returns;
  EXPECT_EQ(returnsBeforeTheSwipe, 0) << "a ball was struck without a swipe";
  EXPECT_EQ(returns, 1) << "the swipe struck the ball";
}

}  // namespace
