#include "presentation/TextMessagesDisplay.h"

#include <utility>

namespace {
std::string ScoreText(const std::string& prefix, int a, int b) {
  return prefix + std::to_string(a) + " : " + std::to_string(b);
}
}  // namespace

void TextMessagesDisplay::ShowScoreChange(const std::string& prefix, int score1, int score2, int tagThatWonPoint,
                                          const std::string& message2, Action onDone) {
  text1 = ScoreText(prefix, tagThatWonPoint == 0 ? score1 - 1 : score1, tagThatWonPoint == 1 ? score2 - 1 : score2);
  text2 = ScoreText(prefix, score1, score2);
  secondLine = message2;
  const float total =
      scaleInDuration + delayBetweenChangeText + changeTextDuration + delayBeforeFadeOut + fadeOutDuration;
  StopCoroutine(running_);
  running_ = StartCoroutine(FinishAfter(total, std::move(onDone)));
}

void TextMessagesDisplay::ShowText(const std::string& text, Action onDone, float fadeDelay) {
  text1 = text;
  text2.clear();
  secondLine.clear();
  StopCoroutine(running_);
  running_ = StartCoroutine(FinishAfter(scaleInDuration + fadeDelay + fadeOutDuration, std::move(onDone)));
}

engine::Routine TextMessagesDisplay::FinishAfter(float seconds, Action onDone) {
  co_await engine::WaitForSeconds{seconds};
  if (onDone) onDone();
}
