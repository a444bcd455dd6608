#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/math/Vector3.h"

// The trainings' hits display: title, score, star progress, balls left and a counting label.
// Stand-in: it keeps what it was told to show; it draws nothing and animates nothing (the flying
// mark and the star are only recorded).
class HitsDisplay : public engine::Component {
 public:
  std::string title;
  bool visible = false;
  int score = 0;
  float starProgress = 0;
  int balls = 0;
  int totalBalls = 0;
  bool showBallsAlone = false;  // show the ball count without "/" and the total
  std::string ballsText;
  float ballsFill = 0;  // the bar: balls / total, clamped to 0 .. 1, 0 for a total of 0
  bool countingLabelVisible = false;
  int countingLabel = 0;
  int starsShown = 0;            // marks that flew to a reached star
  engine::Vector3 lastMarkFrom;  // the world point the last mark flew from

  void SetTitle(const std::string& newTitle) { title = newTitle; }
  void Show(int newScore, int newBalls, int newTotalBalls);
  void ShowCountingLabel(int count);
  void UpdateBalls(int newBalls, int newTotalBalls);
  void UpdateCountingLabel(int count) { countingLabel = count; }
  void UpdateScore(int newScore) { score = newScore; }
  void UpdateScore(int newScore, engine::Vector3 pos, bool showStar, float starProgression);
};
