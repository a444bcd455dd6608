#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace ui {
class Label;
class Sprite;
class Widget;
}  // namespace ui
namespace engine {
class GameObject;
}

// The trainings' counter: title, score, balls used of the total on a bar that eases to its
// target (real time) and is coloured by level, a counting label, progress stars, and a score mark
// that flies from where the ball hit a target to the score or to the star just reached.
class HitsDisplay : public engine::Component {
 public:
  struct ColorDesc {
    float fillMax = 1;
    engine::Color color;
  };

  engine::Ref<ui::Label> scoreLabel;
  engine::Ref<ui::Label> ballsLabel;
  engine::Ref<ui::Sprite> fillSprite;
  engine::Ref<ui::Label> titleLabel;
  engine::Ref<ui::Label> countingLabel;
  float fillChangeSpeed = 5;
  float scoreScaleFrom = 1.4f;
  float scoreScaleDuration = 0.2f;
  float desiredFillAmmount = 0;
  bool moveTotalBallsDown = false;
  std::vector<ColorDesc> colors;  // in increasing fillMax
  std::vector<engine::Ref<ui::Sprite>> stars;
  engine::Ref<engine::GameObject> starContainer;
  engine::Ref<ui::Widget> labelContainer;  // the flying score mark
  engine::Ref<ui::Sprite> star;            // the star icon in the mark

  void SetTitle(const std::string& title);
  void Show(int score, int balls, int totalBalls);
  void UpdateBalls(int balls, int totalBalls);
  void ShowCountingLabel(int count);
  void UpdateCountingLabel(int count);
  void UpdateScore(int score);
  void UpdateScore(int score, engine::Vector3 pos, bool showStar, float starProgression);
  void SetStarProgression(float progression);
  void SetColorForFill();

  void Update() override;

 private:
  engine::Routine ScorePulse(engine::Ref<ui::Label> label);
  engine::Routine FlyMark(engine::Vector3 pos, bool showStar, engine::Ref<ui::Widget> target);
};
