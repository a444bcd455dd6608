/*
 * Runs the trivia panel and its question order without a player, with clicks made by calling
 * OnClick and time passed by stepping the engine runtime. The fixture installs its own question
 * list as the shared instance before the panel is built, since the panel draws its questions from
 * there when it opens. Tests then alternate clicks with stepped frames, because blinks and fades
 * advance only with the runtime. The runtime and the instance are reset around each test so that
 * no state carries over.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "progression/achievements/TriviaController.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

using Question = TriviaQuestions::TriviaQuestion;

class TriviaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    questions = std::make_shared<TriviaQuestions>();
    for (int i = 0; i < 5; ++i) {
      // Answer 1 is right throughout, and odd questions alone carry an explanation: Q1 has "why 1"
      // and Q3 has "why 3", while Q0, Q2 and Q4 have none. Both ways out of a right answer are
      // thus covered.
      questions->questions.push_back(
          {"Q" + std::to_string(i), 1, {"a", "b", "c"}, i % 2 == 0 ? std::string() : "why " + std::to_string(i)});
    }
    questions->CreateNewRandomQuestionList();
    TriviaQuestions::SetInstance(questions);
    root = engine::GameObject::Create("Root");
    panel = TriviaController::Build(root, "Trivia");
  }
  void TearDown() override {
    TriviaQuestions::ResetInstance();
    engine::Runtime::Reset();
  }
  static void Frames(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60.0f) engine::Runtime::Step(1.0f / 60.0f);
  }
  std::string Face(size_t i) const { return panel->buttons[i]->buttonSprite->spriteName(); }

  std::shared_ptr<TriviaQuestions> questions;
  engine::Ref<engine::GameObject> root;
  engine::Ref<TriviaController> panel;
};

TEST_F(TriviaTest, TheOrderIsDrawnOnceAndRepeats) {
  std::vector<std::string> asked;
  for (int i = 0; i < 6; ++i) asked.push_back(questions->RandomQuestion().question);
  EXPECT_EQ(asked[5], asked[0]);
  std::vector<std::string> firstFive(asked.begin(), asked.begin() + 5);
  std::sort(firstFive.begin(), firstFive.end());
  EXPECT_EQ(firstFive, (std::vector<std::string>{"Q0", "Q1", "Q2", "Q3", "Q4"}));
}

TEST_F(TriviaTest, AQuestionShowsItsAnswersAndAWrongOneBlinksRedWhileClicksWait) {
  ASSERT_TRUE(panel->Show());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  const std::string first = panel->question.question;
  EXPECT_EQ(panel->questionLabel->text(), first);
  EXPECT_TRUE(panel->buttons[2]->gameObject()->activeSelf());
  EXPECT_FALSE(panel->buttons[3]->gameObject()->activeSelf());  // three answers, four buttons
  Frames(0.6f);
  EXPECT_FLOAT_EQ(panel->mainWidget->alpha(), 1.0f);

  panel->buttons[0]->OnClick();  // wrong
  EXPECT_TRUE(panel->inRequest);
  EXPECT_EQ(Face(0), "btn-red");
  panel->buttons[1]->OnClick();  // ignored while the answer blinks
  EXPECT_FALSE(panel->buttons[1]->isBlinking());
  // A single step of 0.15 s, not a run of frames, fixes the moment inside the blink at which the
  // face has left red.
  engine::Runtime::Step(0.15f);
  EXPECT_EQ(Face(0), "btn-blue");
  Frames(0.8f);
  EXPECT_FALSE(panel->inRequest);
  EXPECT_EQ(Face(0), "btn-red");
  EXPECT_EQ(panel->question.question, first);  // the same question stays
  panel->buttons[0]->OnClick();
  EXPECT_TRUE(panel->buttons[0]->isBlinking());
}

TEST_F(TriviaTest, ARightAnswerGoesOnThroughTheExplanationOrStraightToTheNextQuestion) {
  ASSERT_TRUE(panel->Show());
  // Five passes answer the whole drawn order, so the three plain and two explained questions all
  // come up whatever the draw; the last pass also crosses the wrap back to the first question.
  for (int asked = 0; asked < 5; ++asked) {
    const Question now = panel->question;
    panel->buttons[1]->OnClick();
    EXPECT_EQ(Face(1), "btn-green");
    Frames(1.0f);
    if (now.explanation.empty()) {
      EXPECT_NE(panel->question.question, now.question);
      EXPECT_TRUE(panel->questionGO->activeSelf());
      continue;
    }
    EXPECT_FALSE(panel->questionGO->activeSelf());
    EXPECT_EQ(panel->explanationLabel->text(), now.explanation);
    EXPECT_FALSE(panel->buttons[0]->gameObject()->activeSelf());
    EXPECT_EQ(panel->buttons[1]->buttonLabel->text(), "Continue...");
    // Button 1 now serves as the continue button, so the same click that answered also leaves the
    // explanation, with no blink to wait for.
    panel->buttons[1]->OnClick();
    EXPECT_TRUE(panel->questionGO->activeSelf());
    EXPECT_NE(panel->question.question, now.question);
  }
}

TEST_F(TriviaTest, APanelWithoutQuestionsOrWithOneButtonDoesNotOpen) {
  panel->Hide();  // already hidden: nothing but the routines stop
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  {
    TriviaQuestions::SetInstance(std::make_shared<TriviaQuestions>());
    engine::LogCapture log;
    EXPECT_FALSE(panel->Show());
    EXPECT_TRUE(log.Has("The trivia panel does not open: there is no question"));
    EXPECT_FALSE(panel->gameObject()->activeSelf());
  }
  // The filled list goes back in first, so the second refusal can come only from the button count.
  TriviaQuestions::SetInstance(questions);
  panel->buttons.resize(1);
  engine::LogCapture log;
  EXPECT_FALSE(panel->Show());
  EXPECT_TRUE(log.Has("The trivia panel does not open: it has fewer than two answer buttons"));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(TriviaTest, HideFadesOutAndEndsHidden) {
  ASSERT_TRUE(panel->Show());
  Frames(0.6f);
  panel->Hide();
  // 0.3 s lies inside the 0.5 s fade, so the panel is still active but dimmed; the next 0.4 s
  // passes its end.
  Frames(0.3f);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_LT(panel->mainWidget->alpha(), 1.0f);
  Frames(0.4f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
