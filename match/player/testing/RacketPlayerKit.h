#pragma once

#include <vector>

#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "match/ball/PhysicsBall.h"
#include "match/flight/HitBallParams.h"
#include "match/player/testing/HumanPlayerKit.h"

namespace racket_testing {

// A recording match that also keeps the racket players' strokes, the computer's definition index
// and the score difference.
class RacketMatch : public body_testing::RecordingMatch {
 public:
  using body_testing::RecordingMatch::OnPlayerHitBall;
  std::vector<HitBallParams> racketStrokes;
  int definitionIndex = 0;
  float scoreDifference = 0;
  void OnPlayerHitBall(TableTennisPlayerBase&, const HitBallParams& params) override {
    racketStrokes.push_back(params);
  }
  int aiDefinitionIndex() override { return definitionIndex; }
  float GetScoreDifference(int) override { return scoreDifference; }
};

// The main camera behind the near half over a 1280 x 720 screen, as for the human player.
engine::Ref<engine::Camera> MakeCamera();
// A match ball whose material bounces by `bounciness`.
engine::Ref<PhysicsBall> MakeRacketBall(float bounciness = 0.85f);
// Fills the ball's flight with an analytic shot from `from` to `landing`; the ball is in play.
void Feed(PhysicsBall& ball, engine::Vector3 from, engine::Vector3 landing, float clearance = 0.3f);

}  // namespace racket_testing
