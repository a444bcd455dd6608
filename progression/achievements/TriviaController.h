#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "progression/achievements/TriviaQuestions.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui

// One answer button of the trivia panel, or a plain button with an action.
class TriviaButton : public engine::Component {
 public:
  using OnClickDelegate = std::function<void(int answerIndex, TriviaButton& button)>;

  OnClickDelegate onComplete;
  std::function<void()> onCompleteText;
  engine::Ref<ui::Sprite> buttonSprite;
  engine::Ref<ui::Label> buttonLabel;
  int answerIndex = 0;

  void ShowAnswer(const std::string& answer, int index, OnClickDelegate complete);
  void ShowText(const std::string& text, std::function<void()> complete);
  void Hide();
  void OnClick();
  // Blinks green (right) or red (wrong), then runs the completion; the face keeps the colour.
  void ShowAnswerAnim(bool trueAnswer, std::function<void()> complete);
  bool isBlinking() const { return blinking_; }

  void Update() override;

 private:
  bool blinking_ = false;
  bool trueAnswer_ = false;
  float blinkTime_ = 0.0f;
  std::function<void()> blinkDone_;
};

// The trivia panel: a question with up to as many answers as it has buttons; a right answer shows
// the explanation (with "Continue...") or the next question. It opens only with at least one
// question and two buttons (else it logs why). Answers earn nothing and nothing is saved.
class TriviaController : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.5f;

  std::vector<engine::Ref<TriviaButton>> buttons;
  engine::Ref<ui::Label> questionLabel;
  engine::Ref<ui::Label> explanationLabel;
  engine::Ref<ui::Widget> mainWidget;
  engine::Ref<engine::GameObject> questionGO;
  engine::Ref<engine::GameObject> explanationGO;
  TriviaQuestions::TriviaQuestion question;
  bool inRequest = false;

  // Builds the panel (hidden) under parent with four answer buttons.
  static engine::Ref<TriviaController> Build(const engine::Ref<engine::GameObject>& parent, const std::string& name);

  // False (logged) when it cannot open.
  bool Show();
  void Hide();
  void ShowQuestion(const TriviaQuestions::TriviaQuestion& q);
  void ShowExplanation();
  void OnContinue();
  void OnClickDelegate(int answerIndex, TriviaButton& button);

  void Update() override;

 private:
  void DoFade(float from, float to, float duration, bool active);
  bool fading_ = false;
  float fadeFrom_ = 0.0f;
  float fadeTo_ = 0.0f;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  bool fadeActive_ = false;
};
