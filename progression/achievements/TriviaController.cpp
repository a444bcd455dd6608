/*
 * Runs a multiple-choice quiz panel. The question asset is shuffled once when loaded and then
 * handed out in that order, round and round. Show opens the panel with the next question; a click
 * goes from the button to the controller, which starts a blink on that button and waits for its
 * callback. A wrong answer leaves the question open, a right one leads to the explanation or
 * straight to the next question. The inRequest flag spans the blink and keeps further clicks out,
 * while the panel's own fade runs separately in Update.
 */
#include "progression/achievements/TriviaController.h"

#include <algorithm>
#include <utility>

#include "engine/Json.h"
#include "engine/JsonFields.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "screens/ScreenParts.h"
#include "screens/UITools.h"
#include "ui/Button.h"
#include "ui/EventSystem.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Sprite.h"
#include "ui/Widget.h"

namespace {

constexpr const char* kNeutral = "btn-blue";
constexpr float kBlinkStep = 0.1f;
constexpr float kBlinkHold = 0.5f;

using screen_parts::AddLabel;

}  // namespace

// ---- Questions

std::shared_ptr<TriviaQuestions> TriviaQuestions::LoadInstance() {
  auto loaded = engine::Resources::Load<TriviaQuestions>(kAssetName);
  // Show refuses to open on an empty shuffled list, and this call is what fills that list from the
  // loaded questions.
  if (loaded) loaded->CreateNewRandomQuestionList();
  return loaded;
}

// Draws without repeats from a working copy, so the authored list keeps its order and each
// question appears once per round.
void TriviaQuestions::CreateNewRandomQuestionList() {
  std::vector<TriviaQuestion> working = questions;
  randomQuestions.clear();
  while (!working.empty()) {
    // The result is used as an index, so it has to stay below the size.
    const int r = engine::Random::Range(0, static_cast<int>(working.size()));
    randomQuestions.push_back(std::move(working[static_cast<size_t>(r)]));
    // Fills the gap with the last element instead of shifting the rest. From A, B, C, D with r =
    // 1, B is taken, D moves into its place and A, D, C remain.
    working[static_cast<size_t>(r)] = std::move(working.back());
    working.pop_back();
  }
}

// Hands out the next entry and advances, starting over in the same order after the last. An empty
// list gives a blank question, so callers check first if that matters.
TriviaQuestions::TriviaQuestion TriviaQuestions::RandomQuestion() {
  const int count = static_cast<int>(randomQuestions.size());
  if (count == 0) return {};
  // The double remainder also brings a negative index into range: with 5 questions, -1 % 5 is -1,
  // plus 5 is 4, so the last one is taken.
  const TriviaQuestion next = randomQuestions[static_cast<size_t>(((randomQuestionIndex % count) + count) % count)];
  randomQuestionIndex = (((randomQuestionIndex + 1) % count) + count) % count;
  return next;
}

void from_json(const nlohmann::json& j, TriviaQuestions::TriviaQuestion& question) {
  using Q = TriviaQuestions::TriviaQuestion;
  // The field table is static, so it is built on the first call and reused for each question after
  // that.
  static const auto fields = engine::json::Fields<Q>()
                                 .Add("question", &Q::question)
                                 .Add("correctAnswer", &Q::correctAnswer)
                                 .Add("answers", &Q::answers)
                                 .Add("explanation", &Q::explanation);
  fields.Read(j, question);
}

void from_json(const nlohmann::json& j, TriviaQuestions& questions) {
  static const auto fields = engine::json::Fields<TriviaQuestions>().Add("questions", &TriviaQuestions::questions);
  fields.Read(j, questions);
}

// ---- Buttons

void TriviaButton::ShowAnswer(const std::string& answer, int index, OnClickDelegate complete) {
  gameObject()->SetActive(true);
  UITools::ChangeText(buttonLabel, answer);
  answerIndex = index;
  UITools::ChangeSprite(buttonSprite, kNeutral);
  onComplete = std::move(complete);
  // OnClick looks at the text action first, so a leftover "Continue..." action would swallow
  // clicks on the answer. A blink still running is dropped together with its callback for the same
  // reason: it belongs to the previous question.
  onCompleteText = nullptr;
  blinking_ = false;
  blinkDone_ = nullptr;
}

// The counterpart of ShowAnswer: clearing onComplete leaves the button with just one action.
void TriviaButton::ShowText(const std::string& text, std::function<void()> complete) {
  onComplete = nullptr;
  UITools::ChangeText(buttonLabel, text);
  UITools::ChangeSprite(buttonSprite, kNeutral);
  onCompleteText = std::move(complete);
  gameObject()->SetActive(true);
}

void TriviaButton::Hide() { gameObject()->SetActive(false); }

void TriviaButton::OnClick() {
  if (onCompleteText) {
    // The action may show this button again with another action.
    const std::function<void()> action = onCompleteText;
    action();
    return;
  }
  if (onComplete) {
    const OnClickDelegate complete = onComplete;
    complete(answerIndex, *this);
  }
}

// Only starts the blink; Update drives it and calls complete at the end. Calling it again restarts
// the timing and replaces the earlier callback.
void TriviaButton::ShowAnswerAnim(bool trueAnswer, std::function<void()> complete) {
  blinking_ = true;
  trueAnswer_ = trueAnswer;
  blinkTime_ = 0.0f;
  blinkDone_ = std::move(complete);
  UITools::ChangeSprite(buttonSprite, trueAnswer ? "btn-green" : "btn-red");
}

void TriviaButton::Update() {
  if (!blinking_) return;
  blinkTime_ += engine::Time::deltaTime();
  const char* colour = trueAnswer_ ? "btn-green" : "btn-red";
  // Four steps of 0.1 s and a hold of 0.5 s make 0.9 s in total.
  if (blinkTime_ >= 4 * kBlinkStep + kBlinkHold) {
    blinking_ = false;
    UITools::ChangeSprite(buttonSprite, colour);
    // The callback may show this button again and set new state, so blinking_ is cleared and
    // blinkDone_ emptied before it runs, and nothing is touched afterwards.
    if (blinkDone_) std::exchange(blinkDone_, nullptr)();
    return;
  }
  // Colour, neutral, colour, neutral for 0.1 s each, then the colour held.
  const int step = static_cast<int>(blinkTime_ / kBlinkStep);
  // At 0.15 s the step is 1 and the sprite neutral; at 0.25 s it is 2 and coloured. At 0.55 s the
  // step is 5, odd but past the fourth, so the colour stays.
  UITools::ChangeSprite(buttonSprite, step < 4 && step % 2 == 1 ? kNeutral : colour);
}

// ---- Panel

engine::Ref<TriviaController> TriviaController::Build(const engine::Ref<engine::GameObject>& parent,
                                                      const std::string& name) {
  auto go = UITools::Child(parent, name);
  auto panel = go->AddComponent<TriviaController>();
  auto back = UITools::Child(go, "Background", {0, 0, 0})->AddComponent<ui::Sprite>();
  back->SetAtlas("UI");
  back->SetSpriteName("white");
  back->SetDimensions(800, 700);
  back->SetDepth(40);
  panel->mainWidget = back;
  panel->questionGO = UITools::Child(go, "Question", {0, 220, 0});
  panel->questionLabel = AddLabel(panel->questionGO, "Text", "", {}, 41, {760, 60});
  // Shares its place with the question, so only one of the two may be active at a time;
  // ShowQuestion and ShowExplanation switch them.
  panel->explanationGO = UITools::Child(go, "Explanation", {0, 220, 0});
  panel->explanationLabel = AddLabel(panel->explanationGO, "Text", "", {}, 41, {760, 60});
  for (int i = 0; i < 4; ++i) {
    // The four answers go downwards in steps of 110, at y = 80, -30, -140 and -250.
    auto face = UITools::Child(go, "Answer" + std::to_string(i), {0, 80.0f - 110.0f * static_cast<float>(i), 0})
                    ->AddComponent<ui::Sprite>();
    face->SetAtlas("UI");
    face->SetSpriteName(kNeutral);
    face->SetDimensions(700, 90);
    face->SetDepth(42);
    face->gameObject()->AddComponent<ui::Collider>();
    auto button = face->gameObject()->AddComponent<TriviaButton>();
    button->buttonSprite = face;
    button->buttonLabel = AddLabel(face->gameObject(), "Label", "", {}, 43, {680, 60});
    face->gameObject()->AddComponent<ui::Button>()->onClick.push_back([button] {
      if (button) button->OnClick();
    });
    panel->buttons.push_back(button);
  }
  go->SetActive(false);
  return panel;
}

// Both refusals come before RandomQuestion is called, so a panel that does not open uses up no
// question.
bool TriviaController::Show() {
  const std::shared_ptr<TriviaQuestions> asset = TriviaQuestions::instance();
  if (!asset || asset->randomQuestions.empty()) {
    engine::Log::Warning("The trivia panel does not open: there is no question");
    return false;
  }
  const size_t live =
      static_cast<size_t>(std::count_if(buttons.begin(), buttons.end(), [](const auto& b) { return b; }));
  if (live < 2) {
    engine::Log::Warning("The trivia panel does not open: it has fewer than two answer buttons");
    return false;
  }
  gameObject()->SetActive(true);
  ShowQuestion(asset->RandomQuestion());
  // Starts from the present alpha, so a panel reopened halfway through its fade-out brightens from
  // there without a jump.
  DoFade(mainWidget ? mainWidget->alpha() : 0.0f, 1.0f, kFadeSeconds, true);
  return true;
}

void TriviaController::Hide() {
  fading_ = false;
  // DoFade activates the object, so without this test hiding an inactive panel would bring it up
  // just to fade it out.
  if (gameObject()->activeSelf()) DoFade(mainWidget ? mainWidget->alpha() : 1.0f, 0.0f, kFadeSeconds, false);
}

void TriviaController::DoFade(float from, float to, float duration, bool active) {
  fading_ = true;
  fadeFrom_ = from;
  fadeTo_ = to;
  fadeDuration_ = duration;
  fadeElapsed_ = 0.0f;
  fadeActive_ = active;
  // Needed for fading out as well, since Update has to run; the requested active state is applied
  // only when the fade ends.
  gameObject()->SetActive(true);
}

void TriviaController::Update() {
  if (!fading_) return;
  // Tested before the time is advanced, so the final alpha is set one call before the object may
  // be switched off. With a fade of 0.5 s and frames of 0.2 s, progress is 0.4, 0.8 and 1, and the
  // fourth call ends it.
  if (fadeElapsed_ >= fadeDuration_) {
    fading_ = false;
    gameObject()->SetActive(fadeActive_);
    return;
  }
  fadeElapsed_ += engine::Time::deltaTime();
  const float p = fadeDuration_ > 0.0f ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 1.0f;
  if (mainWidget) mainWidget->SetAlpha(fadeFrom_ + (fadeTo_ - fadeFrom_) * p);
}

void TriviaController::ShowQuestion(const TriviaQuestions::TriviaQuestion& q) {
  inRequest = false;
  UITools::SetActive(questionGO, true);
  UITools::SetActive(explanationGO, false);
  question = q;
  UITools::ChangeText(questionLabel, q.question);
  const engine::Ref<TriviaController> self(this);
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (!buttons[i]) continue;
    // Buttons beyond the answers are hidden: with three answers the fourth button goes. Answers
    // beyond the buttons are not displayed.
    if (i < q.answers.size()) {
      buttons[i]->ShowAnswer(q.answers[i], static_cast<int>(i), [self](int index, TriviaButton& button) {
        if (self) self->OnClickDelegate(index, button);
      });
    } else {
      buttons[i]->Hide();
    }
  }
}

// The index is the answer's position counted from 0, the same numbering that correctAnswer is
// compared in.
void TriviaController::OnClickDelegate(int answerIndex, TriviaButton& button) {
  if (inRequest) return;
  inRequest = true;
  const bool right = answerIndex == question.correctAnswer;
  const engine::Ref<TriviaController> self(this);
  button.ShowAnswerAnim(right, [self, right] {
    if (!self) return;
    self->inRequest = false;
    // After a wrong answer the question stays and clicks are accepted again. The button keeps its
    // red sprite, and the player can try another answer.
    if (!right) return;
    if (self->question.explanation.empty()) {
      if (const auto asset = TriviaQuestions::instance()) self->ShowQuestion(asset->RandomQuestion());
    } else {
      self->ShowExplanation();
    }
  });
}

void TriviaController::ShowExplanation() {
  UITools::SetActive(questionGO, false);
  UITools::SetActive(explanationGO, true);
  UITools::ChangeText(explanationLabel, question.explanation);
  for (const engine::Ref<TriviaButton>& button : buttons) {
    if (button) button->Hide();
  }
  if (buttons.size() > 1 && buttons[1]) {
    const engine::Ref<TriviaController> self(this);
    // Must follow the loop that hides all buttons, because ShowText makes this one visible again.
    // The next ShowQuestion turns it back into an answer button.
    buttons[1]->ShowText("Continue...", [self] {
      if (self) self->OnContinue();
    });
  }
}

void TriviaController::OnContinue() {
  if (const auto asset = TriviaQuestions::instance()) ShowQuestion(asset->RandomQuestion());
}
