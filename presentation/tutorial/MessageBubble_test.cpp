/*
 * Checks the tutorial's text bubble on a match HUD built afresh for each test, with the game's
 * time scale at 0. Read and Show are driven with fixed points and durations while the engine runs
 * by hand, so the checks can fall just before and just after each expected moment. The first test
 * covers where the bubble lands; the others cover its entry, its hiding, when the callback comes,
 * and what happens when a new text replaces a running one.
 */
#include "presentation/tutorial/MessageBubble.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/EngineTest.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "ui/Label.h"
#include "ui/Sprite.h"

namespace {

using engine::Vector3;

// Without cameras scene points are screen points and screen points HUD points. The built bubble's
// body reaches 300 px left and right of its point and 80 px up and down: it stands 330 px (x 1.1)
// and 88 px beside its point.
class MessageBubbleTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::SetResolution(1920, 1080);
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
    bubble = hud->msgBubble;
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use bubble
    // without checking it.
    ASSERT_TRUE(bubble);
    engine::Time::SetTimeScale(0);  // the tutorials stop the game; bubbles go on in real time
  }
  Vector3 At() const { return bubble->transform()->position(); }

  engine::Ref<MatchUI> hud;
  engine::Ref<MessageBubble> bubble;
};

TEST_F(MessageBubbleTest, TheBubbleOpensAwayFromTheNearerEdgeAndStaysBelowTheTop) {
  EXPECT_FALSE(bubble->gameObject()->activeSelf()) << "hidden until shown";
  EXPECT_FLOAT_EQ(bubble->width, 600.0f);
  EXPECT_NEAR(bubble->trDisplace.x, -330.0f, 1e-3f);
  EXPECT_NEAR(bubble->blDisplace.y, 88.0f, 1e-3f);
  struct Case {
    Vector3 point;
    float x, y;
    const char* sprite;
  } cases[] = {
      {{1500, 300, 0}, 1500 - 330 - 60, 300 + 88, "bubble-right"},  // right of the middle opens left
      {{400, 300, 0}, 400 + 330 + 60, 300 + 88, "bubble-left"},
      {{400, 1050, 0}, 400 + 330 + 60, 1080 - 88, "bubble-left"},  // pushed down to the top edge
  };
  for (const Case& c : cases) {
    // No frame runs between Read and the checks, so Read itself has to place the bubble, and each
    // new Read has to replace the last one's place and sprite.
    bubble->Read("Hello", {}, c.point, nullptr, 1.0f);
    EXPECT_NEAR(At().x, c.x, 1e-3f) << c.point.ToString();
    EXPECT_NEAR(At().y, c.y, 1e-3f) << c.point.ToString();
    EXPECT_EQ(bubble->bubbleSprite->spriteName(), c.sprite);
  }
  EXPECT_NEAR(At().y - bubble->trDisplace.y, 1080.0f, 1e-3f) << "its top touches the screen's top";

  auto coach = engine::GameObject::Create("Coach");
  coach->transform()->SetPosition({300, 200, 0});
  // With a transform given, the vector is an offset from it and not a point: 200 + 100 + 88 = 388,
  // and 588 once the coach stands at 400.
  bubble->Read("Follow me", coach->transform(), Vector3(0, 100, 0), nullptr, 5.0f);
  EXPECT_NEAR(At().y, 388.0f, 1e-3f);
  coach->transform()->SetPosition({300, 400, 0});
  engine::Runtime::Step();
  EXPECT_NEAR(At().y, 588.0f, 1e-3f) << "a tracked bubble follows every frame";
}

TEST_F(MessageBubbleTest, ReadPopsInHidesAfterItsTimeAndThenCallsBack) {
  int calls = 0;
  bool hiddenAtCall = false;
  engine::LogCapture log;
  engine::RoutineHandle handle = bubble->Read(
      "Swipe!", {}, Vector3(400, 300, 0),
      [&] {
        ++calls;
        hiddenAtCall = !bubble->gameObject()->activeSelf();
      },
      2.0f);
  EXPECT_TRUE(bubble->gameObject()->activeSelf());
  EXPECT_EQ(bubble->label2->text(), "Swipe!");
  EXPECT_FALSE(bubble->label->gameObject()->activeSelf());
  // The state before the first frame: half transparent and half as large again.
  EXPECT_FLOAT_EQ(bubble->label2->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(bubble->label2Container->localScale().x, 1.5f);
  // A scale of 1.25 is halfway from 1.5 to 1, so after 0.1 s the entry is half done and takes
  // about 0.2 s.
  engine::Runtime::RunFor(0.1f);
  EXPECT_NEAR(bubble->label2Container->localScale().x, 1.25f, 0.01f);
  engine::Runtime::RunFor(0.15f);
  EXPECT_FLOAT_EQ(bubble->label2->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(bubble->label2Container->localScale().x, 1.0f);
  // The 2 s count from the end of the entry, so the bubble goes at about 0.2 + 2.0 = 2.2 s. The
  // checks stand on both sides of that, at 2.15 and 2.25 s.
  engine::Runtime::RunFor(1.9f);
  EXPECT_TRUE(handle.IsRunning()) << "2.15 s in";
  EXPECT_EQ(calls, 0);
  engine::Runtime::RunFor(0.1f);
  EXPECT_FALSE(handle.IsRunning()) << "about 2.2 s, also with the game stopped";
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(hiddenAtCall) << "Read calls back after hiding";
  EXPECT_TRUE(log.Has("Callback"));
}

TEST_F(MessageBubbleTest, ShowCallsBackOnceTheTextIsInAndHidesLater) {
  auto& instructions = *hud->instructionsBubble;
  int calls = 0;
  bool shownAtCall = false;
  instructions.Show(
      "Timing", "Swipe now", engine::Color(1, 1, 0, 1), {}, Vector3(400, 300, 0),
      [&] {
        ++calls;
        shownAtCall = instructions.gameObject()->activeSelf();
      },
      1.0f);
  EXPECT_EQ(instructions.titleLabel->text(), "Timing");
  EXPECT_EQ(instructions.label->text(), "Swipe now");
  EXPECT_EQ(instructions.label->color(), engine::Color(1, 1, 0, 1));
  // Show stretches the text to double height at first, where Read enlarges the container of
  // label2.
  EXPECT_EQ(instructions.label->transform()->localScale(), Vector3(1, 2, 1));
  EXPECT_FALSE(instructions.label2->gameObject()->activeSelf());
  engine::Runtime::RunFor(0.2f);
  EXPECT_EQ(calls, 0);
  // The callback has to come between 0.20 and 0.27 s, when the text has reached its normal height.
  engine::Runtime::RunFor(0.07f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(shownAtCall) << "Show calls back before hiding";
  EXPECT_EQ(instructions.label->transform()->localScale(), Vector3(1, 1, 1));
  // The 1 s again counts from the end of the entry: still shown at 1.17 s, hidden at 1.27 s.
  engine::Runtime::RunFor(0.9f);
  EXPECT_TRUE(instructions.gameObject()->activeSelf());
  engine::Runtime::RunFor(0.1f);
  EXPECT_FALSE(instructions.gameObject()->activeSelf());
}

TEST_F(MessageBubbleTest, ASecondTextCutsTheFirstShort) {
  int first = 0;
  int second = 0;
  bubble->Read(
      "One", {}, Vector3(400, 300, 0), [&] { ++first; }, 0.5f);
  // Alone, the first text would hide and call back at about 0.2 + 0.5 = 0.7 s, so at 0.4 s it is
  // still running.
  engine::Runtime::RunFor(0.4f);
  bubble->Show(
      "", "Two", engine::Color(1, 1, 1, 1), {}, Vector3(400, 300, 0), [&] { ++second; }, 0.5f);
  // Now 0.9 s after the first Read, past its end, but only 0.5 s into Show: late enough for Show's
  // callback, too early for its hiding.
  engine::Runtime::RunFor(0.5f);
  EXPECT_TRUE(bubble->gameObject()->activeSelf()) << "the first text's hiding was cut short";
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // Show has already called back, so cutting it short leaves second at 1. The count in first comes
  // from this third text alone, which ends after about 0.3 s.
  bubble->Read(
      "Three", {}, Vector3(400, 300, 0), [&] { ++first; }, 0.1f);
  engine::Runtime::RunFor(0.5f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

}  // namespace
