/*
 * Runs the centre messages on a HUD made by MatchHudBuilder, stepping the engine frame by frame
 * and reading back labels, active flags and the log. The expected times are sums of the display's
 * default durations, so changing one of those defaults means changing the numbers here. Callbacks
 * are observed through local flags and counters that the lambdas capture by reference.
 */
#include "presentation/hud/TextMessagesDisplay.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/testing/EngineTest.h"
#include "presentation/hud/MatchHudBuilder.h"
#include "presentation/hud/MatchUI.h"
#include "ui/Label.h"

namespace {

class MessagesTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    hud = MatchHudBuilder::Build(engine::GameObject::Create("Match"));
    engine::Runtime::Step();
    messages = hud->textMessagesDisplay;
  }
  // Frames (1/60 s) until the callback ran; -1 when it never did within 10 s.
  float SecondsUntilDone(const bool& done) {
    // The flag is a reference because the callback changes it during a step.
    for (int frame = 1; frame <= 600; ++frame) {
      engine::Runtime::Step();
      if (done) return static_cast<float>(frame) / 60.0f;
    }
    return -1.0f;
  }
  engine::Ref<MatchUI> hud;
  engine::Ref<TextMessagesDisplay> messages;
};

TEST_F(MessagesTest, ScoreChangesShowTheScoreBeforeAndAfterThePoint) {
  struct Case {
    std::string prefix;
    int score1, score2, tag;
    std::string message2, text1, text2;
  } cases[] = {
      {"", 4, 3, 0, "", "3 : 3", "4 : 3"},
      {"", 4, 3, 1, "", "4 : 2", "4 : 3"},
      {"Games ", 1, 0, 0, "GAME POINT [FFFF00]ANNA[-]", "Games 0 : 0", "Games 1 : 0"},
  };
  // The cases share one display, so each later case also cuts off the message before it, 1.6 s
  // into its 3.25 s.
  for (const Case& c : cases) {
    engine::LogCapture log;
    messages->ShowScoreChange(c.prefix, c.score1, c.score2, c.tag, c.message2, nullptr);
    EXPECT_TRUE(messages->gameObject()->activeSelf());
    EXPECT_EQ(messages->message2Container->activeSelf(), !c.message2.empty()) << c.text2;
    // Text 2 is set after 1 + 0.25 + 0.25 = 1.5 s, so at 1.6 s both labels hold their texts and
    // the message is still running.
    engine::Runtime::RunFor(1.6f);
    EXPECT_EQ(messages->GetLabel(0)->text(), c.text1);
    EXPECT_EQ(messages->GetLabel(1)->text(), c.text2);
    EXPECT_EQ(messages->message2Label->text(), c.message2);
    std::string line = "Centre message: " + c.text1 + " -> " + c.text2;
    // The log line has the colour markup stripped, while the label checked above keeps it.
    if (!c.message2.empty()) line += " / GAME POINT ANNA";
    EXPECT_TRUE(log.Has(line)) << line;
  }
}

TEST_F(MessagesTest, AScoreChangeLasts325SecondsOnScaledAndRealTime) {
  for (float scale : {1.0f, 0.5f}) {
    engine::Time::SetTimeScale(scale);
    bool done = false;
    messages->ShowScoreChange("", 1, 0, 0, "", [&done] { done = true; });
    // The scaled waits (0.25 s before the change, 1 s hold) stretch with the time scale; the
    // scalings and fades (1 + 0.25 + 0.5 + 0.25 s) keep real time.
    const float expected = 2.0f + 1.25f / scale;
    // Expects 3.25 s at scale 1 and 2 + 2.5 = 4.5 s at scale 0.5. The tolerance of six frames
    // allows for steps that end on whole frames.
    EXPECT_NEAR(SecondsUntilDone(done), expected, 0.1f) << "time scale " << scale;
    EXPECT_FALSE(messages->gameObject()->activeSelf());
  }
}

TEST_F(MessagesTest, ShowTextHoldsItsDelayThenRestoresTheHoldTime) {
  bool done = false;
  messages->ShowText(
      "Timeout! You lost a point!", [&done] { done = true; }, 2);
  EXPECT_FALSE(messages->message2Container->activeSelf());
  // The new hold time is in the field as soon as ShowText returns, long before the hold itself
  // begins.
  EXPECT_FLOAT_EQ(messages->delayBeforeFadeOut, 2.0f);
  // The usual 3.25 s with a hold of 2 s in place of 1 s.
  EXPECT_NEAR(SecondsUntilDone(done), 4.25f, 0.1f);
  EXPECT_EQ(messages->GetLabel(0)->text(), "Timeout! You lost a point!");
  EXPECT_FLOAT_EQ(messages->delayBeforeFadeOut, 1.0f);
}

TEST_F(MessagesTest, ANewMessageCutsTheRunningOneShortWithoutItsCallback) {
  int first = 0, second = 0;
  messages->ShowScoreChange("", 1, 0, 0, "", [&first] { ++first; });
  engine::Runtime::RunFor(1.0f);
  messages->ShowScoreChange("", 2, 0, 0, "", [&second] { ++second; });
  // Longer than a whole message, so the second one ends and the first would have ended too, had it
  // not been stopped.
  engine::Runtime::RunFor(5.0f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(messages->GetLabel(1)->text(), "2 : 0");
}

TEST_F(MessagesTest, WithOneLabelBothTextsUseItAndWithoutASecondLineHolderItEndsAtOnce) {
  // Index 1 modulo one label is 0, so both texts go to the same label; 2 s is past the change at
  // 1.5 s.
  messages->labels.resize(1);
  messages->ShowScoreChange("", 1, 0, 0, "", nullptr);
  engine::Runtime::RunFor(2.0f);
  EXPECT_EQ(messages->GetLabel(0)->text(), "1 : 0");
  messages->message2Container = {};
  bool done = false;
  messages->ShowText(
      "x", [&done] { done = true; }, 2);
  // No frame is stepped in between: without the holder the routine reaches its end inside the
  // ShowText call.
  EXPECT_TRUE(done);
  EXPECT_FALSE(messages->gameObject()->activeSelf());
}

}  // namespace
