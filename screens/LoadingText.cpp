/*
 * Rewrites a label on every update as a base text followed by a growing row of dots that wraps
 * round.
 */
#include "screens/LoadingText.h"

#include "engine/Time.h"
#include "screens/UITools.h"

void LoadingText::OnEnable() {
  currentTimer = 0.0f;
  dotCount = 0;
  UITools::ChangeText(label, loadingText);
}

void LoadingText::Update() {
  currentTimer += engine::Time::deltaTime();
  if (currentTimer >= dotLoadSeconds) {
    currentTimer = 0.0f;
    // With maxDots at 3 the count runs 0, 1, 2, 3, 0.
    dotCount = dotCount >= maxDots ? 0 : dotCount + 1;
  }
  // A negative count would turn into a huge size_t, hence the floor at zero.
  UITools::ChangeText(label, loadingText + std::string(static_cast<size_t>(dotCount > 0 ? dotCount : 0), '.'));
}
