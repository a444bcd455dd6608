#include "presentation/HitsDisplay.h"

#include <algorithm>

void HitsDisplay::Show(int newScore, int newBalls, int newTotalBalls) {
  visible = true;
  score = newScore;
  starProgress = 0;
  UpdateBalls(newBalls, newTotalBalls);
}

void HitsDisplay::ShowCountingLabel(int count) {
  countingLabelVisible = true;
  countingLabel = count;
}

void HitsDisplay::UpdateBalls(int newBalls, int newTotalBalls) {
  balls = newBalls;
  totalBalls = newTotalBalls;
  ballsText =
      showBallsAlone ? std::to_string(newBalls) : std::to_string(newBalls) + "/" + std::to_string(newTotalBalls);
  ballsFill = newTotalBalls == 0
                  ? 0.0f
                  : std::clamp(static_cast<float>(newBalls) / static_cast<float>(newTotalBalls), 0.0f, 1.0f);
}

void HitsDisplay::UpdateScore(int newScore, engine::Vector3 pos, bool showStar, float starProgression) {
  score = newScore;
  lastMarkFrom = pos;
  if (showStar) ++starsShown;
  starProgress = starProgression;
}
